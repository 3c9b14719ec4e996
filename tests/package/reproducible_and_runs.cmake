# usage: cmake -D SOURCE=<dir> -D FIRST=<dir> -D WORK=<dir> -D CONFIG=<config> -D GENERATOR=<name> -D CXX=<compiler>
#          [-D TOOLCHAIN=<file>] [-D EMULATOR=<runner>] [-D PRESET=<configure preset>] [-D SETPRIV=<setpriv>]
#          -D ARCHIVE=<file name> [-D DEB=<file name>] -D PROGRAM=<path in the archive>
#          -D EXPECTED=<file> -D PAUSE_PROGRAM=<exe> -P reproducible_and_runs.cmake
# Packs the release twice, as two users under two umasks, and checks that
# both give the same bytes, and the archive as a user meets it.
#
# Packs the archive (and, with DEB, the Debian package) twice, as a release is
# made: in FIRST (the folder of PRESET, where it names one, which the other
# tests and the CI jobs then take the packages from) as this user under
# umask 022, in WORK/second under umask 002 and,
# where this is root, as nobody (SETPRIV), from a copy it can read. The
# programs and packages must be the same bytes (diffoscope shows how they
# differ); then check_archive.cmake on the first. The builds stay for the
# tests after it.

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../harness/scripted_build.cmake)

if(PRESET)
    set(configure_options --preset ${PRESET})
else()
    copy_compiler_options(configure_options)
    list(APPEND configure_options -G ${GENERATOR} -DCMAKE_BUILD_TYPE=${CONFIG}
        -DKNIGHTS_TOUR_TESTS=OFF -DKNIGHTS_TOUR_BENCHMARK=OFF)
endif()

# Configures, builds and packs <source> in <build>, under <umask>, with the
# command prefix given after it (a user switch), if any.
function(pack copy source build umask)
    run_step_under(${umask} "configuring the ${copy} build"
        ${ARGN} ${CMAKE_COMMAND} -S ${source} -B ${build} ${configure_options})
    run_step_under(${umask} "building and packing the ${copy} build"
        ${ARGN} ${CMAKE_COMMAND} --build ${build} --config ${CONFIG} --target archive)
    foreach(package IN ITEMS ${ARCHIVE} ${DEB})
        if(NOT EXISTS "${build}/${package}")
            file(GLOB made "${build}/*.tar.gz" "${build}/*.zip" "${build}/*.deb")
            message(FATAL_ERROR "packing made no ${package}; it made: ${made}")
        endif()
    endforeach()
endfunction()

file(REMOVE_RECURSE "${WORK}")
pack(first "${SOURCE}" "${FIRST}" 022)

get_filename_component(program_name "${PROGRAM}" NAME)
built_program(built_first "${FIRST}" ${program_name})
file(RELATIVE_PATH built "${FIRST}" "${built_first}")

# The umask under which a build ran shows in the mode of the program it
# made: 755 under 022, 775 under 002. Unless the two differ, the second copy
# proves nothing about the umask.
function(program_mode out_var program)
    set(${out_var} "" PARENT_SCOPE)
    if(CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux")
        execute_process(COMMAND stat -c %a "${program}" OUTPUT_VARIABLE mode OUTPUT_STRIP_TRAILING_WHITESPACE)
        set(${out_var} "${mode}" PARENT_SCOPE)
    endif()
endfunction()
program_mode(first_mode "${built_first}")

other_user(as_other_user copy)
if(as_other_user)
    # The other user owns a copy of the source with its commit time (as in
    # the source archive), and a folder to build in.
    copy_source("${SOURCE}" "${copy}/source")
    if(EXISTS "${SOURCE}/.git")
        execute_process(COMMAND git -C ${SOURCE} log -1 --format=%ct
            OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "git log failed in ${SOURCE}")
        endif()
        file(WRITE "${copy}/source/cmake/commit-time" "${commit_time}\n")
    endif()
    give_to_other_user("${copy}")
    pack(second "${copy}/source" "${copy}/build" 002 ${as_other_user})
    get_filename_component(built_folder "${built}" DIRECTORY)
    foreach(package IN ITEMS ${ARCHIVE} ${DEB})
        file(COPY "${copy}/build/${package}" DESTINATION "${WORK}/second")
    endforeach()
    program_mode(second_mode "${copy}/build/${built}")
    file(COPY "${copy}/build/${built}" DESTINATION "${WORK}/second/${built_folder}")
    file(REMOVE_RECURSE "${copy}")
    message("the second copy was built and packed by user 65534")
else()
    pack(second "${SOURCE}" "${WORK}/second" 002)
    program_mode(second_mode "${WORK}/second/${built}")
endif()
if(first_mode STREQUAL second_mode AND NOT first_mode STREQUAL "")
    message(FATAL_ERROR "the two copies' programs have the same mode, ${first_mode}: the second was not built "
                        "under another umask than the first, and their packages prove nothing about it")
endif()

foreach(file IN ITEMS "${built}" "${ARCHIVE}" ${DEB})
    expect_same_bytes("building and packing the same source twice" "${FIRST}/${file}" "${WORK}/second/${file}")
endforeach()

run_script_with_runners("checking ${ARCHIVE}" ${CMAKE_CURRENT_LIST_DIR}/check_archive.cmake
    -D ARCHIVE=${FIRST}/${ARCHIVE} -D EXPECTED=${EXPECTED} -D WORK=${WORK}/check)
