# usage: cmake -D CLANG_TIDY=<clang-tidy> -D DATABASE=<compile_commands.json> -D WORK=<dir>
#          -P clang_tidy.cmake -- <file>...
# Runs clang-tidy on the files given; any finding fails.
#
# No clang-tidy finding; clang-tidy reads a copy of the compilation database
# with CMake's doubled $ made single, so that a build folder with $ in its
# path works.

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../harness/arguments.cmake)
# The files: the arguments after --, paths as given, whatever they hold.
arguments_after_separator(files)
if(NOT files)
    message(FATAL_ERROR "clang_tidy.cmake: no files given after --")
endif()

file(READ "${DATABASE}" database)
string(JSON count LENGTH "${database}")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    string(JSON command GET "${database}" ${i} command)
    string(REPLACE "$$" "$" command "${command}")
    # Back to a JSON string: backslashes and double quotes escaped.
    string(REPLACE "\\" "\\\\" command "${command}")
    string(REPLACE "\"" "\\\"" command "${command}")
    string(JSON database SET "${database}" ${i} command "\"${command}\"")
endforeach()
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/compile_commands.json" "${database}")

execute_process(COMMAND ${CLANG_TIDY} -p ${WORK} --quiet ${files} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "clang-tidy found something (status ${status}); its findings are above")
endif()
