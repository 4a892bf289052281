# Writes OUTPUT_FILE: one add_test per suite that TEST_EXECUTABLE --gtest_list_tests names.
# Run by velmora_add_test_suites after each build of the executable.
execute_process(COMMAND ${TEST_EXECUTABLE} --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${status}):\n${errors}${listing}")
endif()
# Suite lines start at the first column ("Suite." or "Prefix/Suite.", maybe with a "# TypeParam" note);
# case lines are indented.
string(REGEX MATCHALL "(^|\n)[^ \n][^\n]*" lines "${listing}")
set(script "# Written by list_test_suites.cmake from ${TEST_EXECUTABLE} --gtest_list_tests\n")
set(count 0)
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(NOT line MATCHES "^([^ ]+)\\.")
    continue()
  endif()
  set(suite "${CMAKE_MATCH_1}")
  string(APPEND script
    "add_test([==[${suite}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==] --gtest_color=no)\n"
    "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==] "
    "TIMEOUT ${TEST_TIMEOUT})\n")
  math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists no test suites:\n${listing}")
endif()
file(WRITE ${OUTPUT_FILE} "${script}")
