# Packs the Linux archive again as the archive target does on macOS, with
# bsdtar (Debian's is the same program as macOS's tar), twice, under umask
# 022 and under umask 002: the two must be the same bytes, and pass
# check_archive.cmake (every entry root's, the same files, the program runs).
#
#   cmake -D ARCHIVE=<archive.tar.gz> -D BSDTAR=<bsdtar> -D WORK=<dir>
#         -D EXPECTED=<board file> -D PAUSE_PROGRAM=<exe> -P repack_test.cmake

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/scripted_build.cmake)

get_filename_component(name "${ARCHIVE}" NAME)
file(REMOVE_RECURSE "${WORK}")
foreach(umask IN ITEMS 022 002)
    file(COPY "${ARCHIVE}" DESTINATION "${WORK}/${umask}")
    run_step_under(${umask} "packing ${name} again with bsdtar"
        ${CMAKE_COMMAND} -D REPACK=${WORK}/${umask}/${name} -D BSDTAR=${BSDTAR}
            -P ${CMAKE_CURRENT_LIST_DIR}/../cmake/pack.cmake)
endforeach()
expect_same_bytes("packing ${name} again twice" "${WORK}/022/${name}" "${WORK}/002/${name}")

run_script_with_runners("checking ${name} as packed again" check_archive.cmake
    -D ARCHIVE=${WORK}/022/${name} -D EXPECTED=${EXPECTED} -D WORK=${WORK}/check)
