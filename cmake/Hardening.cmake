# SPDX-License-Identifier: GPL-3.0-or-later
# The release configurations (Release, RelWithDebInfo, MinSizeRel: what make
# builds, installs and packages) get the distribution's hardening: the flags of
# dpkg-buildflags with every hardening feature on, so that the package follows
# Debian's policy of the day; without dpkg-buildflags the same set written out.
# dpkg-buildflags adds what PIE needs where the compiler does not make it by
# default (Debian's does). Optimisation and debug information stay with the
# build type, so Debug and the sanitizer build (Debug at -O1) are built as
# before: fortified functions need optimisation, and they would hide errors
# from AddressSanitizer.
option(HARDENING "Build the release configurations with the distribution's hardening flags" ON)

set(HARDENING_COMPILE_FLAGS)
set(HARDENING_LINK_FLAGS)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
mark_as_advanced(DPKG_BUILDFLAGS)
if(HARDENING AND WIN32)
  # Windows programs (PE): no RELRO or PIE there; ASLR (with high-entropy
  # addresses) and non-executable data are what the loader offers. The
  # stack protector's run-time (libssp) is linked statically with the rest.
  set(HARDENING_COMPILE_FLAGS -D_FORTIFY_SOURCE=2 -fstack-protector-strong
      -Wformat -Werror=format-security)
  set(HARDENING_LINK_FLAGS -fstack-protector-strong -Wl,--dynamicbase -Wl,--nxcompat -Wl,--high-entropy-va)
elseif(HARDENING AND DPKG_BUILDFLAGS)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed (${rc})")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    foreach(flag IN LISTS flags)
      # The build type owns optimisation and debug information; a source path
      # mapped to "." would only confuse a debugger in the build folder.
      if(flag MATCHES "^-(g|O)" OR flag MATCHES "^-f(file|debug|macro)-prefix-map=")
        continue()
      endif()
      if(kind STREQUAL "LDFLAGS")
        list(APPEND HARDENING_LINK_FLAGS ${flag})
      else()
        list(APPEND HARDENING_COMPILE_FLAGS ${flag})
      endif()
    endforeach()
  endforeach()
elseif(HARDENING)
  # The set Debian 12's dpkg-buildflags gives, so that a build folder keeps
  # its flags, and its objects, when dpkg-dev is installed later.
  set(HARDENING_COMPILE_FLAGS -Wdate-time -D_FORTIFY_SOURCE=2 -fstack-protector-strong
      -Wformat -Werror=format-security)
  set(HARDENING_LINK_FLAGS -Wl,-z,relro -Wl,-z,now)
  # Programs position independent (PIE): Qt already compiles the code that
  # uses it so; the link is told too, where the compiler does not by default.
  include(CheckCXXSourceCompiles)
  check_cxx_source_compiles("#ifndef __PIE__\n#error not PIE\n#endif\nint main() {}" COMPILER_MAKES_PIE)
  if(NOT COMPILER_MAKES_PIE)
    list(APPEND HARDENING_LINK_FLAGS "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-pie>")
  endif()
endif()
# A sanitized build of a release type (fuzz/run) keeps the library's plain
# functions, whose every access AddressSanitizer checks itself.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  list(FILTER HARDENING_COMPILE_FLAGS EXCLUDE REGEX "^-D_FORTIFY_SOURCE")
endif()
list(REMOVE_DUPLICATES HARDENING_COMPILE_FLAGS)
list(REMOVE_DUPLICATES HARDENING_LINK_FLAGS)
if(HARDENING)
  message(STATUS "Hardening of the release builds: ${HARDENING_COMPILE_FLAGS} ${HARDENING_LINK_FLAGS}")
endif()

set(release_configs "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
foreach(flag IN LISTS HARDENING_COMPILE_FLAGS)
  add_compile_options("$<${release_configs}:${flag}>")
endforeach()
foreach(flag IN LISTS HARDENING_LINK_FLAGS)
  add_link_options("$<${release_configs}:${flag}>")
endforeach()
