# usage: include(tests/harness/compare.cmake)
# The check of a run of the program, for the suite's CMake scripts (included
# by them); compare.sh is the same check for its shell scripts. The verdict
# is CMake's own byte comparison; a difference is shown by
# show_difference.sh, where a POSIX shell is found.

# compare_files(<report var> <what> <expected file> <actual file> <where the expectation comes from>)
# Where the two files differ, appends to <report var> how.
function(compare_files report_var what expected actual source)
    if(NOT EXISTS "${expected}")
        set(${report_var} "${${report_var}}${what}: the expected file ${expected} does not exist\n" PARENT_SCOPE)
        return()
    endif()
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

# compare_run(<report var> <status> <out file> <err file> <expected out file> <pause err file>
#             <out source> <pause source>)
# The program must end with status 0, print on standard output what
# <expected out file> holds (its own text, then what the pause program
# printed there), and on standard error exactly what the pause program
# printed there. Appends a report of each difference to <report var>.
function(compare_run report_var status out err expected_out pause_err out_source pause_source)
    set(found "")
    if(NOT status STREQUAL "0")
        string(APPEND found "exit status: expected 0, got '${status}'\n")
    endif()
    compare_files(found "standard error" "${pause_err}" "${err}" "what ${pause_source} printed on standard error")
    compare_files(found "standard output" "${expected_out}" "${out}" "${out_source}")
    set(${report_var} "${${report_var}}${found}" PARENT_SCOPE)
endfunction()
