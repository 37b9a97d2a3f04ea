# SPDX-License-Identifier: GPL-3.0-or-later
# Compile work shared between targets, so that a first build does not parse
# the same Qt headers for every one of some hundred source files.
#
#  - Two precompiled headers of the Qt headers that most sources use, each
#    built once by a small owner target and reused (REUSE_FROM): one of Qt
#    Test and the widgets for every test program of widgets, one of the
#    widgets for the shipped code of widgets (built with the shipped flags).
#    Parsing those headers was most of the work of each source. The targets
#    of every folder get theirs at the end of the configuration, so a new
#    test or window needs nothing of its own. Code without widgets goes
#    without: it does not have their headers.
#  - The libraries named in UNITY_LIBRARIES are compiled as one source each
#    (a unity build): their files share no names at file scope. A file that
#    comes to clash is kept apart with the source property
#    SKIP_UNITY_BUILD_INCLUSION, or its library taken off the list.
#  - The tests' own code (the programs under tests/ and the fuzz replays) is
#    compiled at -Og in the release configurations, as one compiles code that
#    is debugged rather than shipped: it costs about a fifth less than -O2
#    and debugs better. What they test is the libraries, built as shipped.
#    In RelWithDebInfo it carries line tables only (-g1): a failing test's
#    backtrace names its files and lines, at a third less work per source
#    (the shared header too is a quarter smaller). Configure with
#    CMAKE_BUILD_TYPE=Debug to step through a test with its variables.
#  - Test programs are linked by gold where the toolchain has it: about a
#    fifth of the work of the default linker for the same program. The
#    shipped programs keep the default linker.
#  - Debug information of the release configurations goes to a file beside
#    each object (split DWARF) rather than through the assembler and every
#    link: up to a quarter less work per source, the same information for a
#    debugger in the build folder (and valgrind). Installs and the package
#    are stripped.
#
# A precompiled header is only used by a compile with the same flags and
# macros as the one that made it. Every test here shares the project's flags;
# Qt's macros for QFINDTESTDATA, which name each test's own folders, are left
# out (no test looks for its data that way). A target with options of its own
# falls back to the plain headers, and -Winvalid-pch says so (an error under
# WARNINGS_AS_ERRORS).
# With ccache as the compiler launcher, its sloppiness must include
# pch_defines,time_macros for these compiles to come from its cache: set here
# for the launcher.
option(SHARED_COMPILE_WORK "Precompiled Qt headers and unity builds shared between targets" ON)

# Headers parsed once. Only Qt's own: a project header in here would rebuild
# every test whenever it changes. QTest rather than the QtTest module header,
# which brings every header of Qt Core: loading a larger header costs each
# test more than parsing the few others it needs.
set(PCH_TEST_HEADERS
  <QTest> <QSignalSpy> <QApplication> <QWidget> <QPushButton> <QCheckBox> <QLabel>
  <QLineEdit> <QPlainTextEdit> <QScrollArea> <QScrollBar> <QScreen> <QWindow>
  <QAccessible> <QTemporaryDir> <memory> <functional>)
set(PCH_WIDGETS_HEADERS
  <QApplication> <QWidget> <QPushButton> <QCheckBox> <QLabel> <QLineEdit>
  <QScrollArea> <QScrollBar> <QScreen> <QWindow> <QAccessible> <memory> <functional>)
set(UNITY_LIBRARIES core widgets helpengine drill_model ruletest_logic)
set(TEST_CODE_OPTIMISATION -Og)
set(release_configs "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")

if(SHARED_COMPILE_WORK AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  # ccache refuses a compile with a precompiled header unless told that the
  # header's macros and time stamps are accounted for.
  set(sloppiness "$ENV{CCACHE_SLOPPINESS}")
  if(NOT sloppiness MATCHES "pch_defines")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER_LAUNCHER} --get-config sloppiness
                    OUTPUT_VARIABLE sloppiness OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    string(REGEX REPLACE "[ ,]+$" "" sloppiness "${sloppiness}")
    if(sloppiness)
      string(APPEND sloppiness ",")
    endif()
    string(APPEND sloppiness "pch_defines,time_macros")
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=${sloppiness} ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
endif()

include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=gold TEST_CODE_LINKER_WORKS)

