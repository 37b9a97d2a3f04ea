# SPDX-License-Identifier: GPL-3.0-or-later
# The build runs programs of its own: tools/rendersvg and tools/encodetext turn
# the content sources into run-time files, and each program's --check-lesson
# checks the lesson it ships. They run on the build machine, so the build
# rules name them host::rendersvg, host::encodetext, host::punctdrill and
# host::ruletest.
#
# A native build builds them itself and lists them in ImportExecutables.cmake
# in its build folder. A cross build (CMAKE_CROSSCOMPILING) cannot run what it
# builds: it imports them from that file of a native build of the same
# sources, given as -DIMPORT_EXECUTABLES=<native build>/ImportExecutables.cmake.
set(HOST_TOOLS rendersvg encodetext punctdrill ruletest)

if(CMAKE_CROSSCOMPILING)
  set(IMPORT_EXECUTABLES "IMPORT_EXECUTABLES-NOTFOUND" CACHE FILEPATH
      "ImportExecutables.cmake of a native build of these sources: the tools this build runs")
  if(NOT EXISTS "${IMPORT_EXECUTABLES}")
    message(FATAL_ERROR "A cross build runs the tools of a native build. Build these sources "
      "natively first (cmake -S . -B build && cmake --build build), then configure this build "
      "with -DIMPORT_EXECUTABLES=<that build>/ImportExecutables.cmake")
  endif()
  include("${IMPORT_EXECUTABLES}")
  foreach(tool IN LISTS HOST_TOOLS)
    if(NOT TARGET host::${tool})
      message(FATAL_ERROR "${IMPORT_EXECUTABLES} names no host::${tool}: re-run that native build")
    endif()
  endforeach()
endif()

# Natively: host::<tool> is the tool built here, and the list for cross builds.
function(export_host_tools)
  if(CMAKE_CROSSCOMPILING)
    return()
  endif()
  foreach(tool IN LISTS HOST_TOOLS)
    add_executable(host::${tool} ALIAS ${tool})
  endforeach()
  export(TARGETS ${HOST_TOOLS} NAMESPACE host:: FILE ${CMAKE_BINARY_DIR}/ImportExecutables.cmake)
endfunction()
