# Writes the CTest file that registers one test per GoogleTest suite of a test
# program: the program run with --gtest_filter=<suite>.*, named after the
# suite. lh_test (Lanternhop.cmake) runs it after each link of the program:
#
#   cmake -DPROGRAM=<program> -DOUTPUT=<file> -DWORKING_DIRECTORY=<dir>
#         -DTIMEOUT=<seconds> -DENVIRONMENT=<NAME=value>[,<NAME=value>...]
#         [-DLONG_SUITES=<suite>[,<suite>...] -DLONG_TIMEOUT=<seconds>]
#         [-DSUITE_PROCESSES=<regex>=<n>[,<regex>=<n>...]] -P lh_suite_tests.cmake
#
# A suite named in LONG_SUITES (the program's LH_LONG_SUITES property) waits
# on something outside the program, such as a window played at its own
# pace, or plays a long recorded run, and gets LONG_TIMEOUT instead: on a
# busy machine it runs far slower than the processor time it needs.
#
# A suite whose name matches a regular expression of SUITE_PROCESSES (the
# program's LH_SUITE_PROCESSES property) runs that many processes busy at
# once, such as a recorded run's playbacks side by side: CTest counts it as
# that many of its parallel slots (PROCESSORS), so that the tests it starts
# beside it keep to the machine's cores and memory.
#
# A suite runs in one process, so the program's start-up and, under the
# sanitizers, the leak checker's exit scan are paid once per suite rather
# than once per test.

# The variables are given apart by commas: a semicolon would split the
# argument on its way here.
string(REPLACE "," ";" environment "${ENVIRONMENT}")
string(REPLACE "," ";" long_suites "${LONG_SUITES}")
string(REPLACE "," ";" suite_processes "${SUITE_PROCESSES}")

execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIRECTORY}" TIMEOUT 60
  RESULT_VARIABLE result OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()

# The listing names each suite on a line of its own, "Suite." (a typed suite
# "Suite/0.  # TypeParam = int", an instantiated parameterised one
# "Prefix/Suite."), followed by its tests, indented. The suite lines hold no
# semicolon; the tests' parameter comments may, and would split the list.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.(  #.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    set(limit ${TIMEOUT})
    list(FIND long_suites "${suite}" long_at)
    if(NOT long_at EQUAL -1)
      set(limit ${LONG_TIMEOUT})
    endif()
    set(processes 1)
    foreach(entry IN LISTS suite_processes)
      if(entry MATCHES "^(.+)=([0-9]+)$")
        set(count "${CMAKE_MATCH_2}")
        if(suite MATCHES "${CMAKE_MATCH_1}")
          set(processes ${count})
          break()
        endif()
      else()
        message(FATAL_ERROR "SUITE_PROCESSES entry \"${entry}\" is not <regex>=<count>")
      endif()
    endforeach()
    # A program that ends itself in the middle of a suite with exit code 0
    # (a game's crash handler does) must not pass: GoogleTest makes the file
    # named by TEST_PREMATURE_EXIT_FILE when it starts and removes it when it
    # finishes, so a file left behind fails the test.
    string(REPLACE "/" "_" marker_name "${suite}")
    # In a folder of their own: tests compare what their working folder holds.
    set(marker "${WORKING_DIRECTORY}/unfinished_suites/${marker_name}")
    string(APPEND content
      "add_test([=[${suite}]=] /bin/sh -c [=[rm -f \"$TEST_PREMATURE_EXIT_FILE\"; \"$0\" \"$@\" || exit $?; "
      "if [ -e \"$TEST_PREMATURE_EXIT_FILE\" ]; then echo \"the program ended before its tests finished\"; exit 1; fi]=]"
      " [==[${PROGRAM}]==] [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${suite}]=] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]"
      " TIMEOUT ${limit} PROCESSORS ${processes} ENVIRONMENT [==[${environment};TEST_PREMATURE_EXIT_FILE=${marker}]==])\n")
  endif()
endforeach()
file(MAKE_DIRECTORY "${WORKING_DIRECTORY}/unfinished_suites")
file(WRITE "${OUTPUT}" "${content}")
