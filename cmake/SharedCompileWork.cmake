# SPDX-License-Identifier: GPL-3.0-or-later
# Compile work shared between targets, so that a first build does not parse
# the same Qt headers for every one of some hundred source files.
#
#  - Two precompiled headers, each built once by a small owner target and
#    reused by every other target (REUSE_FROM): one of the Qt Widgets headers
#    the windows and their tests use, one of Qt Core for what has no widgets.
#    The targets of every folder get them at the end of the configuration, so
#    a new test or library needs nothing of its own.
#  - The libraries named in UNITY_LIBRARIES are compiled as one source each
#    (a unity build): their files share no names at file scope. A file that
#    comes to clash is kept apart with the source property
#    SKIP_UNITY_BUILD_INCLUSION, or its library taken off the list.
#
# A precompiled header is only used by a compile with the same flags as the
# one that made it. Every target here shares the project's flags; a target
# with options of its own falls back to the plain headers, and -Winvalid-pch
# says so (an error under WARNINGS_AS_ERRORS).
# With ccache as the compiler launcher, its sloppiness must include
# pch_defines,time_macros (set here for the launcher) for these compiles to
# come from its cache.
option(SHARED_COMPILE_WORK "Precompiled Qt headers and unity builds shared between targets" ON)

# Headers parsed once. Only Qt's own: a project header in here would rebuild
# everything whenever it changes. QtTest stays out: its headers depend on
# macros that differ from test to test (the test's own folders).
set(PCH_WIDGETS_HEADERS
  <QApplication> <QWidget> <QPushButton> <QCheckBox> <QLabel> <QLineEdit>
  <QPlainTextEdit> <QTextBrowser> <QScrollArea> <QScrollBar> <QPainter>
  <QScreen> <QWindow> <QImage> <QAccessible> <QTextDocument> <QKeyEvent>
  <QFontMetrics> <QPalette> <QPointer> <QTimer>
  <QFile> <QFileInfo> <QDir> <QTemporaryDir> <QRegularExpression> <QString>
  <QStringList> <algorithm> <array> <functional> <memory> <optional> <span>)
set(UNITY_LIBRARIES classic helpengine)
set(PCH_CORE_HEADERS
  <QtCore/QtCore> <algorithm> <array> <functional> <memory> <optional> <span>)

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

# <name>: an object library of one empty source that makes the precompiled
# header of <headers> for targets linking <qt_target>.
function(add_pch_owner name qt_target)
  set(source ${CMAKE_BINARY_DIR}/shared_compile_work/${name}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Generated: the precompiled header's own source.\n")
  endif()
  add_library(${name} OBJECT ${source})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE ${qt_target})
  target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

# Whether <target> reaches Qt Widgets or Qt Core through what it links.
function(qt_level_of target out)
  set(level "")
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue item)
    if(item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    if(item MATCHES "^Qt6?::Widgets$")
      set(level widgets)
      break()
    elseif(item MATCHES "^Qt6?::(Core|Gui|Svg|Test)$")
      set(level core)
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
  set(${out} "${level}" PARENT_SCOPE)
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
    qt_level_of(${target} level)
    if(level)
      target_precompile_headers(${target} REUSE_FROM pch_${level})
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

if(SHARED_COMPILE_WORK)
  add_pch_owner(pch_widgets Qt6::Widgets ${PCH_WIDGETS_HEADERS})
  add_pch_owner(pch_core Qt6::Core ${PCH_CORE_HEADERS})
endif()
