# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as make package builds it: one .deb whose dependencies
# name Qt's run-time libraries and the fonts but no -dev package, which holds
# every installed file with the entries naming /usr/bin, whose programs are
# stripped and hardened, and in which lintian finds no error and no hardening
# note (skipped where lintian is not installed).
cmake_minimum_required(VERSION 3.22)
foreach(tool dpkg-deb dpkg-shlibdeps file readelf)
  find_program(${tool}_path ${tool})
  if(NOT ${tool}_path)
    message("SKIPPED: ${tool} is not installed (make package installs it)")
    return()
  endif()
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/keepmanifest.cmake")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
run_keeping_manifest(rc out err
  COMMAND "${CPACK}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed (${rc}):\n${out}\n${err}")
endif()

file(GLOB debs "${WORK_DIR}/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1 OR NOT debs MATCHES "/${PACKAGE_NAME}_[^/]*\\.deb$")
  message(FATAL_ERROR "Expected one ${PACKAGE_NAME}_*.deb, got: ${debs}")
endif()

# Dependencies.
execute_process(COMMAND ${dpkg-deb_path} --field ${debs} Depends
                OUTPUT_VARIABLE depends OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Depends: ${depends}")
if(depends MATCHES "-dev([ ,(]|$)")
  message(FATAL_ERROR "The package depends on a -dev package: ${depends}")
endif()
foreach(needed libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation)
  if(NOT depends MATCHES "(^|, )${needed}( |,|$)")
    message(FATAL_ERROR "The package does not depend on ${needed}: ${depends}")
  endif()
endforeach()

# Contents: the same tree as an install under /usr.
set(root "${WORK_DIR}/root")
execute_process(COMMAND ${dpkg-deb_path} --extract ${debs} "${root}" COMMAND_ERROR_IS_FATAL ANY)
set(usr "${root}/usr")
foreach(file
    ${BINDIR}/punctdrill ${BINDIR}/ruletest ${DRILL_EXEC_DIR}/punctdrill
    ${DRILL_DATA_DIR}/img/im0.bmp ${DRILL_DATA_DIR}/text/k1.txt ${DRILL_DATA_DIR}/QORT.hlp
    ${DATADIR}/applications/${PUNCTDRILL_ID}.desktop ${DATADIR}/applications/${RULETEST_ID}.desktop
    ${DATADIR}/metainfo/${PUNCTDRILL_ID}.metainfo.xml ${DATADIR}/metainfo/${RULETEST_ID}.metainfo.xml
    ${DATADIR}/icons/hicolor/48x48/apps/${PUNCTDRILL_ID}.png
    ${DATADIR}/icons/hicolor/scalable/apps/${RULETEST_ID}.svg
    ${MANDIR}/man1/punctdrill.1.gz ${MANDIR}/ru/man1/ruletest.1.gz
    ${DOC_DIR}/copyright ${DOC_DIR}/changelog.gz)
  if(NOT EXISTS "${usr}/${file}")
    message(FATAL_ERROR "Not in the package: /usr/${file}")
  endif()
endforeach()
file(STRINGS "${usr}/${DATADIR}/applications/${PUNCTDRILL_ID}.desktop" exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=\"/usr/${BINDIR}/punctdrill\"")
  message(FATAL_ERROR "The packaged entry starts ${exec}")
endif()

# Stripped and hardened programs.
foreach(program ${BINDIR}/ruletest ${DRILL_EXEC_DIR}/punctdrill)
  execute_process(COMMAND ${readelf_path} --section-headers --wide "${usr}/${program}"
                  OUTPUT_VARIABLE sections COMMAND_ERROR_IS_FATAL ANY)
  if(sections MATCHES "\\.debug_|\\.symtab")
    message(FATAL_ERROR "/usr/${program} is not stripped")
  endif()
  if(sections MATCHES "\\.comment")
    message(FATAL_ERROR "/usr/${program} keeps its .comment section")
  endif()
  # Hardened: position independent, read-only relocations bound at start.
  execute_process(COMMAND ${readelf_path} --file-header --program-headers --dynamic --wide "${usr}/${program}"
                  OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
  foreach(mark "Type: +DYN" "GNU_RELRO" "BIND_NOW")
    if(NOT headers MATCHES "${mark}")
      message(FATAL_ERROR "/usr/${program} is not hardened: no ${mark}")
    endif()
  endforeach()
endforeach()

# lintian, with its informational and pedantic notes: no error, and no note
# that the programs miss the distribution's hardening or carry a section that
# the package does not need; the other notes are shown.
find_program(lintian_path lintian)
if(lintian_path)
  execute_process(COMMAND ${lintian_path} -I --pedantic --fail-on error ${debs}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "lintian -I --pedantic:\n${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lintian found errors")
  endif()
  string(REGEX MATCHALL "[^\n]*(hardening-[a-z-]+|binary-has-unneeded-section)[^\n]*" notes "${out}")
  # lintian also names a program in which the compiler found no call whose
  # buffer size it knows (ruletest: memcpy and read only on buffers of run-time
  # size), though it was built fortified. That note is let through when
  # another program of the same build calls fortified functions, which shows
  # that the flag was there.
  set(fortified FALSE)
  foreach(program ${BINDIR}/ruletest ${DRILL_EXEC_DIR}/punctdrill)
    execute_process(COMMAND ${readelf_path} --dyn-syms --wide "${usr}/${program}"
                    OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    if(symbols MATCHES " __[a-z_]+_chk[@ ]")
      set(fortified TRUE)
    endif()
  endforeach()
  if(fortified)
    list(FILTER notes EXCLUDE REGEX "hardening-no-fortify-functions")
  endif()
  if(notes)
    list(JOIN notes "\n" notes)
    message(FATAL_ERROR "lintian: the programs are not built as the distribution hardens them:\n${notes}")
  endif()
else()
  # The rest was checked; the test still reports itself skipped, as lintian's
  # part did not run.
  message("SKIPPED: lintian is not installed, so the package was not checked with it (make test installs it)")
endif()
