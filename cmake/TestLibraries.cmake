# Finds the libraries of the unit tests (GoogleTest) and of the benchmark
# (Google Benchmark), as KNIGHTS_TOUR_TESTS and KNIGHTS_TOUR_BENCHMARK ask,
# and sets knights_tour_tests, knights_tour_gtest and knights_tour_benchmark
# to whether the tests, their unit tests and the benchmark are built.
#
# Asked for (ON), a missing library stops the configuration; by default
# (AUTO) the part that needs it is left out, in one line that says how to
# get it. The other tests need no library: AUTO builds them all the same.

# Reports a part left out for want of its library, or stops where it was
# asked for.
function(knights_tour_missing switch part library package)
    if(${switch} STREQUAL "ON")
        message(FATAL_ERROR "${part}: ${library} is needed and was not found (Debian: ${package})")
    endif()
    message(STATUS "${part}: off, ${library} not found (Debian: ${package}); -D${switch}=ON requires it")
endfunction()

# GoogleTest from a source tree, for a target with no installed GoogleTest of
# its own (a cross build, a standard library other than the system's, MSVC).
# Its code is not the project's: its warnings never stop the build. It asks
# MSVC for warnings as errors itself (-WX, in its COMPILE_FLAGS), which the
# options added here come after, and so override.
function(knights_tour_add_googletest source)
    set(CMAKE_COMPILE_WARNING_AS_ERROR OFF)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    add_subdirectory("${source}" googletest EXCLUDE_FROM_ALL SYSTEM)
    foreach(library IN ITEMS gtest gtest_main)
        target_compile_options(${library} PRIVATE $<IF:$<CXX_COMPILER_ID:MSVC>,/WX-,-Wno-error>)
    endforeach()
endfunction()

set(knights_tour_tests OFF)
set(knights_tour_gtest OFF)
if(NOT KNIGHTS_TOUR_TESTS STREQUAL "OFF")
    set(knights_tour_tests ON)
    set(KNIGHTS_TOUR_GOOGLETEST_SOURCE "/usr/src/googletest"
        CACHE PATH "GoogleTest source tree to build when no installed GoogleTest fits")
    find_package(GTest QUIET)
    if(NOT TARGET GTest::gtest_main AND EXISTS "${KNIGHTS_TOUR_GOOGLETEST_SOURCE}/CMakeLists.txt")
        knights_tour_add_googletest("${KNIGHTS_TOUR_GOOGLETEST_SOURCE}")
    endif()
    if(TARGET GTest::gtest_main)
        set(knights_tour_gtest ON)
    else()
        knights_tour_missing(KNIGHTS_TOUR_TESTS "Unit tests (tour_test)" "GoogleTest"
            "libgtest-dev, or googletest for its source in KNIGHTS_TOUR_GOOGLETEST_SOURCE")
    endif()
endif()

set(knights_tour_benchmark OFF)
if(NOT KNIGHTS_TOUR_BENCHMARK STREQUAL "OFF")
    find_package(benchmark QUIET)
    if(TARGET benchmark::benchmark_main)
        set(knights_tour_benchmark ON)
    else()
        knights_tour_missing(KNIGHTS_TOUR_BENCHMARK "Benchmark" "Google Benchmark" "libbenchmark-dev")
    endif()
endif()
