# SPDX-License-Identifier: GPL-3.0-or-later
# The installed programs work wherever they are put:
#   1. cmake --install --prefix "<work>/pre fix": every file in place, the
#      desktop entries name that prefix, and bin/punctdrill started from
#      another folder finds its data (no report on standard error) while the
#      same start without a picture does report it;
#   2. DESTDIR="<work>/dest dir" cmake --install, twice: the files land under
#      DESTDIR, the entries name the prefix alone, the staged tree starts all
#      the same (it was moved, in effect), and uninstalling it leaves no file
#      and no folder behind but the two that were there before.
# The first install stays for the validator tests.
cmake_minimum_required(VERSION 3.22)
set(prefix "${WORK_DIR}/pre fix")
set(destdir "${WORK_DIR}/dest dir")
set(manifest "${BUILD_DIR}/install_manifest.txt")
set(kept_manifest "${WORK_DIR}/user_install_manifest.txt")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/elsewhere")

# The user's own manifest (from make install) comes back whatever happens.
if(EXISTS "${manifest}")
  file(RENAME "${manifest}" "${kept_manifest}")
endif()
macro(restore_manifest)
  file(REMOVE "${manifest}")
  if(EXISTS "${kept_manifest}")
    file(RENAME "${kept_manifest}" "${manifest}")
  endif()
endmacro()
macro(fail)
  restore_manifest()
  message(FATAL_ERROR ${ARGN})
endmacro()

function(run_install)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    fail("Install failed (${rc}):\n${out}\n${err}")
  endif()
endfunction()

# Everything a full install holds under <root> (the prefix as files see it).
function(check_layout root)
  set(expected
    ${BINDIR}/punctdrill
    ${BINDIR}/ruletest
    ${DRILL_EXEC_DIR}/punctdrill
    ${DRILL_DATA_DIR}/exercises/test.txt
    ${DRILL_DATA_DIR}/exercises/training.txt
    ${DRILL_DATA_DIR}/exercises/control.txt
    ${RULETEST_DATA_DIR}/questions.txt
    ${DATADIR}/applications/${PUNCTDRILL_VARIANT2_ID}.desktop
    ${DOC_DIR}/copyright
    ${DOC_DIR}/changelog.gz)
  foreach(program punctdrill ruletest)
    list(APPEND expected ${MANDIR}/man1/${program}.1.gz ${MANDIR}/ru/man1/${program}.1.gz)
  endforeach()
  if(RULETEST_VARIANT2)
    list(APPEND expected ${RULETEST_VARIANT2_DIR}/questions.txt
                         ${DATADIR}/applications/${RULETEST_VARIANT2_ID}.desktop)
  endif()
  foreach(id ${PUNCTDRILL_ID} ${RULETEST_ID})
    list(APPEND expected
      ${DATADIR}/applications/${id}.desktop
      ${DATADIR}/metainfo/${id}.metainfo.xml
      ${DATADIR}/icons/hicolor/scalable/apps/${id}.svg)
    foreach(size 16 22 32 48 64 128 256)
      list(APPEND expected ${DATADIR}/icons/hicolor/${size}x${size}/apps/${id}.png)
    endforeach()
  endforeach()
  # punctdrill's data: all that its run folder in the build holds but the program.
  file(GLOB_RECURSE data RELATIVE "${RUN_DIR}/punctdrill" "${RUN_DIR}/punctdrill/*")
  list(REMOVE_ITEM data punctdrill)
  if(NOT "img/im0.bmp" IN_LIST data OR NOT "QORT.hlp" IN_LIST data)
    fail("The run folder ${RUN_DIR}/punctdrill lacks its data; build first")
  endif()
  foreach(file IN LISTS data)
    list(APPEND expected ${DRILL_DATA_DIR}/${file})
  endforeach()

  foreach(file IN LISTS expected)
    if(NOT EXISTS "${root}/${file}")
      fail("Not installed: ${root}/${file}")
    endif()
  endforeach()
  # No data in an architecture-dependent folder.
  file(GLOB_RECURSE in_lib "${root}/lib/*")
  if(in_lib)
    fail("Files under lib/: ${in_lib}")
  endif()
endfunction()

