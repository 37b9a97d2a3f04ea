# SPDX-License-Identifier: GPL-3.0-or-later
# The guides' commands, as written: every ```sh block of docs/teacher.md
# (GUIDE=teacher) or docs/admin.md (GUIDE=admin) is taken from the Markdown
# now and run, in order, by sh -e in a fresh home folder, against a staged
# tree <root>/usr that stands for the machine's /usr. So that they can run
# without root and without touching the machine, each block is changed in
# these ways only:
#   - "/usr/" becomes "<root>/usr/" (the installed files, /usr/local/share
#     and /usr/bin in a desktop entry alike); a leading "sudo " is dropped;
#   - "apt-get install ... ./build/packages/<file>.deb" becomes an extraction
#     of the package the build made into <root>, once <file> is checked to be
#     the name the build gives it (name, version and architecture from the
#     build); "apt-get remove punctdrill" deletes the package's files from
#     <root>, and "apt-get autoremove" does nothing;
#   - a start of a program with a lesson (a line "punctdrill DIR") runs it on
#     the offscreen platform for a few seconds: it passes when the program is
#     still running then and has reported nothing on standard error (every
#     report of a start goes there before its window).
# The teacher's guide runs twice over, as a teacher repeats a step; then no
# lesson folder may hold a copy of itself and the third variant's menu entry
# must say «Вариант 3» wherever it said «Вариант 2». The admin's start check
# must pass on the package's lessons and fail, naming the file, on a broken
# lesson of the class.
#   cmake -DGUIDE=teacher|admin -DSOURCE_DIR=.. -DWORK_DIR=.. -DBUILD_DIR=..
#         [-DDEB_DIR=<where the package test made the package>] -P guide_test.cmake
cmake_minimum_required(VERSION 3.22)
set(home "${WORK_DIR}/home of a teacher")
set(root "${WORK_DIR}/root")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${home}" "${root}")

