# Runs the program once, from start to exit, and checks everything it does,
# byte for byte: on standard output its own text followed by whatever the
# command interpreter prints for PAUSE; on standard error whatever the
# interpreter prints there; status 0.
#
#   cmake -D PROGRAM=<exe> -D PAUSE_PROGRAM=<exe> -D INPUT=<file>
#         -D EXPECTED=<file> -D WORK=<dir> [-D EMULATOR=<runner>] [-D CRLF=ON]
#         -P run_program.cmake [-- <argument>...]
#
# INPUT is the standard input of every run; nobody is asked for a key.
# EXPECTED holds the program's own output with plain line feeds. With CRLF
# on, for a Windows program, each line feed is expected as the carriage
# return and line feed that the C runtime's text mode writes for it.
# What PAUSE leaves is taken from PAUSE_PROGRAM, a program that does nothing
# but hand PAUSE over through std::system, run the same way: so the program
# is compared with the platform's own hand-over, whatever shell or cmd it is.
# Output goes to files in WORK and is compared as bytes.

cmake_policy(VERSION 3.25)

foreach(required PROGRAM PAUSE_PROGRAM INPUT EXPECTED WORK)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "run_program.cmake: ${required} is not set")
    endif()
endforeach()

set(arguments)
set(after_separator FALSE)
foreach(i RANGE 1 ${CMAKE_ARGC})
    if(i EQUAL CMAKE_ARGC)
        break()
    endif()
    if(after_separator)
        list(APPEND arguments "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
        set(after_separator TRUE)
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# Runs a command with INPUT as its standard input; its standard output and
# error land in WORK/<tag>.out and .err, its status in <tag>_status.
function(run_to_files tag)
    execute_process(
        COMMAND ${EMULATOR} ${ARGN}
        INPUT_FILE "${INPUT}"
        OUTPUT_FILE "${WORK}/${tag}.out"
        ERROR_FILE "${WORK}/${tag}.err"
        RESULT_VARIABLE status
        TIMEOUT 120)
    set(${tag}_status "${status}" PARENT_SCOPE)
endfunction()

# The bytes of a file as lower-case hex digits, two a byte.
function(read_hex out_var file)
    file(READ "${file}" hex HEX)
    set(${out_var} "${hex}" PARENT_SCOPE)
endfunction()

# Hex bytes shown as text, carriage returns and line feeds made visible.
function(show_hex out_var hex)
    string(REGEX MATCHALL ".." bytes "${hex}")
    set(text "")
    foreach(byte IN LISTS bytes)
        if(byte STREQUAL "0d")
            string(APPEND text "\\r")
        elseif(byte STREQUAL "0a")
            string(APPEND text "\\n\n")
        else()
            math(EXPR code "0x${byte}")
            string(ASCII ${code} char)
            string(APPEND text "${char}")
        endif()
    endforeach()
    set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

run_to_files(pause "${PAUSE_PROGRAM}")
read_hex(pause_out "${WORK}/pause.out")
read_hex(pause_err "${WORK}/pause.err")
# Without a trace of the interpreter, the comparison below would prove
# nothing about whether the program handed PAUSE over.
if(pause_out STREQUAL "" AND pause_err STREQUAL "")
    message(FATAL_ERROR "${PAUSE_PROGRAM} printed nothing (status ${pause_status})")
endif()

read_hex(expected_out "${EXPECTED}")
if(CRLF)
    string(REGEX MATCHALL ".." expected_bytes "${expected_out}")
    list(TRANSFORM expected_bytes REPLACE "^0a$" "0d0a")
    string(JOIN "" expected_out ${expected_bytes})
endif()
string(APPEND expected_out "${pause_out}")

run_to_files(program "${PROGRAM}" ${arguments})
read_hex(out "${WORK}/program.out")
read_hex(err "${WORK}/program.err")

set(failures "")
if(NOT program_status STREQUAL "0")
    string(APPEND failures "exit status: expected 0, got '${program_status}'\n")
endif()
foreach(stream IN ITEMS err out)
    if(stream STREQUAL "err")
        set(want "${pause_err}")
        set(name "standard error")
    else()
        set(want "${expected_out}")
        set(name "standard output")
    endif()
    if(NOT ${stream} STREQUAL want)
        show_hex(want_text "${want}")
        show_hex(got_text "${${stream}}")
        string(APPEND failures "${name} differs.\n--- expected ---\n${want_text}\n--- got ---\n${got_text}\n---\n")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
