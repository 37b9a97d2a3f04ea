# SPDX-License-Identifier: GPL-3.0-or-later
# Programs are linked by the toolchain's default linker. Another one is the
# user's choice: -DCMAKE_LINKER_TYPE=LLD (or MOLD, GOLD, BFD). CMake 3.29 and
# later do that themselves; for older ones the same variable becomes the
# compiler driver's -fuse-ld option here.
if(CMAKE_VERSION VERSION_LESS 3.29 AND CMAKE_LINKER_TYPE AND NOT CMAKE_LINKER_TYPE STREQUAL "DEFAULT")
  string(TOLOWER "${CMAKE_LINKER_TYPE}" linker)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=${linker} LINKER_TYPE_WORKS)
  if(NOT LINKER_TYPE_WORKS)
    message(FATAL_ERROR "CMAKE_LINKER_TYPE=${CMAKE_LINKER_TYPE}: the compiler cannot link with -fuse-ld=${linker}")
  endif()
  add_link_options(-fuse-ld=${linker})
endif()