if(GUIDE STREQUAL "teacher")
  set(guide "${SOURCE_DIR}/docs/teacher.md")
  # The installed package's tree, as an install under /usr puts it.
  include("${CMAKE_CURRENT_LIST_DIR}/keepmanifest.cmake")
  run_keeping_manifest(rc out err
    COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${root}" ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix /usr)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "The staged install failed (${rc}):\n${out}\n${err}")
  endif()
elseif(GUIDE STREQUAL "admin")
  set(guide "${SOURCE_DIR}/docs/admin.md")
  find_program(dpkg_deb dpkg-deb)
  if(NOT dpkg_deb)
    message("SKIPPED: dpkg-deb is not installed, so there is no package to run the admin's guide on (make package installs it)")
    return()
  endif()
  # The package as the build names it: its name, version and architecture.
  file(GLOB DEB "${DEB_DIR}/*.deb")
  list(LENGTH DEB count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "Expected one package in ${DEB_DIR} (the package test builds it), found: ${DEB}")
  endif()
  get_filename_component(DEB_FILE "${DEB}" NAME)
else()
  message(FATAL_ERROR "GUIDE=teacher or GUIDE=admin")
endif()

# What each block starts with: the stand-in for a program's start.
set(prelude [=[
guide_start() {
  rc=0
  QT_QPA_PLATFORM=offscreen timeout 8 "$@" 2>"$GUIDE_WORK/start.err" || rc=$?
  cat "$GUIDE_WORK/start.err" >&2
  if [ "$rc" != 124 ] || grep -q "^$1: " "$GUIDE_WORK/start.err"; then
    echo "guide_test: the start of $* ended (exit $rc) or reported a problem" >&2
    return 1
  fi
}
]=])

# The blocks, each as one text; ";" and "[" "]" stay as they are, since the
# text is never taken as a list.
file(READ "${guide}" markdown)
set(blocks_count 0)
set(rest "${markdown}")
while(TRUE)
  string(FIND "${rest}" "```sh\n" start)
  if(start EQUAL -1)
    break()
  endif()
  math(EXPR start "${start} + 6")
  string(SUBSTRING "${rest}" ${start} -1 rest)
  string(FIND "${rest}" "\n```" end)
  if(end EQUAL -1)
    message(FATAL_ERROR "${guide}: a ```sh block without its end")
  endif()
  string(SUBSTRING "${rest}" 0 ${end} block)
  string(SUBSTRING "${rest}" ${end} -1 rest)
  math(EXPR blocks_count "${blocks_count} + 1")
  set(block_${blocks_count} "${block}")
endwhile()
if(blocks_count EQUAL 0)
  message(FATAL_ERROR "${guide} has no ```sh block")
endif()

# One block as it runs here (see the top of this file).
function(staged block out)
  string(REPLACE "\\\n" " " block "${block}")   # continued lines are one command
  string(REGEX REPLACE "(^|\n)sudo " "\\1" block "${block}")
  if(block MATCHES "apt-get install")
    if(NOT block MATCHES "apt-get install[^\n]* \\./build/packages/([^ \n]+\\.deb)")
      message(FATAL_ERROR "${guide} installs a package by another path than ./build/packages/${DEB_FILE}:\n${block}")
    endif()
    if(NOT CMAKE_MATCH_1 STREQUAL DEB_FILE)
      message(FATAL_ERROR "${guide} installs ${CMAKE_MATCH_1}; the build makes ${DEB_FILE}")
    endif()
    string(REGEX REPLACE "apt-get install[^\n]*\\.deb" "dpkg-deb --extract '${DEB}' '${root}'" block "${block}")
  endif()
  string(REPLACE "apt-get remove punctdrill"
                 "dpkg-deb --fsys-tarfile '${DEB}' | tar -t | while read -r f; do [ -d '${root}'/\"$f\" ] || rm -f '${root}'/\"$f\"; done"
                 block "${block}")
  string(REPLACE "apt-get autoremove" "true" block "${block}")
  string(REGEX REPLACE "(^|\n)(punctdrill|ruletest) ([^-\n][^\n]*)" "\\1guide_start \\2 \\3" block "${block}")
  string(REPLACE "/usr/" "${root}/usr/" block "${block}")
  # Nothing here may reach the machine's own packages or root's rights.
  if(block MATCHES "apt-get|apt |dpkg -|(^|[ \n;&|])sudo ")
    message(FATAL_ERROR "${guide}: a block this test cannot stage (add its stand-in here):\n${block}")
  endif()
  set(${out} "${block}" PARENT_SCOPE)
endfunction()

function(run_block index)
  staged("${block_${index}}" command)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME --unset=XDG_CACHE_HOME
                          --unset=XDG_CONFIG_HOME "HOME=${home}" "GUIDE_WORK=${WORK_DIR}"
                          "PATH=${root}/usr/bin:$ENV{PATH}"
                          "XDG_DATA_DIRS=${root}/usr/local/share:${root}/usr/share"
                          LC_ALL=C.UTF-8 sh -e -c "${prelude}${command}"
                  WORKING_DIRECTORY "${home}" TIMEOUT 300
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(block_out "${out}${err}" PARENT_SCOPE)
  set(block_rc "${rc}" PARENT_SCOPE)
  if(NOT rc EQUAL 0 AND NOT ARGV1 STREQUAL "may fail")
    message(FATAL_ERROR "${guide}, block ${index}, as written:\n${block_${index}}\n"
                        "failed (exit ${rc}); as run:\n${command}\n--- it said:\n${out}${err}")
  endif()
endfunction()

function(expect_missing path why)
  if(EXISTS "${path}")
    message(FATAL_ERROR "${path} exists: ${why}")
  endif()
endfunction()
function(expect_present path)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "${path} is missing after the guide's steps")
  endif()
endfunction()