# <name>: an object library of one empty source that makes the precompiled
# header of <headers> for targets linking <qt_targets>, compiled as <code>
# (TEST or SHIPPED) is.
function(add_pch_owner name code qt_targets)
  set(source ${CMAKE_BINARY_DIR}/shared_compile_work/${name}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Generated: the precompiled header's own source.\n")
  endif()
  add_library(${name} OBJECT ${source})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE ${qt_targets})
  target_precompile_headers(${name} PRIVATE ${ARGN})
  if(code STREQUAL "TEST")
    compile_as_test_code(${name})
  endif()
endfunction()

function(compile_as_test_code target)
  target_compile_options(${target} PRIVATE "$<${release_configs}:${TEST_CODE_OPTIMISATION}>"
                                           "$<$<CONFIG:RelWithDebInfo>:-g1>")
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE" AND TEST_CODE_LINKER_WORKS)
    target_link_options(${target} PRIVATE -fuse-ld=gold)
  endif()
endfunction()

# Whether <target> reaches Qt Test (<out_test>) and Qt Widgets (<out_widgets>)
# through what it links.
function(qt_modules_reached target out_test out_widgets)
  set(test FALSE)
  set(widgets FALSE)
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue item)
    if(item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    if(item MATCHES "^Qt6?::Widgets$")
      set(widgets TRUE)
    elseif(item MATCHES "^Qt6?::Test$")
      set(test TRUE)
    elseif(TARGET ${item})
      get_target_property(imported ${item} IMPORTED)
      if(NOT imported)
        get_target_property(libs ${item} LINK_LIBRARIES)
        get_target_property(ilibs ${item} INTERFACE_LINK_LIBRARIES)
        foreach(lib IN LISTS libs ilibs)
          if(lib AND NOT lib MATCHES "NOTFOUND$" AND NOT lib MATCHES "^\\$<")
            list(APPEND queue ${lib})
          endif()
        endforeach()
      endif()
    endif()
  endwhile()
  set(${out_test} ${test} PARENT_SCOPE)
  set(${out_widgets} ${widgets} PARENT_SCOPE)
endfunction()

# Every C++ target under <dir>, folder by folder.
function(share_compile_work dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|MODULE_LIBRARY)$"
       OR target MATCHES "^pch_")
      continue()
    endif()
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(own OR reused)
      continue()
    endif()
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(test_code FALSE)
    if(source_dir MATCHES "^${PROJECT_SOURCE_DIR}/tests(/|$)" OR target MATCHES "^fuzz_replay")
      set(test_code TRUE)
      compile_as_test_code(${target})
    endif()
    # Each header is made with the flags of its kind of code, and only code
    # of that kind can use it.
    qt_modules_reached(${target} reaches_test reaches_widgets)
    if(test_code AND reaches_test AND reaches_widgets AND type STREQUAL "EXECUTABLE")
      target_precompile_headers(${target} REUSE_FROM pch_tests)
    elseif(NOT test_code AND reaches_widgets)
      target_precompile_headers(${target} REUSE_FROM pch_widgets)
    endif()
    get_target_property(binary_dir ${target} BINARY_DIR)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc AND type STREQUAL "EXECUTABLE")
      # A program's moc output is included by its own source (tests), so its
      # collected moc file is empty: loading the header there costs more than
      # it saves.
      set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
    if(target IN_LIST UNITY_LIBRARIES)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    share_compile_work(${subdir})
  endforeach()
endfunction()

if(SHARED_COMPILE_WORK AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # In the DWARF 4 form: valgrind 3.19 (Debian 12) gives up on a program
  # whose split units are DWARF 5, and reads this one.
  add_compile_options("$<$<CONFIG:RelWithDebInfo>:-gsplit-dwarf;-gdwarf-4>")
endif()

if(SHARED_COMPILE_WORK)
  # Only QFINDTESTDATA reads these, and they differ from folder to folder.
  get_target_property(test_definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
  list(FILTER test_definitions EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
  set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${test_definitions}")
  add_pch_owner(pch_tests TEST "Qt6::Test;Qt6::Widgets" ${PCH_TEST_HEADERS})
  add_pch_owner(pch_widgets SHIPPED "Qt6::Widgets" ${PCH_WIDGETS_HEADERS})
endif()
