# SPDX-License-Identifier: GPL-3.0-or-later
# Reads a data-file list (see punctdrill/content/datafiles.txt) and
#   - sets <prefix>_PICTURES, <prefix>_TEXTS and <prefix>_OTHERS: the entries as
#     "role|file|source|width|height" (pictures) or "role|file|source";
#   - writes <header>, the same names as C++ constants in namespace <ns>:
#     a plain role "before-check" becomes BeforeCheck; a numbered family
#     ("slot-1".."slot-12", "grade-5".."grade-2") becomes an array indexed by the
#     number (Slot[12], Grade[5]), with nullptr where a number has no file.
# A malformed line stops the configuration with the file and the line.
function(read_data_files list_file prefix header ns)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
  file(STRINGS ${list_file} lines ENCODING UTF-8)
  set(pictures)
  set(texts)
  set(others)
  set(plain_decls)
  set(families)
  set(line_no 0)
  foreach(line IN LISTS lines)
    math(EXPR line_no "${line_no} + 1")
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(LENGTH fields count)
    if(count LESS 3 OR count GREATER 4)
      message(FATAL_ERROR "${list_file}:${line_no}: expected: role, file, source [, WIDTHxHEIGHT]")
    endif()
    list(GET fields 0 role)
    list(GET fields 1 file)
    list(GET fields 2 source)
    if(NOT role MATCHES "^[a-z][a-z0-9-]*$")
      message(FATAL_ERROR "${list_file}:${line_no}: role \"${role}\": lower-case letters, digits and '-'")
    endif()
    if(NOT file MATCHES "^[A-Za-z0-9_./-]+$" OR file MATCHES "\\.\\.")
      message(FATAL_ERROR "${list_file}:${line_no}: file \"${file}\" must be a plain relative path")
    endif()
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${source})
      message(FATAL_ERROR "${list_file}:${line_no}: source ${source} does not exist")
    endif()
    if(count EQUAL 4)
      list(GET fields 3 size)
      if(NOT size MATCHES "^([0-9]+)x([0-9]+)$")
        message(FATAL_ERROR "${list_file}:${line_no}: size \"${size}\" must be WIDTHxHEIGHT")
      endif()
      list(APPEND pictures "${role}|${file}|${source}|${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
    elseif(file MATCHES "^text/")
      list(APPEND texts "${role}|${file}|${source}")
    else()
      list(APPEND others "${role}|${file}|${source}")
    endif()

    # C++ name: "before-check" -> BeforeCheck; "slot-12" -> family Slot, index 12.
    set(base "${role}")
    set(index "")
    if(role MATCHES "^(.*)-([0-9]+)$")
      set(base "${CMAKE_MATCH_1}")
      set(index "${CMAKE_MATCH_2}")
    endif()
    string(REPLACE "-" ";" words "${base}")
    set(name "")
    foreach(word IN LISTS words)
      string(SUBSTRING "${word}" 0 1 first)
      string(SUBSTRING "${word}" 1 -1 rest)
      string(TOUPPER "${first}" first)
      string(APPEND name "${first}${rest}")
    endforeach()
    if(index STREQUAL "")
      string(APPEND plain_decls "inline constexpr const char* ${name} = \"${file}\";\n")
    else()
      if(NOT name IN_LIST families)
        list(APPEND families ${name})
        set(family_${name}_max 0)
      endif()
      if(DEFINED family_${name}_${index})
        message(FATAL_ERROR "${list_file}:${line_no}: ${role} is named twice")
      endif()
      set(family_${name}_${index} "${file}")
      if(index GREATER family_${name}_max)
        set(family_${name}_max ${index})
      endif()
    endif()
    if(DEFINED seen_${role})
      message(FATAL_ERROR "${list_file}:${line_no}: ${role} is named twice")
    endif()
    set(seen_${role} 1)
  endforeach()

  set(family_decls "")
  foreach(name IN LISTS families)
    set(entries "")
    foreach(i RANGE 0 ${family_${name}_max})
      if(DEFINED family_${name}_${i})
        list(APPEND entries "\"${family_${name}_${i}}\"")
      else()
        list(APPEND entries "nullptr")
      endif()
    endforeach()
    math(EXPR n "${family_${name}_max} + 1")
    list(JOIN entries ", " joined)
    string(APPEND family_decls
      "inline constexpr std::array<const char*, ${n}> ${name} = {${joined}};\n")
  endforeach()
  file(CONFIGURE OUTPUT ${header} CONTENT
"// Generated from ${list_file}; edit that file, not this one.
#pragma once
#include <array>

namespace ${ns} {

${plain_decls}${family_decls}
} // namespace ${ns}
" @ONLY)

  set(${prefix}_PICTURES ${pictures} PARENT_SCOPE)
  set(${prefix}_TEXTS ${texts} PARENT_SCOPE)
  set(${prefix}_OTHERS ${others} PARENT_SCOPE)
endfunction()
