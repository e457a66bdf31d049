# Run after a test executable is built: lists its GoogleTest suites and writes CTEST_FILE, one CTest
# test for each suite that runs all its cases in one process (--gtest_filter=SUITE.*).
#   cmake -D TEST_EXECUTABLE=... -D TEST_PREFIX=... -D TEST_TIMEOUT=... -D CASE_COST=... \
#         -D CTEST_FILE=... -P suites.cmake
# Under the sanitizers a process takes about a tenth of a second to start and end (the leak check),
# as long as most cases take: a process a case spent more time on that than on the cases. The cost
# given to each suite, its number of cases times CASE_COST (higher for a suite of long cases), starts
# the long suites first, so that none is left to run alone at the end.

execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE status
  TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${status}):\n${listing}${errors}")
endif()

# A parameter's value printed after '#' may hold any character: keep those that would split the
# listing into a CMake list out of it. Suite names never hold them.
string(REGEX REPLACE "[][;\\]" "_" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(suites)
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
    # "Suite." or "Prefix/Suite/0.  # TypeParam = ...": a suite begins.
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(cases_${suite} 0)
  elseif(line MATCHES "^  [^ ]" AND NOT suite STREQUAL "")
    math(EXPR cases_${suite} "${cases_${suite}} + 1")
  endif()
endforeach()

set(script "")
foreach(suite IN LISTS suites)
  set(name "${TEST_PREFIX}${suite}")
  math(EXPR cost "${cases_${suite}} * ${CASE_COST}")
  string(APPEND script
    "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT ${TEST_TIMEOUT} COST ${cost})\n")
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
