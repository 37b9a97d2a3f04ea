# SPDX-License-Identifier: GPL-3.0-or-later
# Names the tests that a CTest run skipped, each with the reason it gave (its
# lines that start with "SKIPPED:", else CTest's own), from the run's JUnit
# report. With CI set to true a skipped test is an error.
#   cmake -DREPORT=<report.xml> [-DCI=true] -P skipped.cmake
cmake_minimum_required(VERSION 3.22)
if(NOT EXISTS "${REPORT}")
  message(FATAL_ERROR "CTest wrote no report (${REPORT}): which tests ran is not known")
endif()
file(READ "${REPORT}" xml)
string(REGEX MATCH "tests=\"([0-9]+)\"" _ "${xml}")
set(total "${CMAKE_MATCH_1}")

set(lines "")
set(count 0)
string(ASCII 1 semicolon)
string(FIND "${xml}" "<testcase " start)
while(NOT start EQUAL -1)
  string(SUBSTRING "${xml}" ${start} -1 xml)
  string(FIND "${xml}" "</testcase>" end)
  string(SUBSTRING "${xml}" 0 ${end} case)
  string(SUBSTRING "${xml}" ${end} -1 xml)
  # CTest also files a test it could not start under <skipped>; it counts that
  # one as failed already.
  if(case MATCHES "<skipped message=\"(SKIP_[^\"]*)\"")
    set(why "${CMAKE_MATCH_1}")
    string(REGEX MATCH "name=\"([^\"]*)\"" _ "${case}")
    set(name "${CMAKE_MATCH_1}")
    # A ";" in what the test said would split the list of its lines.
    string(REPLACE ";" "${semicolon}" case "${case}")
    string(REGEX MATCHALL "SKIPPED:[^\n<]*" said "${case}")
    if(said)
      list(JOIN said "\n    " why)
      string(REPLACE "${semicolon}" ";" why "${why}")
      foreach(entity "&lt;=<" "&gt;=>" "&quot;=\"" "&apos;='" "&amp;=&")
        string(REGEX REPLACE "=.*" "" from "${entity}")
        string(REGEX REPLACE "^[^=]*=" "" to "${entity}")
        string(REPLACE "${from}" "${to}" why "${why}")
      endforeach()
    endif()
    math(EXPR count "${count} + 1")
    string(APPEND lines "\n  ${name}: ${why}")
  endif()
  string(FIND "${xml}" "<testcase " start)
endwhile()

if(count EQUAL 0)
  return()
endif()
message("${count} of ${total} tests skipped:${lines}")
if(CI STREQUAL "true")
  message(FATAL_ERROR "Under CI=true a skipped test fails the run: install what it needs.")
endif()
message("They did not run here: install what each needs to run them.")
