# SPDX-License-Identifier: GPL-3.0-or-later
# A teacher's lesson on an installed prefix (the one the install test leaves),
# with no build involved. Two parts:
#   PART=files    the lesson files are installed as their sources are, and
#                 bin/punctdrill hands a lesson folder named relative to where
#                 it was started on as an absolute path (a stand-in program
#                 shows what it gets);
#   PART=search   the programs find and check the teacher's lesson:
#                 share/punctdrill copied into $XDG_DATA_HOME with a sentence
#                 and its key changed passes --check-lesson and is the lesson a
#                 start uses, before an admin's in $XDG_DATA_DIRS and before the
#                 installed one; a broken copy is named by file and line; the
#                 same for ruletest; «Вариант 2» is a complete lesson (of
#                 both programs, when the rule test's ships), and a third
#                 variant copied into a folder of the teacher's opens.
# Which lesson a start uses is read from the line each program writes to a
# terminal, so the starts run under script(1), on a terminal of their own.
#   cmake -DPART=files|search -DPREFIX=<installed prefix> -DWORK_DIR=<dir>
#         -DSOURCE_DIR=<sources> -DBINDIR=.. -DDRILL_EXEC_DIR=.. -DDRILL_DATA_DIR=..
#         -DDRILL_VARIANT2_DIR=.. -DRULETEST_DATA_DIR=.. -DRULETEST_VARIANT2=ON|OFF
#         -DRULETEST_VARIANT2_DIR=.. -P lesson_test.cmake
cmake_minimum_required(VERSION 3.22)
set(elsewhere "${WORK_DIR}/else where")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${elsewhere}")
if(NOT EXISTS "${PREFIX}/${BINDIR}/punctdrill")
  message(FATAL_ERROR "Nothing installed at ${PREFIX}: the install test leaves it there")
endif()
set(drill "${PREFIX}/${BINDIR}/punctdrill")
set(ruletest "${PREFIX}/${BINDIR}/ruletest")

function(expect_same_file installed source)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${installed}" "${source}"
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${installed} is not ${source} as it is")
  endif()
endfunction()

