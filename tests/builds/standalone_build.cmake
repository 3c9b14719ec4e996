# usage: cmake -D SOURCE=<dir> -D BUILD=<dir> -D CONFIG=<config> -D GENERATOR=<name> -D CXX=<compiler>
#          [-D TOOLCHAIN=<file>] [-D EMULATOR=<runner>] -D PROGRAM_NAME=<file name of the program>
#          -D INPUT=<file> -D EXPECTED=<file> -D PAUSE_PROGRAM=<exe> [-D CRLF=ON] -P standalone_build.cmake
# Builds the program as a user does on a machine without GoogleTest or
# Google Benchmark.
#
# A user's build with GoogleTest and Google Benchmark made unfindable:
# configuring says, in one line each, that the unit tests and the benchmark
# are off and how to turn them on; the build succeeds; the program runs; the
# program and streams tests are there and pass.

include(${CMAKE_CURRENT_LIST_DIR}/../harness/scripted_build.cmake)

file(REMOVE_RECURSE "${BUILD}")

copy_compiler_options(compiler_options)
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD} -G ${GENERATOR} -DCMAKE_BUILD_TYPE=${CONFIG}
        ${compiler_options}
        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
        -DKNIGHTS_TOUR_GOOGLETEST_SOURCE=${BUILD}/no-googletest-here
    OUTPUT_VARIABLE configure_out
    ERROR_VARIABLE configure_out
    RESULT_VARIABLE status)
message("${configure_out}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring without the test libraries failed")
endif()
foreach(switch IN ITEMS KNIGHTS_TOUR_TESTS KNIGHTS_TOUR_BENCHMARK)
    if(NOT configure_out MATCHES "-- [^\n:]+: off, [^\n]* not found [^\n]*-D${switch}=ON")
        message(FATAL_ERROR "configuring did not say that ${switch} is off and how to turn it on")
    endif()
endforeach()

run_step("building without the test libraries" ${CMAKE_COMMAND} --build ${BUILD} --config ${CONFIG})

built_program(program ${BUILD} ${PROGRAM_NAME})
if(NOT EXISTS "${program}")
    message(FATAL_ERROR "the build made no ${program}")
endif()
check_program_run("running the program built without the test libraries" ${program} ${BUILD}/run)

execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${BUILD} -C ${CONFIG} -N -L unit
    OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT listed MATCHES "Total Tests: 0")
    message(FATAL_ERROR "without GoogleTest there are unit tests all the same:\n${listed}")
endif()
run_step("the tests built without GoogleTest" ${CMAKE_CTEST_COMMAND} --test-dir ${BUILD} -C ${CONFIG}
    --output-on-failure --no-tests=error --parallel 2)
