# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a validator on each file and fails on any finding it reports, hints and
# pedantic notes included; reports itself skipped when the validator is not
# installed. Desktop entries are also loaded the way GLib-based menus load
# them, when Python's GLib binding is there.
#   cmake -DTOOL=desktop-file-validate|appstreamcli -DFILES=<file>|<file> -P validate.cmake
cmake_minimum_required(VERSION 3.22)
find_program(tool_path ${TOOL})
if(NOT tool_path)
  message("SKIPPED: ${TOOL} is not installed")
  return()
endif()
if(TOOL STREQUAL "appstreamcli")
  set(args validate --no-net --pedantic)
endif()
string(REPLACE "|" ";" files "${FILES}")
set(failed "")
foreach(file IN LISTS files)
  if(NOT EXISTS "${file}")
    message(SEND_ERROR "${file} was not installed")
    continue()
  endif()
  execute_process(COMMAND ${tool_path} ${args} "${file}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(STRIP "${out}${err}" said)
  message(STATUS "${TOOL} ${file}: exit ${rc}\n${said}")
  # desktop-file-validate says only what is wrong; appstreamcli lists its
  # findings as "E:", "W:", "I:" or "P:" lines before a verdict.
  if(NOT rc EQUAL 0
     OR (TOOL STREQUAL "desktop-file-validate" AND NOT said STREQUAL "")
     OR said MATCHES "(^|\n)[EWIP]: ")
    list(APPEND failed "${file}")
  endif()
endforeach()

if(TOOL STREQUAL "desktop-file-validate")
  find_program(python NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
  if(python)
    execute_process(COMMAND ${python} -c "from gi.repository import Gio"
                    RESULT_VARIABLE no_gi OUTPUT_QUIET ERROR_QUIET)
  endif()
  if(python AND NOT no_gi)
    execute_process(COMMAND ${python} ${CMAKE_CURRENT_LIST_DIR}/glib_loads.py ${files}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    message(STATUS "${out}${err}")
    if(NOT rc EQUAL 0)
      list(APPEND failed "(GLib)")
    endif()
  else()
    message(STATUS "Python's GLib binding (python3-gi) is not installed: entries not loaded")
  endif()
endif()

if(failed)
  message(FATAL_ERROR "Not valid: ${failed}")
endif()
