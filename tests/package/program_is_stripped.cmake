# usage: cmake -D READELF=<readelf> -D PROGRAM=<file> -P program_is_stripped.cmake
# Checks that a packed program is stripped: it has no symbol table, which a
# user has no use for.

cmake_policy(VERSION 3.25)

set(ENV{LC_ALL} C)
execute_process(COMMAND ${READELF} --section-headers --wide ${PROGRAM}
    OUTPUT_VARIABLE sections ERROR_VARIABLE sections RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR sections MATCHES " \\.symtab ")
    message(FATAL_ERROR "${PROGRAM} is not stripped: it has a symbol table (readelf --section-headers, "
                        "status ${status}):\n${sections}")
endif()
message("${PROGRAM} is stripped: it has no symbol table")
