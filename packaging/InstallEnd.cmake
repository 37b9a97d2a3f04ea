# SPDX-License-Identifier: GPL-3.0-or-later
# Runs last in every install, after InstallBegin.cmake and every install rule.
#  - Installed programs lose the .comment section: the compiler's version
#    notes, which the start files of the C library bring in even when our own
#    code has none. (BSP_OBJCOPY: the objcopy of the build.)
#  - The folders this install created are added to the list of installed
#    files, each with a "/" at its end, so that make uninstall removes them
#    when they are empty again, and no folder that was there before.

# The install scripts set no policies; this one runs with today's rules.
cmake_policy(VERSION 3.22)

foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
  set(path "$ENV{DESTDIR}${file}")
  if(IS_SYMLINK "${path}" OR IS_DIRECTORY "${path}" OR NOT EXISTS "${path}")
    continue()
  endif()
  file(READ "${path}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    if(NOT BSP_OBJCOPY)
      message(WARNING "No objcopy: ${path} keeps its .comment section")
      continue()
    endif()
    execute_process(COMMAND "${BSP_OBJCOPY}" --remove-section=.comment "${path}"
                    RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "objcopy could not drop the .comment section of ${path}: ${err}")
    endif()
  endif()
endforeach()

# A file's folders, from its own upwards, up to the highest one that was
# missing, were all created now.
set(created)
foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
  get_filename_component(dir "${file}" DIRECTORY)
  set(chain)
  set(made)
  while(TRUE)
    list(APPEND chain "${dir}")
    if("${dir}" IN_LIST BSP_INSTALL_MISSING_DIRS)
      set(made ${chain})
    endif()
    get_filename_component(parent "${dir}" DIRECTORY)
    if(parent STREQUAL dir OR parent STREQUAL "")
      break()
    endif()
    set(dir "${parent}")
  endwhile()
  list(APPEND created ${made})
endforeach()

# An install over an earlier one that was not uninstalled finds that one's
# folders in place: they stay in the record all the same.
if(EXISTS "${BSP_BUILD_DIR}/install_manifest.txt")
  file(STRINGS "${BSP_BUILD_DIR}/install_manifest.txt" earlier REGEX "/$")
  foreach(line IN LISTS earlier)
    string(REGEX REPLACE "/$" "" dir "${line}")
    if(IS_DIRECTORY "$ENV{DESTDIR}${dir}")
      list(APPEND created "${dir}")
    endif()
  endforeach()
endif()

list(REMOVE_DUPLICATES created)
list(SORT created)
foreach(dir IN LISTS created)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${dir}/")
endforeach()
