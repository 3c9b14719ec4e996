# usage: cmake -D READELF=<readelf> -D PROGRAM=<file> -P program_has_no_dynamic_section.cmake
# Checks that a program has no dynamic section: it needs no shared library,
# not even the C library, and no dynamic loader.

cmake_policy(VERSION 3.25)

set(ENV{LC_ALL} C)
execute_process(COMMAND ${READELF} --dynamic ${PROGRAM}
    OUTPUT_VARIABLE dynamic ERROR_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT dynamic MATCHES "There is no dynamic section")
    message(FATAL_ERROR "${PROGRAM} is linked dynamically (readelf --dynamic, status ${status}):\n${dynamic}")
endif()
message("${PROGRAM} has no dynamic section: it needs no shared library")
