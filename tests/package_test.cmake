# Packages the program twice, from the same source in two build folders, as
# a release is made: the two executables, and the two archives, must be the
# same bytes. Then unpacks one, checks that it holds the program, README.md
# and LICENSE and nothing else, and runs the program from it as
# run_program.cmake expects.
#
#   cmake -D SOURCE=<dir> -D WORK=<dir> -D CONFIG=<config> -D GENERATOR=<name>
#         -D CXX=<compiler> [-D TOOLCHAIN=<file>] [-D EMULATOR=<runner>]
#         -D ARCHIVE=<file name> -D PROGRAM=<path in the archive>
#         -D INPUT=<file> -D EXPECTED=<file> -D PAUSE_PROGRAM=<exe> [-D CRLF=ON]
#         -P package_test.cmake

include(${CMAKE_CURRENT_LIST_DIR}/scripted_build.cmake)

copy_compiler_options(compiler_options)

file(REMOVE_RECURSE "${WORK}")
foreach(copy IN ITEMS first second)
    set(build "${WORK}/${copy}")
    run_step("configuring the ${copy} build"
        ${CMAKE_COMMAND} -S ${SOURCE} -B ${build} -G ${GENERATOR} -DCMAKE_BUILD_TYPE=${CONFIG} ${compiler_options}
            -DKNIGHTS_TOUR_TESTS=OFF -DKNIGHTS_TOUR_BENCHMARK=OFF)
    run_step("building the ${copy} build" ${CMAKE_COMMAND} --build ${build} --config ${CONFIG})
    run_step("packing the ${copy} build" ${CMAKE_COMMAND} -E chdir ${build} ${CMAKE_CPACK_COMMAND} -C ${CONFIG})
    if(NOT EXISTS "${build}/${ARCHIVE}")
        file(GLOB made "${build}/*.tar.gz" "${build}/*.zip")
        message(FATAL_ERROR "cpack did not make ${ARCHIVE}; it made: ${made}")
    endif()
endforeach()

# The executable as built, and the archive, which holds it stripped.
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
file(MAKE_DIRECTORY "${unpacked}")
run_step("unpacking ${ARCHIVE}" ${CMAKE_COMMAND} -E chdir ${unpacked} ${CMAKE_COMMAND} -E tar xf ${WORK}/first/${ARCHIVE})

string(REGEX REPLACE "\\.(tar\\.gz|zip)$" "" top "${ARCHIVE}")
file(GLOB_RECURSE held LIST_DIRECTORIES false RELATIVE "${unpacked}" "${unpacked}/*")
list(SORT held)
set(expected_files "${top}/${PROGRAM}" "${top}/share/doc/knights_tour/LICENSE" "${top}/share/doc/knights_tour/README.md")
list(SORT expected_files)
if(NOT held STREQUAL expected_files)
    message(FATAL_ERROR "${ARCHIVE} holds:\n  ${held}\nexpected:\n  ${expected_files}")
endif()

check_program_run("running the program from ${ARCHIVE}" ${unpacked}/${top}/${PROGRAM} ${WORK}/run)
