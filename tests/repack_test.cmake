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
set(hashes "")
foreach(umask IN ITEMS 022 002)
    file(COPY "${ARCHIVE}" DESTINATION "${WORK}/${umask}")
    run_step_under(${umask} "packing ${name} again with bsdtar"
        ${CMAKE_COMMAND} -D REPACK=${WORK}/${umask}/${name} -D BSDTAR=${BSDTAR}
            -P ${CMAKE_CURRENT_LIST_DIR}/../cmake/pack.cmake)
    file(SHA256 "${WORK}/${umask}/${name}" hash)
    list(APPEND hashes ${hash})
endforeach()
list(REMOVE_DUPLICATES hashes)
list(LENGTH hashes different)
if(NOT different EQUAL 1)
    message(FATAL_ERROR "packing ${name} again twice gave two different files: ${hashes}")
endif()
message("packed again twice, the same bytes: ${hashes}")

run_step("checking ${name} as packed again"
    ${CMAKE_COMMAND} -D ARCHIVE=${WORK}/022/${name} -D EXPECTED=${EXPECTED} -D WORK=${WORK}/check
        -D PAUSE_PROGRAM=${PAUSE_PROGRAM} -P ${CMAKE_CURRENT_LIST_DIR}/check_archive.cmake)
