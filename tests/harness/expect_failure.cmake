# Runs a check on an input that it must reject: the check must fail, and
# its output must say why (match EXPECT). Its output is shown either way.
#
#   cmake -D EXPECT=<regex> -P expect_failure.cmake -- <command> [<argument>...]

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/arguments.cmake)
arguments_after_separator(command)
execute_process(COMMAND ${command} OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
message("${said}")
if(status EQUAL 0)
    message(FATAL_ERROR "the check passed an input that it must reject")
elseif(NOT said MATCHES "${EXPECT}")
    message(FATAL_ERROR "the check failed (${status}), but did not say '${EXPECT}'")
endif()
message("rejected, as it must be, saying '${EXPECT}'")
