# Runs the program once, from start to exit, and checks everything it does:
# the exact text on standard output, nothing on standard error, status 0.
#
#   cmake -D PROGRAM=<exe> -D INPUT=<file> -D EXPECTED=<file> -D PAUSE=<kind>
#         [-D EMULATOR=<runner>] -P run_program.cmake [-- <argument>...]
#
# INPUT is the program's standard input; nobody is asked for a key. EXPECTED
# holds the program's own output, which must be followed by what the pause
# prints: with PAUSE=stand-in, expected/stand_in_pause.txt; with
# PAUSE=interpreter, whatever the command interpreter's own PAUSE prints for
# the same input. Windows line ends are read as plain line feeds.

foreach(required PROGRAM INPUT EXPECTED PAUSE)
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
    set(${out_var} "${out}" PARENT_SCOPE)
    set(${err_var} "${err}" PARENT_SCOPE)
    set(${status_var} "${status}" PARENT_SCOPE)
endfunction()

file(READ "${EXPECTED}" expected)
if(PAUSE STREQUAL "stand-in")
    file(READ "${CMAKE_CURRENT_LIST_DIR}/expected/stand_in_pause.txt" prompt)
    string(APPEND expected "${prompt}")
elseif(PAUSE STREQUAL "interpreter")
    run_captured(prompt prompt_err prompt_status cmd /c PAUSE)
    if(NOT prompt_status EQUAL 0 OR prompt STREQUAL "")
        message(FATAL_ERROR "the command interpreter's PAUSE did not run: "
                            "status ${prompt_status}, error output:\n${prompt_err}")
    endif()
    string(APPEND expected "${prompt}")
else()
    message(FATAL_ERROR "run_program.cmake: PAUSE must be stand-in or interpreter, not '${PAUSE}'")
endif()

run_captured(out err status "${PROGRAM}" ${arguments})

set(failures "")
if(NOT status STREQUAL "0")
    string(APPEND failures "exit status: expected 0, got '${status}'\n")
endif()
if(NOT err STREQUAL "")
    string(APPEND failures "standard error: expected nothing, got:\n${err}\n")
endif()
if(NOT out STREQUAL expected)
    string(APPEND failures "standard output differs.\n--- expected ---\n${expected}\n--- got ---\n${out}\n---\n")
endif()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
