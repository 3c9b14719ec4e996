# The suite's heavier checks, added with KNIGHTS_TOUR_CHECKS: memcheck, static
# analysis, and two more builds of the project, one with sanitizers and one
# for Windows, each configured, built and tested by CTest beside this one.

# ---- Memcheck -------------------------------------------------------------------

add_test(NAME memcheck
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/memcheck.sh $<TARGET_FILE:knights_tour> $<TARGET_FILE:empty_program>)
set_tests_properties(memcheck PROPERTIES LABELS memcheck TIMEOUT 300)

# ---- Static analysis ---------------------------------------------------------------

file(GLOB analysed_sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/*.cpp ${PROJECT_SOURCE_DIR}/tests/*.cpp ${PROJECT_SOURCE_DIR}/bench/*.cpp)

# A missing tool makes its test fail, never skip.
find_program(KNIGHTS_TOUR_CLANG_TIDY NAMES clang-tidy clang-tidy-16 clang-tidy-15 clang-tidy-14)
find_program(KNIGHTS_TOUR_CPPCHECK NAMES cppcheck)
if(NOT KNIGHTS_TOUR_CLANG_TIDY)
    set(KNIGHTS_TOUR_CLANG_TIDY clang-tidy)
endif()
if(NOT KNIGHTS_TOUR_CPPCHECK)
    set(KNIGHTS_TOUR_CPPCHECK cppcheck)
endif()

# The checks and their reasons are in .clang-tidy; every finding is an error.
add_test(NAME clang_tidy
    COMMAND ${KNIGHTS_TOUR_CLANG_TIDY} -p ${CMAKE_BINARY_DIR} --quiet ${analysed_sources})
set_tests_properties(clang_tidy PROPERTIES LABELS analysis TIMEOUT 600)

add_test(NAME cppcheck
    COMMAND ${KNIGHTS_TOUR_CPPCHECK}
        --enable=warning,style,performance,portability --std=c++17 --language=c++
        --library=googletest --library=posix --inline-suppr --error-exitcode=1 --quiet
        -I ${PROJECT_SOURCE_DIR} ${analysed_sources})
set_tests_properties(cppcheck PROPERTIES LABELS analysis TIMEOUT 600)

# ---- Further builds ----------------------------------------------------------------

# Configures, builds and tests this project once more, in build/<name>.
function(add_build_suite name)
    add_test(NAME ${name}_suite
        COMMAND ${CMAKE_CTEST_COMMAND}
            --build-and-test ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/${name}
            --build-generator ${CMAKE_GENERATOR}
            --build-noclean
            --build-options -DKNIGHTS_TOUR_CHECKS=OFF -DKNIGHTS_TOUR_BENCHMARK=OFF ${ARGN}
            --test-command ${CMAKE_CTEST_COMMAND} --output-on-failure --parallel 2)
    set_tests_properties(${name}_suite PROPERTIES LABELS ${name} TIMEOUT 2400)
endfunction()

# AddressSanitizer and UndefinedBehaviorSanitizer, every report fatal.
add_build_suite(sanitize
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER} -DKNIGHTS_TOUR_SANITIZE=ON)
set_tests_properties(sanitize_suite PROPERTIES ENVIRONMENT
    "ASAN_OPTIONS=detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1;UBSAN_OPTIONS=print_stacktrace=1")

# The home platform's build, run under Wine with the real PAUSE.
if(CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux")
    add_build_suite(windows
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake)
endif()
