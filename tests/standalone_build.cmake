# Builds the program as a user does on a machine without GoogleTest or Google
# Benchmark: both made unfindable, no GoogleTest source, everything else left
# at its default. Configuring must say, in one line each, that the tests and
# the benchmark are off and how to turn them on; the build must succeed; and
# the program must run as run_program.cmake expects.
#
#   cmake -D SOURCE=<dir> -D BUILD=<dir> -D CONFIG=<config> -D GENERATOR=<name>
#         -D CXX=<compiler> [-D TOOLCHAIN=<file>] [-D EMULATOR=<runner>]
#         -D INPUT=<file> -D EXPECTED=<file> -D INTERPRETER=<cmd|sh>
#         -P standalone_build.cmake

file(REMOVE_RECURSE "${BUILD}")

if(TOOLCHAIN)
    set(configure_options -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
else()
    set(configure_options -DCMAKE_CXX_COMPILER=${CXX})
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD} -G ${GENERATOR} -DCMAKE_BUILD_TYPE=${CONFIG}
        ${configure_options}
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
    if(NOT configure_out MATCHES "-- [A-Za-z]+: off, [^\n]* not found [^\n]*-D${switch}=ON")
        message(FATAL_ERROR "configuring did not say that ${switch} is off and how to turn it on")
    endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --config ${CONFIG} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "building without the test libraries failed")
endif()

# The program is where a single- or a multi-configuration generator puts it.
file(GLOB_RECURSE program LIST_DIRECTORIES false "${BUILD}/knights_tour" "${BUILD}/knights_tour.exe")
list(LENGTH program count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one knights_tour in ${BUILD}, found: ${program}")
endif()

execute_process(
    COMMAND ${CMAKE_COMMAND} -D PROGRAM=${program} -D EMULATOR=${EMULATOR} -D INPUT=${INPUT}
        -D EXPECTED=${EXPECTED} -D INTERPRETER=${INTERPRETER} -P ${CMAKE_CURRENT_LIST_DIR}/run_program.cmake
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the program built without the test libraries did not run as expected")
endif()
