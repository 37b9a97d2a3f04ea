# SPDX-License-Identifier: GPL-3.0-or-later
# Windows: each program a self-contained .exe without a console window, with
# its icon and version information; both beside their lesson folders. The
# installer and the portable zip are made from this install by
# packaging/windows/package.sh (./make windows).
set(BSP_VENDOR "The BSP lesson developers")
set(BSP_PRODUCT "Знаки препинания в БСП")
set(punctdrill_DESCRIPTION "Знаки препинания в БСП: тренажёр")
set(ruletest_DESCRIPTION "Бессоюзное сложное предложение: тест по правилам")
string(REPLACE "." "," version_commas "${PROJECT_VERSION}")
string(REGEX MATCHALL "," commas "${version_commas}")
list(LENGTH commas n)
while(n LESS 3)
  string(APPEND version_commas ",0")
  math(EXPR n "${n} + 1")
endwhile()

foreach(program punctdrill ruletest)
  set(ico ${CMAKE_CURRENT_BINARY_DIR}/icons/${program}.ico)
  add_custom_command(
    OUTPUT ${ico}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons
    COMMAND host::rendersvg ${CMAKE_CURRENT_SOURCE_DIR}/icons/${program}.svg ${ico} 256 256
    DEPENDS host::rendersvg ${CMAKE_CURRENT_SOURCE_DIR}/icons/${program}.svg
    COMMENT "Rendering the ${program} icon for Windows"
    VERBATIM)
  add_custom_target(${program}_ico DEPENDS ${ico})
  add_dependencies(${program} ${program}_ico)
  set(PROGRAM ${program})
  set(ICON ${ico})
  set(DESCRIPTION ${${program}_DESCRIPTION})
  set(VENDOR ${BSP_VENDOR})
  set(PRODUCT ${BSP_PRODUCT})
  set(VERSION_COMMAS ${version_commas})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${program}.rc)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/program.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} TARGET_DIRECTORY ${program} PROPERTIES OBJECT_DEPENDS ${ico})
  target_sources(${program} PRIVATE ${rc})
  # A window program: no console opens beside it (the command-line check
  # writes to the console it was started from, core/console.h).
  set_target_properties(${program} PROPERTIES WIN32_EXECUTABLE ON)
  # Qt's WinMain then defines QT_NEEDS_QMAIN for the program's own sources,
  # which the shared precompiled header was not made with.
  set_source_files_properties(${PROJECT_SOURCE_DIR}/${program}/main.cpp TARGET_DIRECTORY ${program}
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endforeach()
# windres reads the .rc as UTF-8.
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/punctdrill.rc ${CMAKE_CURRENT_BINARY_DIR}/ruletest.rc
  TARGET_DIRECTORY punctdrill ruletest PROPERTIES COMPILE_OPTIONS "--codepage=65001")

# --- Lessons -----------------------------------------------------------------
set(drill_exercises ${PROJECT_SOURCE_DIR}/punctdrill/content/exercises)
install(FILES ${drill_exercises}/test.txt ${drill_exercises}/training.txt ${drill_exercises}/control.txt
        DESTINATION ${DRILL_DATA_INSTALL_DIR}/exercises)
install(DIRECTORY ${RUN_DIR}/punctdrill-variant-2/ DESTINATION ${DRILL_VARIANT2_INSTALL_DIR})
if(RULETEST_VARIANT2)
  install(FILES ${PROJECT_SOURCE_DIR}/ruletest/content/variant2/questions.txt
          DESTINATION ${RULETEST_VARIANT2_INSTALL_DIR})
endif()

# --- Licences ----------------------------------------------------------------
# The programs and their notices; Qt's and its bundled libraries' come from
# the Qt build (packaging/windows/package.sh adds them).
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION licenses RENAME GPL-3.txt)
