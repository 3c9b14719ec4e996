# usage: cmake -D SOURCE=<dir> -D BUILD=<dir> -D GENERATOR=<name> -D CXX=<compiler>
#          -P configure_without_test_libraries.cmake
# Configures the project as a user's machine without GoogleTest or Google
# Benchmark would: it must not stop, and must say, in one line each, that
# the unit tests and the benchmark are off and how to turn them on. (The
# standalone preset builds and tests such a build.)

include(${CMAKE_CURRENT_LIST_DIR}/../harness/scripted_build.cmake)

file(REMOVE_RECURSE "${BUILD}")
copy_compiler_options(compiler_options)
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD} -G ${GENERATOR} ${compiler_options}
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
