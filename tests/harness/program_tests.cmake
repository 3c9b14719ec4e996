# usage: include(tests/harness/program_tests.cmake)
# Registers runs of a program, checked by run_program.cmake, and tests that
# a check must fail: included by tests/CMakeLists.txt for its groups, by
# bench/ and by tests/checks/lost_arguments.cmake.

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
    program_test_command(command ${name} ${program} ${expected} argument_probe ${ARGN})
    add_test(NAME ${name} COMMAND ${command})
    set_tests_properties(${name} PROPERTIES LABELS program TIMEOUT 300)
endfunction()

# The test must fail, saying what matches <regex>: CTest judges it by its
# output alone (PASS_REGULAR_EXPRESSION), which only a failure prints. A
# blank in <regex> also matches a line break and the indent after it, where
# CMake wraps its own error messages.
#   expect_rejection(<test> <regex>)
function(expect_rejection test regex)
    string(REPLACE " " "[ \t\r\n]+" regex "${regex}")
    set_tests_properties(${test} PROPERTIES PASS_REGULAR_EXPRESSION "${regex}")
endfunction()

# The run check on a faulty <program>, run with the arguments given: it must
# fail, saying what matches <regex>.
#   add_rejected_run(<name> <program target> <expected file> <regex> [<argument>...])
function(add_rejected_run name program expected regex)
    refuse_lost_arguments(add_rejected_run 4 ${ARGC})
    program_test_command(command ${name} ${program} ${expected} argument_probe ${ARGN})
    add_test(NAME ${name} COMMAND ${command})
    set_tests_properties(${name} PROPERTIES LABELS checks TIMEOUT 300)
    expect_rejection(${name} "${regex}")
endfunction()

# The command of add_program_test, into <out_var>; <probe> is the target
# that, run as the program is, shows which arguments arrive.
#   program_test_command(<out_var> <name> <program target> <expected file> <probe target> [<argument>...])
function(program_test_command out_var name program expected probe)
    get_filename_component(tests_dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR} DIRECTORY)
    get_directory_property(input DIRECTORY ${tests_dir} DEFINITION empty_input)
    get_directory_property(crlf DIRECTORY ${tests_dir} DEFINITION crlf)
    list(LENGTH ARGN argument_count)
    set(probe_option "")
    if(argument_count GREATER 0)
        set(probe_option -D ARGUMENT_PROBE=$<TARGET_FILE:${probe}>)
    endif()
    set(${out_var} ${CMAKE_COMMAND}
            -D CASE=${name}
            -D PROGRAM=$<TARGET_FILE:${program}>
            -D EMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}
            -D PAUSE_PROGRAM=$<TARGET_FILE:pause_program>
            -D ARGUMENT_COUNT=${argument_count}
            ${probe_option}
            -D INPUT=${input}
            -D EXPECTED=${tests_dir}/expected/${expected}
            -D CRLF=${crlf}
            -D WORK=${CMAKE_CURRENT_BINARY_DIR}/${name}
            -P ${tests_dir}/harness/run_program.cmake -- ${ARGN} PARENT_SCOPE)
endfunction()
