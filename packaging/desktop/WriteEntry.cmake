# SPDX-License-Identifier: GPL-3.0-or-later
# Runs at install time, when the prefix is known (cmake --install --prefix may
# choose another one than the configuration did). Writes the desktop entry
# <out> from <template> with Exec naming <command> by its absolute path, and
# then each further argument (a lesson folder), every one quoted so that any
# prefix, spaces included, gives a valid entry.
#   write_desktop_entry(<template> <out> <command> <app-id> [<argument>...])
function(write_desktop_entry template out command app_id)
  set(DESKTOP_EXEC "")
  foreach(word IN ITEMS "${command}" ${ARGN})
    if(word MATCHES "[\n\r]")
      message(FATAL_ERROR "An installation path with a line break cannot be named in a desktop entry: ${word}")
    endif()
    # Inside the quotes ", `, $ and \ take a backslash; the string value then
    # escapes every backslash once more, and % stands doubled.
    string(REPLACE "\\" "\\\\" quoted "${word}")
    string(REPLACE "\"" "\\\"" quoted "${quoted}")
    string(REPLACE "`" "\\`" quoted "${quoted}")
    string(REPLACE "$" "\\$" quoted "${quoted}")
    string(REPLACE "\\" "\\\\" quoted "${quoted}")
    string(REPLACE "%" "%%" quoted "${quoted}")
    string(APPEND DESKTOP_EXEC " \"${quoted}\"")
  endforeach()
  string(SUBSTRING "${DESKTOP_EXEC}" 1 -1 DESKTOP_EXEC)
  set(APP_ID "${app_id}")
  configure_file("${template}" "${out}" @ONLY)
endfunction()
