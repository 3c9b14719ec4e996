# usage: cmake -D MANDOC=<mandoc> -D PAGE=<knights_tour.1> -D EXPECTED=<board file>
#        -D VERSION=<x.y.z> -D WORK=<dir> -P manual_page.cmake
# Checks the manual page: `mandoc -Tlint` finds nothing in it, it has the
# sections a reader looks for, its .Os names the program and the project's
# VERSION, and the board in its example is the program's, byte for byte.

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../harness/compare.cmake)

# Findings name the page; a note on the machine's own manual database (which
# mandoc checks cross-references against) does not, and is not the page's.
# One finding is the page's on purpose: mandoc's style would leave .Os empty
# for the system's own pages, and a page of an added program names it
# there. That alone raises the status to 1 (style).
execute_process(COMMAND ${MANDOC} -Tlint ${PAGE}
    OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
string(REPLACE "\n" ";" lines "${said}")
set(findings "")
foreach(line IN LISTS lines)
    # (The page's path is searched for as plain text: it may hold any character.)
    string(FIND "${line}" "${PAGE}:" at)
    if(NOT at EQUAL -1 AND NOT line MATCHES ": STYLE: operating system explicitly specified: Os knights_tour ")
        string(APPEND findings "${line}\n")
    endif()
endforeach()
if(status GREATER 1 OR NOT findings STREQUAL "")
    message(FATAL_ERROR "mandoc -Tlint (status ${status}):\n${said}")
endif()

# mandoc lets a page lack any section but NAME.
file(STRINGS ${PAGE} sections REGEX "^\\.Sh " ENCODING UTF-8)
foreach(section IN ITEMS NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLES "SEE ALSO")
    if(NOT ".Sh ${section}" IN_LIST sections)
        # Printed as it stands; a fatal message would wrap it.
        message("${PAGE} has no section ${section} ('.Sh ${section}')")
        message(FATAL_ERROR "the manual page lacks a section: see above")
    endif()
endforeach()

file(STRINGS ${PAGE} os REGEX "^\\.Os" ENCODING UTF-8)
if(NOT os STREQUAL ".Os knights_tour ${VERSION}")
    message(FATAL_ERROR "${PAGE} says '${os}'; the project's version is ${VERSION}: '.Os knights_tour ${VERSION}'")
endif()

file(READ ${PAGE} page)
file(READ ${EXPECTED} board)
string(FIND "${page}" "$ knights_tour < /dev/null" start)
string(FIND "${page}" "\nsh: " end)
if(start EQUAL -1 OR end EQUAL -1 OR end LESS start)
    message(FATAL_ERROR "${PAGE}: no example run found ('$ knights_tour < /dev/null' ... 'sh: ')")
endif()
string(LENGTH "$ knights_tour < /dev/null" command_length)
# The board starts after the command's own line break.
math(EXPR board_start "${start} + ${command_length} + 1")
math(EXPR board_length "${end} + 1 - ${board_start}")
string(SUBSTRING "${page}" ${board_start} ${board_length} example)
file(WRITE "${WORK}/example" "${example}")
set(report "")
compare_files(report "the example board in ${PAGE}" "${EXPECTED}" "${WORK}/example" "${EXPECTED}")
if(report)
    message("${report}")
    message(FATAL_ERROR "the example in ${PAGE} is not the program's board: see above")
endif()
message("ok: mandoc finds nothing, and the example shows the program's board")
