# Runs a check on an input that it must reject: the check must fail, and
# its output must say why (match EXPECT). Its output is shown either way.
#
#   cmake -D EXPECT=<regex> -P expect_failure.cmake -- <command> [<argument>...]

cmake_policy(VERSION 3.25)
set(command "")
set(after_separator FALSE)
math(EXPR last_argument "${CMAKE_ARGC} - 1")
foreach(i RANGE 1 ${last_argument})
    if(after_separator)
        list(APPEND command "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
        set(after_separator TRUE)
    endif()
endforeach()
execute_process(COMMAND ${command} OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
message("${said}")
if(status EQUAL 0)
    message(FATAL_ERROR "the check passed an input that it must reject")
elseif(NOT said MATCHES "${EXPECT}")
    message(FATAL_ERROR "the check failed (${status}), but did not say '${EXPECT}'")
endif()
message("rejected, as it must be, saying '${EXPECT}'")
