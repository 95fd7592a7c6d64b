# Time limits for every CTest test: a test that hangs fails within seconds, under its own name,
# instead of holding the run for CTest's default of 1500 s.
#
#   mosalint_discover_tests(TARGET [TIMEOUT SECONDS] [PROPERTIES NAME VALUE...])
#       gtest_discover_tests with a limit for each case (default MOSALINT_TEST_TIMEOUT) and for
#       listing the cases after the build (MOSALINT_TEST_DISCOVERY_TIMEOUT); each case's
#       temporary folder (TMPDIR) is one of the build's own, so two builds tested at once on one
#       machine never meet in the same temporary files
#   mosalint_test_timeout(TEST SECONDS)
#       the limit of a test made with add_test in the current folder
#   mosalint_limit_test_times()
#       called first in each test folder: when that folder is done, each of its add_test tests
#       still without a limit gets MOSALINT_TEST_TIMEOUT, so none is ever left without one
#
# Every limit is multiplied by MOSALINT_TEST_TIME_SCALE, for builds that run slower (sanitizers).
# A limit is far above what its test takes on an idle machine; it only turns a hang into a failure.
include_guard(GLOBAL)

set(MOSALINT_TEST_TIMEOUT 30 CACHE STRING
  "Seconds a test case may run before it fails as hung (multiplied by MOSALINT_TEST_TIME_SCALE)")
set(MOSALINT_TEST_DISCOVERY_TIMEOUT 60 CACHE STRING
  "Seconds a test program may take to list its cases after the build (multiplied too)")
set(MOSALINT_TEST_TIME_SCALE 1 CACHE STRING "Multiplies every test time limit")
if(NOT MOSALINT_TEST_TIME_SCALE MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "MOSALINT_TEST_TIME_SCALE '${MOSALINT_TEST_TIME_SCALE}' is not a whole "
    "number from 1 up")
endif()

function(_mosalint_scaled_seconds seconds out)
  if(NOT seconds MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "a test time limit of '${seconds}' seconds is not a whole number from 1 up")
  endif()
  math(EXPR scaled "${seconds} * ${MOSALINT_TEST_TIME_SCALE}")
  set(${out} ${scaled} PARENT_SCOPE)
endfunction()

function(mosalint_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "PROPERTIES")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT ${MOSALINT_TEST_TIMEOUT})
  endif()
  _mosalint_scaled_seconds(${arg_TIMEOUT} timeout)
  _mosalint_scaled_seconds(${MOSALINT_TEST_DISCOVERY_TIMEOUT} discovery)
  set(temporary_folder ${CMAKE_BINARY_DIR}/test-tmp)
  file(MAKE_DIRECTORY ${temporary_folder})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT ${discovery}
    PROPERTIES TIMEOUT ${timeout} ENVIRONMENT_MODIFICATION "TMPDIR=set:${temporary_folder}"
    ${arg_PROPERTIES})
endfunction()

function(mosalint_test_timeout test seconds)
  _mosalint_scaled_seconds(${seconds} timeout)
  set_tests_properties(${test} PROPERTIES TIMEOUT ${timeout})
endfunction()

function(_mosalint_limit_untimed_tests)
  get_directory_property(tests TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT limit)
    if(NOT limit)
      mosalint_test_timeout(${test} ${MOSALINT_TEST_TIMEOUT})
    endif()
  endforeach()
endfunction()

macro(mosalint_limit_test_times)
  cmake_language(DEFER CALL _mosalint_limit_untimed_tests)
endmacro()