if(GUIDE STREQUAL "teacher")
  foreach(round 1 2)
    foreach(index RANGE 1 ${blocks_count})
      run_block(${index})
    endforeach()
  endforeach()
  set(own "${home}/.local/share")
  expect_present("${own}/punctdrill/exercises/test.txt")
  expect_present("${own}/ruletest/questions.txt")
  expect_present("${root}/usr/local/share/punctdrill/QORT.hlp")
  expect_present("${home}/уроки/вариант-3/exercises/test.txt")
  expect_missing("${own}/punctdrill/punctdrill" "the repeated copy nested the folder")
  expect_missing("${own}/ruletest/ruletest" "the repeated copy nested the folder")
  expect_missing("${root}/usr/local/share/punctdrill/punctdrill" "the repeated update nested the folder")
  expect_missing("${home}/уроки/вариант-3/punctdrill-variant-2" "the repeated copy nested the folder")

  set(entry "${own}/applications/ru.bsplesson.punctdrill.variant3.desktop")
  expect_present("${entry}")
  file(READ "${entry}" text)
  if(text MATCHES "Вариант 2|Variant 2|second variant")
    message(FATAL_ERROR "The third variant's entry still names «Вариант 2»:\n${text}")
  endif()
  if(NOT text MATCHES "\nName\\[ru\\]=[^\n]*Вариант 3")
    message(FATAL_ERROR "The third variant's entry does not name «Вариант 3»:\n${text}")
  endif()
  string(FIND "${text}" "\nExec=\"${root}/usr/bin/punctdrill\" \"${home}/уроки/вариант-3\"\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The third variant's entry does not start the variant:\n${text}")
  endif()
  # Neither program stores anything: a start of each leaves the home as the
  # guide made it.
  set(start_both "guide_start punctdrill \"$HOME/уроки/вариант-3\"\nguide_start ruletest \"$HOME/.local/share/ruletest\"\n")
  set(block_0 "${start_both}")
  run_block(0)
  foreach(kept .cache/punctdrill .cache/ruletest .config/punctdrill .config/ruletest .local/state/punctdrill
               .local/state/ruletest)
    expect_missing("${home}/${kept}" "a program stored a file of its own")
  endforeach()
  file(GLOB own_entries RELATIVE "${own}" "${own}/*")
  list(SORT own_entries)
  if(NOT own_entries STREQUAL "applications;punctdrill;ruletest")
    message(FATAL_ERROR "~/.local/share holds more than the guide put there: ${own_entries}")
  endif()

  find_program(validator desktop-file-validate)
  if(validator)
    execute_process(COMMAND ${validator} "${entry}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
      message(FATAL_ERROR "desktop-file-validate on the third variant's entry:\n${out}${err}")
    endif()
  endif()
  return()
endif()

# --- The admin's guide on the package -------------------------------------------
# Blocks in order: the install, the check of the installed lessons, the removal.
if(NOT blocks_count EQUAL 3)
  message(FATAL_ERROR "${guide}: expected three ```sh blocks (install, check, remove), found ${blocks_count}")
endif()
run_block(1)
expect_present("${root}/usr/bin/punctdrill")
run_block(2)
string(REGEX MATCHALL "урок в порядке: [^\n]+" sound "${block_out}")
list(LENGTH sound sound_count)
if(sound_count LESS 3)
  message(FATAL_ERROR "The admin's check named fewer than three sound lessons:\n${block_out}")
endif()
# A lesson of the class with a picture gone: the check says so and fails.
file(COPY "${root}/usr/share/punctdrill/" DESTINATION "${root}/usr/local/share/punctdrill")
file(REMOVE "${root}/usr/local/share/punctdrill/img/im0.bmp")
run_block(2 "may fail")
if(block_rc EQUAL 0 OR NOT block_out MATCHES "/usr/local/share/punctdrill/img/im0\\.bmp: нет картинки")
  message(FATAL_ERROR "The admin's check on a class lesson without img/im0.bmp (exit ${block_rc}):\n${block_out}")
endif()
file(REMOVE_RECURSE "${root}/usr/local")
run_block(3)
file(GLOB_RECURSE left "${root}/*")
if(left)
  message(FATAL_ERROR "The removal left files of the package: ${left}")
endif()
