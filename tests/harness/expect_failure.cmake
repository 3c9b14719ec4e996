# usage: cmake -D FAULT=<what is wrong with the input> -D EXPECT=<regex> -P expect_failure.cmake -- <command>...
# Runs a check on an input it must reject: it must fail, saying what matches EXPECT.

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/arguments.cmake)
arguments_after_separator(command)
execute_process(COMMAND ${command} OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
message("${said}")
# CMake's own messages wrap at a width, wherever a path's length puts the
# break: EXPECT may match the text with its line breaks as spaces.
string(REGEX REPLACE "[ \t\r\n]+" " " said_flat "${said}")
if(status EQUAL 0)
    message(FATAL_ERROR "the check passed ${FAULT}, which it must reject")
elseif(NOT said MATCHES "${EXPECT}" AND NOT said_flat MATCHES "${EXPECT}")
    message(FATAL_ERROR "the check failed on ${FAULT} (${status}), but did not say '${EXPECT}'")
endif()
message("rejected ${FAULT}, as it must be, saying '${EXPECT}'")
