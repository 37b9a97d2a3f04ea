# SPDX-License-Identifier: GPL-3.0-or-later
# Runs first in every install (make install, cmake --install, the package
# build). It stops the install before a file is copied when the install could
# not finish, and notes the folders it will write into that do not exist yet:
# InstallEnd.cmake records those it created, and make uninstall removes them.
#   BSP_BUILD_DIR: the build folder, where the list of installed files goes.
# Destinations come from the generated install scripts themselves, so a new
# install rule anywhere in the project is covered without a list to keep.

# The install scripts set no policies; this one runs with today's rules.
cmake_policy(VERSION 3.22)

# The install ends by writing its list of files into the build folder: a build
# folder of another user (root's, after "sudo ./make test") would fail it after
# every file was copied.
execute_process(COMMAND test -w "${BSP_BUILD_DIR}" RESULT_VARIABLE not_writable)
if(not_writable)
  message(FATAL_ERROR
    "Nothing was installed: the build folder ${BSP_BUILD_DIR} is not writable by you "
    "(another user, such as root, built it), and the install writes its list of files there. "
    "Build a copy of your own and install from it, for example:\n"
    "  ./make install PREFIX=~/punctdrill BUILD=~/punctdrill-build\n"
    "or let the owner of the build folder install.")
endif()

set(destinations)
file(GLOB_RECURSE install_scripts "${BSP_BUILD_DIR}/cmake_install.cmake" "${BSP_BUILD_DIR}/*/cmake_install.cmake")
foreach(script IN LISTS install_scripts)
  file(STRINGS "${script}" lines REGEX "file\\(INSTALL DESTINATION \"")
  foreach(line IN LISTS lines)
    if(line MATCHES "file\\(INSTALL DESTINATION \"([^\"]+)\"")
      string(CONFIGURE "${CMAKE_MATCH_1}" destination)
      list(APPEND destinations "${destination}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES destinations)

# Each destination must be writable, or the nearest folder above it that
# exists; the missing folders on the way are those this install creates.
set(BSP_INSTALL_MISSING_DIRS)
foreach(destination IN LISTS destinations)
  set(dir "${destination}")
  while(NOT IS_DIRECTORY "$ENV{DESTDIR}${dir}")
    if(EXISTS "$ENV{DESTDIR}${dir}")
      message(FATAL_ERROR "Nothing was installed: $ENV{DESTDIR}${dir} is a file, where a folder is to go.")
    endif()
    list(APPEND BSP_INSTALL_MISSING_DIRS "${dir}")
    get_filename_component(parent "${dir}" DIRECTORY)
    if(parent STREQUAL dir OR parent STREQUAL "")
      break()
    endif()
    set(dir "${parent}")
  endwhile()
  execute_process(COMMAND test -w "$ENV{DESTDIR}${dir}" RESULT_VARIABLE not_writable)
  if(not_writable)
    message(FATAL_ERROR
      "Nothing was installed: $ENV{DESTDIR}${dir} is not writable by you. "
      "Install there as root (sudo ./make install), or into a folder of your own:\n"
      "  ./make install PREFIX=~/punctdrill")
  endif()
endforeach()
list(REMOVE_DUPLICATES BSP_INSTALL_MISSING_DIRS)
