# usage: include(tests/harness/program_tests.cmake)
# The functions that register a run of a program, and a check that must
# reject its input; tests/ and bench/ call them.

# An argument for the program that CMake would drop (empty) or split (one
# holding ';') on its way to the test: refused, naming it. A macro, called
# from <function>(<name> ...) with that function's ARGC, so that it reads the
# function's arguments one by one (ARGV<n>), as they were written, from the
# program's first, the function's argument number <first>.
#   refuse_lost_arguments(<function> <first> <ARGC>)
macro(refuse_lost_arguments function first argc)
    foreach(at RANGE ${first} ${argc})
        if(at LESS ${argc})
            math(EXPR number "${at} - ${first} + 1")
            if("${ARGV${at}}" STREQUAL "")
                message(FATAL_ERROR "${function}(${name} ...): the program's argument ${number} is empty, which CMake would drop")
            elseif("${ARGV${at}}" MATCHES ";")
                message(FATAL_ERROR "${function}(${name} ...): the program's argument ${number}, '${ARGV${at}}', "
                                    "holds ';', where CMake would split it")
            endif()
        endif()
    endforeach()
endmacro()

# Runs <program> once through harness/run_program.cmake: the program's own
# output must be expected/<expected>, then what pause_program leaves, and
# status 0. Arguments after those are handed to the program. Callable from
# any folder (bench/).
#   add_program_test(<name> <program target> <expected file> [<argument>...])
function(add_program_test name program expected)
    refuse_lost_arguments(add_program_test 3 ${ARGC})
    program_test_command(command ${name} ${program} ${expected} ${ARGN})
    add_test(NAME ${name} COMMAND ${command})
    set_tests_properties(${name} PROPERTIES LABELS program TIMEOUT 300)
endfunction()

# A check run on an input that it must reject, saying what matches <regex>;
# <fault> says what is wrong with the input (harness/expect_failure.cmake).
#   add_rejection_test(<name> <label> <time limit> <fault> <regex> <check command>...)
function(add_rejection_test name label timeout fault regex)
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -D FAULT=${fault} -D EXPECT=${regex}
        -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/expect_failure.cmake -- ${ARGN})
    set_tests_properties(${name} PROPERTIES LABELS ${label} TIMEOUT ${timeout})
endfunction()

# The run check on a faulty <program>, run with the arguments given.
#   add_rejected_run(<name> <program target> <expected file> <fault> <regex> [<argument>...])
function(add_rejected_run name program expected fault regex)
    refuse_lost_arguments(add_rejected_run 5 ${ARGC})
    program_test_command(command ${name} ${program} ${expected} ${ARGN})
    add_rejection_test(${name} program 300 "${fault}" "${regex}" ${command})
endfunction()

# The command of add_program_test, into <out_var>.
function(program_test_command out_var name program expected)
    get_filename_component(tests_dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR} DIRECTORY)
    get_directory_property(input DIRECTORY ${tests_dir} DEFINITION empty_input)
    get_directory_property(crlf DIRECTORY ${tests_dir} DEFINITION crlf)
    # Arguments are shown to arrive whole by argument_probe, run the same way.
    list(LENGTH ARGN argument_count)
    set(probe "")
    if(argument_count GREATER 0)
        set(probe -D ARGUMENT_PROBE=$<TARGET_FILE:argument_probe>)
    endif()
    set(${out_var} ${CMAKE_COMMAND}
            -D CASE=${name}
            -D PROGRAM=$<TARGET_FILE:${program}>
            -D EMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}
            -D PAUSE_PROGRAM=$<TARGET_FILE:pause_program>
            -D ARGUMENT_COUNT=${argument_count}
            ${probe}
            -D INPUT=${input}
            -D EXPECTED=${tests_dir}/expected/${expected}
            -D CRLF=${crlf}
            -D WORK=${CMAKE_CURRENT_BINARY_DIR}/${name}
            -P ${tests_dir}/harness/run_program.cmake -- ${ARGN} PARENT_SCOPE)
endfunction()