# The lines of <file> as a CMake list, and back. The characters that lists
# would take as their own syntax (";", "[" and "]", which lesson lines are
# full of) stand as control characters in between, which no lesson holds.
string(ASCII 1 semicolon)
string(ASCII 2 open)
string(ASCII 3 close)
function(read_lines file out)
  file(READ "${file}" text)
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REPLACE "[" "${open}" text "${text}")
  string(REPLACE "]" "${close}" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()
function(write_lines file lines)
  list(JOIN lines "\n" text)
  string(REPLACE "${semicolon}" ";" text "${text}")
  string(REPLACE "${open}" "[" text "${text}")
  string(REPLACE "${close}" "]" text "${text}")
  file(WRITE "${file}" "${text}\n")
endfunction()
# Puts <text> in place of line <index> (from 0) of the list <lines>.
macro(replace_line lines index text)
  list(REMOVE_AT ${lines} ${index})
  list(INSERT ${lines} ${index} "${text}")
endmacro()

if(PART STREQUAL "files")
  # --- The lesson files, as the teacher will find them ------------------------
  foreach(name test training control)
    expect_same_file("${PREFIX}/${DRILL_DATA_DIR}/exercises/${name}.txt"
                     "${SOURCE_DIR}/punctdrill/content/exercises/${name}.txt")
  endforeach()
  expect_same_file("${PREFIX}/${RULETEST_DATA_DIR}/questions.txt"
                   "${SOURCE_DIR}/ruletest/content/questions.txt")
  if(RULETEST_VARIANT2)
    expect_same_file("${PREFIX}/${RULETEST_VARIANT2_DIR}/questions.txt"
                     "${SOURCE_DIR}/ruletest/content/variant2/questions.txt")
  endif()

  # --- The start command and a folder named from where it was started ----------
  if(IS_ABSOLUTE "${BINDIR}" OR IS_ABSOLUTE "${DRILL_EXEC_DIR}" OR IS_ABSOLUTE "${DRILL_DATA_DIR}")
    message("The start command names fixed folders; its stand-in tree is left out")
    return()
  endif()
  set(fake "${WORK_DIR}/stand in")
  file(COPY "${drill}" DESTINATION "${fake}/${BINDIR}")
  file(MAKE_DIRECTORY "${fake}/${DRILL_DATA_DIR}")
  file(WRITE "${WORK_DIR}/program.sh"
       "#!/bin/sh\npwd -P\nfor arg do printf 'arg:%s\\n' \"$arg\"; done\nexit 3\n")
  file(COPY "${WORK_DIR}/program.sh" DESTINATION "${fake}/${DRILL_EXEC_DIR}"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  file(RENAME "${fake}/${DRILL_EXEC_DIR}/program.sh" "${fake}/${DRILL_EXEC_DIR}/punctdrill")
  execute_process(COMMAND "${fake}/${BINDIR}/punctdrill" "уроки/вариант 3" --check-lesson . /opt/урок
                          --check-lesson=тест --check-lesson -x -h -platform offscreen уроки -- -y
                  WORKING_DIRECTORY "${elsewhere}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(REAL_PATH "${fake}/${DRILL_DATA_DIR}" data_dir)
  file(REAL_PATH "${elsewhere}" here)
  string(CONCAT expected "${data_dir}\narg:${here}/уроки/вариант 3\narg:--check-lesson\narg:${here}/.\narg:/opt/урок\n"
         "arg:--check-lesson=${here}/тест\narg:--check-lesson\narg:${here}/-x\narg:-h\narg:-platform\narg:offscreen\n"
         "arg:${here}/уроки\narg:--\narg:${here}/-y\n")
  if(NOT rc EQUAL 3 OR NOT out STREQUAL expected)
    message(FATAL_ERROR "bin/punctdrill handed on (exit ${rc}):\n${out}${err}\nexpected (exit 3):\n${expected}")
  endif()
  return()
endif()

if(NOT PART STREQUAL "search")
  message(FATAL_ERROR "PART=files or PART=search")
endif()

# --- Starting the installed programs -------------------------------------------
find_program(script_path script)
find_program(pgrep_path pgrep)
if(NOT script_path OR NOT pgrep_path)
  message(FATAL_ERROR "script (bsdutils) and pgrep (procps) are needed")
endif()

# Runs <command> [args] from ${elsewhere} with the data folders <home> and
# <dirs>; sets <prefix>_rc, _out and _err. A case that wants no lesson found
# names a folder that does not exist: an empty $XDG_DATA_DIRS would stand for
# /usr/local/share:/usr/share, where this machine may have a lesson.
function(run prefix home dirs)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "XDG_DATA_HOME=${home}" "XDG_DATA_DIRS=${dirs}" ${ARGN}
                  WORKING_DIRECTORY "${elsewhere}" TIMEOUT 300
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${prefix}_rc "${rc}" PARENT_SCOPE)
  set(${prefix}_out "${out}" PARENT_SCOPE)
  set(${prefix}_err "${err}" PARENT_SCOPE)
endfunction()

function(expect_sound_lesson program folder)
  run(check "${WORK_DIR}/no data" "${WORK_DIR}/no data" "${program}" --check-lesson "${folder}")
  if(NOT check_rc EQUAL 0 OR NOT check_err STREQUAL "")
    message(FATAL_ERROR "${program} --check-lesson ${folder}: exit ${check_rc}\n${check_out}${check_err}")
  endif()
endfunction()

# A broken lesson: --check-lesson ends with 1 and names <file>:<line>.
function(expect_broken_lesson program folder file line)
  run(check "${WORK_DIR}/no data" "${WORK_DIR}/no data" "${program}" --check-lesson "${folder}")
  if(NOT check_rc EQUAL 1 OR NOT check_err MATCHES "${file}:${line}: ")
    message(FATAL_ERROR "${program} --check-lesson on a lesson broken at ${file}:${line}: "
                        "exit ${check_rc}\n${check_out}${check_err}")
  endif()
endfunction()

# Starts <command> [args] on a terminal and ends it once what it wrote matches
# <pattern> (start_on_terminal.sh waits as long as a busy machine needs); sets
# <prefix>_rc (124 when it was still running) and <prefix>_said, all it wrote.
function(start_on_terminal prefix home dirs pattern)
  set(words "")
  foreach(word IN ITEMS ${ARGN})
    string(REPLACE "'" "'\\''" word "${word}")
    string(APPEND words " '${word}'")
  endforeach()
  run(start "${home}" "${dirs}" sh "${CMAKE_CURRENT_LIST_DIR}/start_on_terminal.sh" "${pattern}" "exec${words}")
  set(${prefix}_rc "${start_rc}" PARENT_SCOPE)
  set(${prefix}_said "${start_out}${start_err}" PARENT_SCOPE)
endfunction()

# A start of <program> [args] with the data folders <home> and <dirs> opens
# the lesson in <expected>.
function(expect_lesson expected home dirs program)
  get_filename_component(name "${program}" NAME)
  start_on_terminal(run "${home}" "${dirs}" "${name}: урок: " "${program}" ${ARGN})
  if(NOT run_said MATCHES "${name}: урок: ([^\r\n]+)")
    message(FATAL_ERROR "${name} ${ARGN} (XDG_DATA_HOME=${home}, XDG_DATA_DIRS=${dirs}) did not say "
                        "which lesson it opened (exit ${run_rc}):\n${run_said}")
  endif()
  file(REAL_PATH "${CMAKE_MATCH_1}" opened)
  file(REAL_PATH "${expected}" expected)
  if(NOT opened STREQUAL expected)
    message(FATAL_ERROR "${name} ${ARGN} (XDG_DATA_HOME=${home}, XDG_DATA_DIRS=${dirs}) opened "
                        "${opened}, expected ${expected}:\n${run_said}")
  endif()
  if(NOT run_rc EQUAL 124)
    message(FATAL_ERROR "${name} ${ARGN} ended by itself (exit ${run_rc}):\n${run_said}")
  endif()
endfunction()

set(home "${WORK_DIR}/home data")
set(admin "${WORK_DIR}/local share")
set(none "${WORK_DIR}/no data")
set(system_dirs "${admin}:${PREFIX}/share")

# --- punctdrill: the teacher's copy with a sentence and its key changed ------
file(COPY "${PREFIX}/${DRILL_DATA_DIR}/" DESTINATION "${home}/punctdrill")
file(COPY "${PREFIX}/${DRILL_DATA_DIR}/" DESTINATION "${admin}/punctdrill")
set(test_file "${home}/punctdrill/exercises/test.txt")
read_lines("${test_file}" lines)
# The first text line with one blank becomes a sentence of the teacher's, with
# another sign than the one it had.
list(LENGTH lines count)
set(changed 0)
foreach(index RANGE ${count})
  if(index EQUAL count)
    message(FATAL_ERROR "${test_file} has no text line with a single blank to change")
  endif()
  list(GET lines ${index} line)
  if(line MATCHES "^[^# \t][^${open}]*${open}(.)${close}[^${open}]*$")
    if(CMAKE_MATCH_1 STREQUAL "-")
      set(sign ":")
    else()
      set(sign "-")
    endif()
    replace_line(lines ${index} "Ветер стих ${open}${sign}${close} над рекой поднялся туман.")
    set(changed_index ${index})
    math(EXPR changed "${index} + 1")
    break()
  endif()
endforeach()
write_lines("${test_file}" "${lines}")
expect_sound_lesson("${drill}" "${home}/punctdrill")

# Found first, then the admin's lesson, then the installed one.
expect_lesson("${home}/punctdrill" "${home}" "${system_dirs}" "${drill}")
expect_lesson("${admin}/punctdrill" "${none}" "${system_dirs}" "${drill}")
expect_lesson("${PREFIX}/${DRILL_DATA_DIR}" "${none}" "${none}" "${drill}")

# The same copy with its changed blank left without a sign: the check and a
# start both name the file and the line; the start ends without a window
# (the report box may still wait for its OK when no one is there to press it).
replace_line(lines ${changed_index} "Ветер стих ${open}${close} над рекой поднялся туман.")
write_lines("${test_file}" "${lines}")
expect_broken_lesson("${drill}" "${home}/punctdrill" "exercises/test.txt" ${changed})
start_on_terminal(run "${home}" "${system_dirs}" "exercises/test.txt:${changed}: " "${drill}")
if(NOT run_said MATCHES "exercises/test.txt:${changed}: "
   OR NOT run_rc MATCHES "^(1|124)$")
  message(FATAL_ERROR "A start with a broken test.txt at line ${changed} said (exit ${run_rc}):\n${run_said}")
endif()

# --- ruletest: the same with a question and its key --------------------------
file(COPY "${PREFIX}/${RULETEST_DATA_DIR}/" DESTINATION "${home}/ruletest")
file(COPY "${PREFIX}/${RULETEST_DATA_DIR}/" DESTINATION "${admin}/ruletest")
set(questions "${home}/ruletest/questions.txt")
read_lines("${questions}" lines)
# The first question gets new words, and its first wrong option becomes right.
list(LENGTH lines count)
set(question -1)
set(option -1)
foreach(index RANGE ${count})
  if(index EQUAL count)
    break()
  endif()
  list(GET lines ${index} line)
  if(line MATCHES "^[^# \t]")
    if(question GREATER -1)
      break()
    endif()
    set(question ${index})
  elseif(question GREATER -1 AND line MATCHES "^([ \t]+)-(.*)$")
    replace_line(lines ${index} "${CMAKE_MATCH_1}+${CMAKE_MATCH_2}")
    set(option ${index})
    break()
  endif()
endforeach()
if(option EQUAL -1)
  message(FATAL_ERROR "The first question of ${questions} has no wrong option to make right")
endif()
replace_line(lines ${question} "1. Какой знак ставится между частями БСП, если вторая часть поясняет первую?")
write_lines("${questions}" "${lines}")
expect_sound_lesson("${ruletest}" "${home}/ruletest")

expect_lesson("${home}/ruletest" "${home}" "${system_dirs}" "${ruletest}")
expect_lesson("${admin}/ruletest" "${none}" "${system_dirs}" "${ruletest}")
# Found from the program's own place: bin/../share/ruletest.
expect_lesson("${PREFIX}/${RULETEST_DATA_DIR}" "${none}" "${none}" "${ruletest}")

# An option before the first question.
list(INSERT lines ${question} "  + вариант без вопроса")
write_lines("${questions}" "${lines}")
math(EXPR line_no "${question} + 1")
expect_broken_lesson("${ruletest}" "${home}/ruletest" "questions.txt" ${line_no})
start_on_terminal(run "${home}" "${system_dirs}" "questions.txt:${line_no}: " "${ruletest}")
if(NOT run_said MATCHES "questions.txt:${line_no}: " OR NOT run_rc MATCHES "^(1|124)$")
  message(FATAL_ERROR "A start with a broken questions.txt at line ${line_no} said (exit ${run_rc}):\n${run_said}")
endif()

# --- «Вариант 2» and a third variant of the teacher's ---------------------------
set(variant "${PREFIX}/${DRILL_VARIANT2_DIR}")
foreach(file exercises/test.txt exercises/training.txt exercises/control.txt
             text/k1.txt img/im0.bmp QORT.hlp)
  if(NOT EXISTS "${variant}/${file}")
    message(FATAL_ERROR "«Вариант 2» lacks ${file}: ${variant}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                        "${variant}/exercises/test.txt" "${PREFIX}/${DRILL_DATA_DIR}/exercises/test.txt"
                RESULT_VARIABLE differ)
if(NOT differ)
  message(FATAL_ERROR "«Вариант 2» has the same test as the main lesson")
endif()
expect_sound_lesson("${drill}" "${variant}")
expect_lesson("${variant}" "${home}" "${system_dirs}" "${drill}" "${variant}")

if(RULETEST_VARIANT2)
  set(test_variant "${PREFIX}/${RULETEST_VARIANT2_DIR}")
  expect_sound_lesson("${ruletest}" "${test_variant}")
  expect_lesson("${test_variant}" "${home}" "${system_dirs}" "${ruletest}" "${test_variant}")
endif()

# As the teacher's guide tells: copy a variant, check it and start it, both by a path
# relative to the teacher's folder.
file(COPY "${variant}/" DESTINATION "${elsewhere}/уроки/вариант-3")
expect_sound_lesson("${drill}" "уроки/вариант-3")
expect_lesson("${elsewhere}/уроки/вариант-3" "${home}" "${system_dirs}" "${drill}" "уроки/вариант-3")