# The entries start the command of <prefix>, quoted.
function(check_entries root prefix)
  foreach(pair "${PUNCTDRILL_ID}|punctdrill" "${RULETEST_ID}|ruletest")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 id)
    list(GET pair 1 program)
    file(STRINGS "${root}/${DATADIR}/applications/${id}.desktop" exec REGEX "^Exec=")
    if(NOT exec STREQUAL "Exec=\"${prefix}/${BINDIR}/${program}\"")
      fail("${id}.desktop: ${exec}, expected Exec=\"${prefix}/${BINDIR}/${program}\"")
    endif()
  endforeach()
  # «Вариант 2»: the same command, with the variant's lesson folder.
  set(variants "${PUNCTDRILL_VARIANT2_ID}|punctdrill|${DRILL_VARIANT2_DIR}")
  if(RULETEST_VARIANT2)
    list(APPEND variants "${RULETEST_VARIANT2_ID}|ruletest|${RULETEST_VARIANT2_DIR}")
  endif()
  foreach(variant IN LISTS variants)
    string(REPLACE "|" ";" variant "${variant}")
    list(GET variant 0 id)
    list(GET variant 1 program)
    list(GET variant 2 folder)
    set(expected "Exec=\"${prefix}/${BINDIR}/${program}\" \"${prefix}/${folder}\"")
    file(STRINGS "${root}/${DATADIR}/applications/${id}.desktop" exec REGEX "^Exec=")
    if(NOT exec STREQUAL expected)
      fail("${id}.desktop: ${exec}, expected ${expected}")
    endif()
  endforeach()
endfunction()

# Starts <command> from another folder for <seconds> and ends it; sets
# <stderr_var> to what it wrote there. A program that ends by itself fails.
function(start_for seconds command stderr_var)
  execute_process(COMMAND "${command}"
                  WORKING_DIRECTORY "${WORK_DIR}/elsewhere"
                  TIMEOUT ${seconds}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc MATCHES "timeout")
    fail("${command} ended by itself (${rc}):\n${out}\n${err}")
  endif()
  set(${stderr_var} "${err}" PARENT_SCOPE)
endfunction()

# Long enough for the start-up reports, which come once the window is drawn;
# the run without a picture proves that they come within it.
set(run_seconds 2)

function(check_punctdrill_starts root)
  start_for(${run_seconds} "${root}/${BINDIR}/punctdrill" err)
  if(err MATCHES "punctdrill: ")
    fail("punctdrill installed under ${root} reported an error:\n${err}")
  endif()
endfunction()

# --- 1. Prefix with a space ------------------------------------------------
run_install(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}")
check_layout("${prefix}")
check_entries("${prefix}" "${prefix}")
check_punctdrill_starts("${prefix}")

set(picture "${prefix}/${DRILL_DATA_DIR}/img/im0.bmp")
file(RENAME "${picture}" "${picture}.away")
start_for(${run_seconds} "${prefix}/${BINDIR}/punctdrill" err)
file(RENAME "${picture}.away" "${picture}")
if(NOT err MATCHES "punctdrill: Некоторые файлы урока не читаются" OR NOT err MATCHES "img/im0\\.bmp: нет картинки")
  fail("A missing img/im0.bmp was not reported on standard error:\n${err}")
endif()

start_for(1 "${prefix}/${BINDIR}/ruletest" err)

# --- 2. DESTDIR, twice, then uninstall --------------------------------------
# Two folders exist before, empty: uninstalling must keep them and remove
# every folder the installs created, the second install's included (it found
# them in place).
set(staged "${destdir}${DEFAULT_PREFIX}")
set(existing "${staged}/${BINDIR}" "${staged}/${MANDIR}/man1")
file(MAKE_DIRECTORY ${existing})
foreach(round 1 2)
  run_install(${CMAKE_COMMAND} -E env "DESTDIR=${destdir}" ${CMAKE_COMMAND} --install "${BUILD_DIR}")
endforeach()
check_layout("${staged}")
check_entries("${staged}" "${DEFAULT_PREFIX}")
check_punctdrill_starts("${staged}")

execute_process(COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${destdir}"
                        ${CMAKE_COMMAND} -DMANIFEST=${manifest}
                        "-DOWN_DIRS=${DRILL_EXEC_DIR}|${DRILL_DATA_DIR}|${DRILL_VARIANT2_DIR}|${RULETEST_DATA_DIR}|${RULETEST_VARIANT2_DIR}|${DOC_DIR}"
                        -P "${UNINSTALL_SCRIPT}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("Uninstall failed (${rc}):\n${out}\n${err}")
endif()
file(GLOB_RECURSE left "${destdir}/*")
if(left)
  fail("Left after uninstall: ${left}")
endif()
# What is left is the folders that were there before and those above them.
set(expected_dirs)
foreach(dir IN LISTS existing)
  while(NOT dir STREQUAL destdir)
    list(APPEND expected_dirs "${dir}")
    get_filename_component(dir "${dir}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES expected_dirs)
list(SORT expected_dirs)
file(GLOB_RECURSE left_dirs LIST_DIRECTORIES true "${destdir}/*")
list(SORT left_dirs)
if(NOT left_dirs STREQUAL expected_dirs)
  list(JOIN left_dirs "\n  " left_dirs)
  list(JOIN expected_dirs "\n  " expected_dirs)
  fail("Folders after uninstall:\n  ${left_dirs}\nexpected only those there before:\n  ${expected_dirs}")
endif()

restore_manifest()
