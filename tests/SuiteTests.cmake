# Writes the ctest file for the test program, run after each link of it:
#   cmake -DPROGRAM=primer_tests -DSOURCES=FILE -DWORKDIR=DIR -DOUT=FILE -P SuiteTests.cmake
# A suite of plain tests is one ctest test, one process for all its cases (under the
# sanitizers a start alone costs some 0.08 s, and there are hundreds of cases); gtest's own
# output names a case that fails. One test a case for the rest: the cases of a table
# (parameterised: long ones among them, so spread over the cores) and the suites of a file
# that may skip a case (SOURCES lists the test files), so that ctest reports that case as
# skipped instead of a suite as passed.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${PROGRAM} --gtest_list_tests WORKING_DIRECTORY ${WORKDIR}
                TIMEOUT 60 OUTPUT_VARIABLE listing RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${code}):\n${listing}")
endif()

set(skipping)
file(STRINGS ${SOURCES} sources)
foreach(source IN LISTS sources)
  file(READ ${source} text)
  if(text MATCHES "GTEST_SKIP")
    string(REGEX MATCHALL "TEST(_F)?\\([A-Za-z0-9_]+," heads "${text}")
    foreach(head IN LISTS heads)
      string(REGEX REPLACE "TEST(_F)?\\(([A-Za-z0-9_]+)," "\\2" suite "${head}")
      list(APPEND skipping ${suite})
    endforeach()
  endif()
endforeach()

set(script "")
set(suite "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.( *#.*)?$")
    set(suite ${CMAKE_MATCH_1})
    set(oneACase OFF)
    if(suite MATCHES "/" OR suite IN_LIST skipping)
      set(oneACase ON)
    else()
      string(APPEND script "add_test([=[${suite}]=] [==[${PROGRAM}]==] "
                           "[==[--gtest_filter=${suite}.*]==])\n"
                           "set_tests_properties([=[${suite}]=] PROPERTIES "
                           "WORKING_DIRECTORY [==[${WORKDIR}]==])\n")
    endif()
  elseif(line MATCHES "^  ([A-Za-z0-9_/]+)" AND oneACase)
    set(name ${suite}.${CMAKE_MATCH_1})
    string(APPEND script "add_test([=[${name}]=] [==[${PROGRAM}]==] "
                         "[==[--gtest_filter=${name}]==] --gtest_also_run_disabled_tests)\n"
                         "set_tests_properties([=[${name}]=] PROPERTIES "
                         "WORKING_DIRECTORY [==[${WORKDIR}]==] "
                         "SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\n")
  endif()
endforeach()
file(WRITE ${OUT} "${script}")
