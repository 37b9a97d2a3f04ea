# SPDX-License-Identifier: GPL-3.0-or-later
# The RPM as make package builds it beside the .deb: one .rpm whose
# requirements name the libraries by file (libQt6Widgets.so.6()(64bit)), no
# -devel package and no Debian package name; which holds the programs and the
# lessons; in which rpmlint finds no error; and which rpm would install (on
# this Debian machine rpm's own database is empty, so the dependencies are
# left to the check above).
cmake_minimum_required(VERSION 3.22)
foreach(tool rpm rpmbuild rpmlint)
  find_program(${tool}_path ${tool})
  if(NOT ${tool}_path)
    message("SKIPPED: ${tool} is not installed (./make test installs it)")
    return()
  endif()
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/keepmanifest.cmake")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
run_keeping_manifest(rc out err
  COMMAND "${CPACK}" -G RPM --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed (${rc}):\n${out}\n${err}")
endif()

file(GLOB rpms "${WORK_DIR}/*.rpm")
list(LENGTH rpms count)
if(NOT count EQUAL 1 OR NOT rpms MATCHES "/${PACKAGE_NAME}-[^/]*\\.x86_64\\.rpm$")
  message(FATAL_ERROR "Expected one ${PACKAGE_NAME}-*.x86_64.rpm, got: ${rpms}")
endif()

execute_process(COMMAND ${rpm_path} -qp --requires ${rpms}
                OUTPUT_VARIABLE requires COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Requires:\n${requires}")
foreach(needed "libQt6Core\\.so\\.6\\(\\)\\(64bit\\)" "libQt6Gui\\.so\\.6\\(\\)\\(64bit\\)"
               "libQt6Widgets\\.so\\.6\\(\\)\\(64bit\\)" "font\\(liberationserif\\)")
  if(NOT requires MATCHES "(^|\n)${needed}\n")
    message(FATAL_ERROR "The RPM does not require ${needed}:\n${requires}")
  endif()
endforeach()
if(requires MATCHES "-devel|libqt6|qt6-base")
  message(FATAL_ERROR "The RPM requires a package by a name of one distribution:\n${requires}")
endif()

execute_process(COMMAND ${rpm_path} -qlp ${rpms} OUTPUT_VARIABLE files COMMAND_ERROR_IS_FATAL ANY)
foreach(file /usr/${BINDIR}/punctdrill /usr/${BINDIR}/ruletest /usr/${DRILL_EXEC_DIR}/punctdrill
             /usr/${DRILL_DATA_DIR}/exercises/test.txt /usr/${RULETEST_DATA_DIR}/questions.txt
             /usr/${DATADIR}/applications/${PUNCTDRILL_ID}.desktop)
  if(NOT files MATCHES "(^|\n)${file}\n")
    message(FATAL_ERROR "The RPM lacks ${file}:\n${files}")
  endif()
endforeach()
if(files MATCHES "(^|\n)/usr/share/applications\n|(^|\n)/usr/share/icons\n|(^|\n)/usr/libexec\n")
  message(FATAL_ERROR "The RPM owns a folder of the system:\n${files}")
endif()

execute_process(COMMAND ${rpmlint_path} -r "${SOURCE_DIR}/packaging/rpm/punctdrill.rpmlintrc" ${rpms} RESULT_VARIABLE rc OUTPUT_VARIABLE lint ERROR_VARIABLE lint_err)
message(STATUS "rpmlint:\n${lint}${lint_err}")
if(NOT lint MATCHES " 0 errors")
  message(FATAL_ERROR "rpmlint found errors in the RPM")
endif()

set(db "${WORK_DIR}/rpmdb")
file(MAKE_DIRECTORY "${db}")
execute_process(COMMAND ${rpm_path} --dbpath "${db}" --initdb COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${rpm_path} --dbpath "${db}" -i --test --nodeps ${rpms}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "rpm -i --test failed (${rc}):\n${out}\n${err}")
endif()
