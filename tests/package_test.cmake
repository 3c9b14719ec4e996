# Packages the program twice, from the same source in two build folders, as
# a release is made, the first under umask 022 and the second under umask 002
# (on POSIX hosts): the two executables, and the two archives, must be the
# same bytes. Then unpacks one, checks that it holds what it should and
# nothing else, that the pictures README.md links are where it looks for
# them, and runs the program from it as run_program.cmake expects. The two
# builds (WORK/first, WORK/second) and the unpacked archive (WORK/unpacked)
# stay, for the tests that look further.
#
#   cmake -D SOURCE=<dir> -D WORK=<dir> -D CONFIG=<config> -D GENERATOR=<name>
#         -D CXX=<compiler> [-D TOOLCHAIN=<file>] [-D EMULATOR=<runner>]
#         [-D PRESET=<configure preset>] -D ARCHIVE=<file name> -D PROGRAM=<path in the archive>
#         [-D MANUAL=<path in the archive>]
#         -D INPUT=<file> -D EXPECTED=<file> -D PAUSE_PROGRAM=<exe> [-D CRLF=ON]
#         -P package_test.cmake
#
# With PRESET, both copies are configured with that preset, as the archive is
# released; else with this build's compiler. MANUAL is the manual page the
# archive must hold, the same as docs/knights_tour.1.

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/scripted_build.cmake)

if(PRESET)
    set(configure_options --preset ${PRESET})
else()
    copy_compiler_options(configure_options)
    list(APPEND configure_options -G ${GENERATOR} -DCMAKE_BUILD_TYPE=${CONFIG}
        -DKNIGHTS_TOUR_TESTS=OFF -DKNIGHTS_TOUR_BENCHMARK=OFF)
endif()

file(REMOVE_RECURSE "${WORK}")
set(copies first second)
set(umasks 022 002)
foreach(copy umask IN ZIP_LISTS copies umasks)
    set(build "${WORK}/${copy}")
    run_step_under(${umask} "configuring the ${copy} build"
        ${CMAKE_COMMAND} -S ${SOURCE} -B ${build} ${configure_options})
    run_step_under(${umask} "building the ${copy} build" ${CMAKE_COMMAND} --build ${build} --config ${CONFIG})
    run_step_under(${umask} "packing the ${copy} build"
        ${CMAKE_COMMAND} -E chdir ${build} ${CMAKE_CPACK_COMMAND} -C ${CONFIG})
    if(NOT EXISTS "${build}/${ARCHIVE}")
        file(GLOB made "${build}/*.tar.gz" "${build}/*.zip")
        message(FATAL_ERROR "cpack did not make ${ARCHIVE}; it made: ${made}")
    endif()
endforeach()

# The executable as built, and the archives, which hold it stripped.
get_filename_component(program_name "${PROGRAM}" NAME)
built_program(built_first "${WORK}/first" ${program_name})
file(RELATIVE_PATH built "${WORK}/first" "${built_first}")

foreach(file IN ITEMS "${built}" "${ARCHIVE}")
    file(SHA256 "${WORK}/first/${file}" first_hash)
    file(SHA256 "${WORK}/second/${file}" second_hash)
    if(NOT first_hash STREQUAL second_hash)
        message(FATAL_ERROR "building and packing the same source twice gave two different files:\n"
                            "  ${first_hash}  first/${file}\n  ${second_hash}  second/${file}")
    endif()
    message("both builds made the same bytes: ${first_hash}  ${file}")
endforeach()

set(unpacked "${WORK}/unpacked")
unpack(held "${WORK}/first/${ARCHIVE}" "${unpacked}")
string(REGEX REPLACE "\\.(tar\\.gz|zip)$" "" top "${ARCHIVE}")
set(docs "${top}/share/doc/knights_tour")
set(expected_files "${top}/${PROGRAM}" "${docs}/LICENSE" "${docs}/README.md" "${docs}/docs/tour.svg")
if(MANUAL)
    list(APPEND expected_files "${top}/${MANUAL}")
endif()
list(SORT expected_files)
if(NOT held STREQUAL expected_files)
    message(FATAL_ERROR "${ARCHIVE} holds:\n  ${held}\nexpected:\n  ${expected_files}")
endif()

if(MANUAL)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
        "${SOURCE}/docs/knights_tour.1" "${unpacked}/${top}/${MANUAL}" RESULT_VARIABLE differ)
    if(differ)
        message(FATAL_ERROR "${ARCHIVE}: ${MANUAL} is not docs/knights_tour.1")
    endif()
endif()

# Every picture the packed README.md shows must be where its link leads.
file(READ "${unpacked}/${docs}/README.md" readme)
string(REGEX MATCHALL "!\\[[^]]*\\]\\([^)]+\\)" pictures "${readme}")
if(NOT pictures)
    message(FATAL_ERROR "the packed README.md shows no picture; this test expects the tour's")
endif()
foreach(picture IN LISTS pictures)
    string(REGEX REPLACE "^.*\\(([^)]+)\\)$" "\\1" link "${picture}")
    if(NOT EXISTS "${unpacked}/${docs}/${link}")
        message(FATAL_ERROR "the packed README.md links ${link}, which ${ARCHIVE} does not hold beside it")
    endif()
endforeach()

check_program_run("running the program from ${ARCHIVE}" ${unpacked}/${top}/${PROGRAM} ${WORK}/run)

