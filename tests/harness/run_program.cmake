# usage: cmake -D CASE=<test name> -D PROGRAM=<exe> -D PAUSE_PROGRAM=<exe> -D INPUT=<file> -D EXPECTED=<file>
#          -D WORK=<dir> [-D EMULATOR=<runner>] [-D CRLF=ON] [-D ARGUMENT_COUNT=<n> -D ARGUMENT_PROBE=<exe>]
#          -P run_program.cmake [-- <argument>...]
# Runs the program once and checks, byte for byte, all it does against the
# platform's own hand-over of PAUSE: the tests that program_tests.cmake
# registers, and the package checks (scripted_build.cmake's
# check_program_run) run it; checks/ shows that it fails where it must.
#
# One run, byte for byte: standard output the program's text (EXPECTED, plain
# line feeds; with CRLF, CR LF, as a Windows C runtime writes them), then what
# PAUSE_PROGRAM printed, run the same way; standard error the pause program's;
# status 0. INPUT is every run's standard input. The ARGUMENT_COUNT arguments
# after -- go to the program, and first to ARGUMENT_PROBE, which prints them,
# to show they arrive whole. All the runs must end within 120 s of the
# start, by the clock, well inside CTest's 300 s for the test
# (program_tests.cmake): a run still going then is killed, and the case
# fails, saying so.

cmake_policy(VERSION 3.25)

foreach(required CASE PROGRAM PAUSE_PROGRAM INPUT EXPECTED WORK)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "run_program.cmake: ${required} is not set")
    endif()
endforeach()

# The arguments after the first --, as a list.
set(arguments "")
set(after_separator FALSE)
math(EXPR last_argument "${CMAKE_ARGC} - 1")
foreach(i RANGE 1 ${last_argument})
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
set(limit 120)
string(TIMESTAMP start "%s" UTC)
function(run_to_files tag)
    string(TIMESTAMP now "%s" UTC)
    math(EXPR left "${start} + ${limit} - ${now}")
    if(left LESS 1)
        set(left 1)
    endif()
    execute_process(
        COMMAND ${EMULATOR} ${ARGN}
        INPUT_FILE "${INPUT}"
        OUTPUT_FILE "${WORK}/${tag}.out"
        ERROR_FILE "${WORK}/${tag}.err"
        RESULT_VARIABLE status
        TIMEOUT ${left})
    if(status STREQUAL "Process terminated due to timeout")
        list(GET ARGN 0 command)
        message(FATAL_ERROR "${CASE}: ${command} did not end within the case's limit of ${limit} s")
    endif()
    set(${tag}_status "${status}" PARENT_SCOPE)
endfunction()

# The expected output must be there: a mistyped name is a failure, never a
# comparison with nothing.
if(NOT EXISTS "${EXPECTED}")
    message(FATAL_ERROR "run_program.cmake: the expected output ${EXPECTED} does not exist")
endif()

run_to_files(pause ${PAUSE_PROGRAM})
# Without a trace of the interpreter, the comparison below would prove
# nothing about whether the program handed PAUSE over.
file(SIZE "${WORK}/pause.out" pause_out_size)
file(SIZE "${WORK}/pause.err" pause_err_size)
if(pause_out_size EQUAL 0 AND pause_err_size EQUAL 0)
    message(FATAL_ERROR "${PAUSE_PROGRAM} printed nothing (status ${pause_status})")
endif()

# What the program must print: EXPECTED (each line feed as CR LF for a
# Windows program), then what the pause program printed.
file(READ "${EXPECTED}" own)
set(own_source "${EXPECTED}")
if(CRLF)
    string(REPLACE "\n" "\r\n" own "${own}")
    string(APPEND own_source " (each line feed as CR LF)")
endif()
file(READ "${WORK}/pause.out" pause_out)
file(WRITE "${WORK}/expected.out" "${own}${pause_out}")

# The arguments must reach the program whole, through the emulator too:
# the probe, run the same way, prints what it got.
if(NOT DEFINED ARGUMENT_COUNT)
    set(ARGUMENT_COUNT 0)
endif()
list(LENGTH arguments argument_count)
if(NOT argument_count EQUAL ARGUMENT_COUNT)
    message(FATAL_ERROR "run_program.cmake: ${ARGUMENT_COUNT} arguments announced, ${argument_count} arrived after --: "
                        "the test's command lost or split one on the way (CMake drops an empty argument, "
                        "and splits one that holds a ;)")
endif()
if(arguments)
    if(NOT ARGUMENT_PROBE)
        message(FATAL_ERROR "run_program.cmake: arguments given, but no ARGUMENT_PROBE to show they arrive")
    endif()
    run_to_files(arguments "${ARGUMENT_PROBE}" ${arguments})
    set(sent "")
    foreach(argument IN LISTS arguments)
        string(APPEND sent "[${argument}]\n")
    endforeach()
    file(READ "${WORK}/arguments.out" received)
    string(REPLACE "\r\n" "\n" received "${received}")
    if(NOT arguments_status STREQUAL "0" OR NOT received STREQUAL sent)
        message(FATAL_ERROR "the arguments do not reach the program as given (status ${arguments_status}):\n"
                            "--- sent ---\n${sent}--- received by ${ARGUMENT_PROBE} ---\n${received}---")
    endif()
endif()

# Where the two files differ, appends to <report var> how: shown by
# show_difference.sh, where a POSIX shell is found (compare.sh, the same
# check for the shell scripts, shows it so too).
#   compare_files(<report var> <what> <expected file> <actual file> <where the expectation comes from>)
function(compare_files report_var what expected actual source)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${expected}" "${actual}" RESULT_VARIABLE differ)
    if(differ EQUAL 0)
        return()
    endif()
    find_program(KNIGHTS_TOUR_SH sh)
    if(KNIGHTS_TOUR_SH)
        execute_process(
            COMMAND ${KNIGHTS_TOUR_SH} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/show_difference.sh
                "${what}" "${expected}" "${actual}" "${source}"
            OUTPUT_VARIABLE shown ERROR_VARIABLE shown)
    else()
        set(shown "${what} differs from the expectation: ${source}\n(no sh here to show how: compare "
                  "${expected} with ${actual})\n")
    endif()
    set(${report_var} "${${report_var}}${shown}" PARENT_SCOPE)
endfunction()

# The program must end with status 0, print on standard output its own text
# and then what the pause program printed there, and on standard error
# exactly what the pause program printed there.
run_to_files(program "${PROGRAM}" ${arguments})
set(failures "")
if(NOT program_status STREQUAL "0")
    string(APPEND failures "exit status: expected 0, got '${program_status}'\n")
endif()
compare_files(failures "standard error" "${WORK}/pause.err" "${WORK}/program.err"
    "what ${PAUSE_PROGRAM}, run the same way, printed on standard error")
compare_files(failures "standard output" "${WORK}/expected.out" "${WORK}/program.out"
    "${own_source}, then what ${PAUSE_PROGRAM} printed")
if(failures)
    # Printed as it stands; a fatal message would wrap and indent it.
    message("${failures}")
    message(FATAL_ERROR "the run differs from the expectation: see above")
endif()
