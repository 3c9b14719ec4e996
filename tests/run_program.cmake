# Runs the program once, from start to exit, and checks everything it does:
# its own text on standard output, followed by whatever the command
# interpreter prints for PAUSE; on standard error, whatever the interpreter
# prints there; status 0.
#
#   cmake -D PROGRAM=<exe> -D INPUT=<file> -D EXPECTED=<file>
#         -D INTERPRETER=<cmd|sh> [-D EMULATOR=<runner>]
#         -P run_program.cmake [-- <argument>...]
#
# INPUT is the standard input of every run; nobody is asked for a key.
# EXPECTED holds the program's own output. What PAUSE prints is asked of the
# interpreter itself at test time, with the same input: `cmd /c PAUSE` or
# `sh -c PAUSE`. Windows line ends are read as plain line feeds.

foreach(required PROGRAM INPUT EXPECTED INTERPRETER)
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

function(run_captured out_var err_var status_var)
    execute_process(
        COMMAND ${EMULATOR} ${ARGN}
        INPUT_FILE "${INPUT}"
        OUTPUT_VARIABLE out
        ERROR_VARIABLE err
        RESULT_VARIABLE status
        TIMEOUT 120)
    string(REPLACE "\r\n" "\n" out "${out}")
    string(REPLACE "\r\n" "\n" err "${err}")
    set(${out_var} "${out}" PARENT_SCOPE)
    set(${err_var} "${err}" PARENT_SCOPE)
    set(${status_var} "${status}" PARENT_SCOPE)
endfunction()

if(INTERPRETER STREQUAL "cmd")
    set(pause_command cmd /c PAUSE)
elseif(INTERPRETER STREQUAL "sh")
    set(pause_command sh -c PAUSE)
else()
    message(FATAL_ERROR "run_program.cmake: INTERPRETER must be cmd or sh, not '${INTERPRETER}'")
endif()

run_captured(pause_out pause_err pause_status ${pause_command})
# Without a trace of the interpreter, the comparison below would prove
# nothing about whether the program handed PAUSE over.
if(pause_out STREQUAL "" AND pause_err STREQUAL "")
    message(FATAL_ERROR "'${pause_command}' printed nothing (status ${pause_status})")
endif()

file(READ "${EXPECTED}" expected_out)
string(APPEND expected_out "${pause_out}")

run_captured(out err status "${PROGRAM}" ${arguments})

set(failures "")
if(NOT status STREQUAL "0")
    string(APPEND failures "exit status: expected 0, got '${status}'\n")
endif()
if(NOT err STREQUAL pause_err)
    string(APPEND failures "standard error differs.\n--- expected ---\n${pause_err}\n--- got ---\n${err}\n---\n")
endif()
if(NOT out STREQUAL expected_out)
    string(APPEND failures
        "standard output differs.\n--- expected ---\n${expected_out}\n--- got ---\n${out}\n---\n")
endif()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
