# One ctest entry per GoogleTest suite of a test executable, found after every build of it.
#
# A sanitizer build's process costs about a fifth of a second to start, so one process per case would
# spend more time starting than testing. Each entry runs its suite with --gtest_filter and prints the
# suite's own report, so a failure still names the case and its message. Run one case on its own with
# `<executable> --gtest_filter=Suite.Case`.
#
#   velmora_add_test_suites(TARGET [TIMEOUT seconds])
set(VELMORA_LIST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/list_test_suites.cmake)

function(velmora_add_test_suites target)
  cmake_parse_arguments(arg "" "TIMEOUT" "" ${ARGN})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 300)
  endif()
  set(suites_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
      -D TEST_EXECUTABLE=$<TARGET_FILE:${target}>
      -D TEST_WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}
      -D TEST_TIMEOUT=${arg_TIMEOUT}
      -D OUTPUT_FILE=${suites_file}
      -P ${VELMORA_LIST_SUITES_SCRIPT}
    VERBATIM)
  # Before the first build there is nothing to list: ctest then reports the executable as not built.
  file(WRITE ${include_file}
    "if(EXISTS [==[${suites_file}]==])\n"
    "  include([==[${suites_file}]==])\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
