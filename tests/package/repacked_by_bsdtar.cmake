# Packs the Linux archive again as the archive target does on macOS, with
# bsdtar (Debian's is the same program as macOS's tar), twice: under umask
# 022 as this user, and under umask 002 as another (nobody, through SETPRIV,
# where this is root). The two must be the same bytes, the gzip header must
# carry no time, and the archive must pass check_archive.cmake (every entry
# root's, the same files, the program runs).
#
#   cmake -D ARCHIVE=<archive.tar.gz> -D BSDTAR=<bsdtar> -D WORK=<dir>
#         -D EXPECTED=<board file> -D PAUSE_PROGRAM=<exe> [-D SETPRIV=<setpriv>]
#         -P repacked_by_bsdtar.cmake

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../harness/scripted_build.cmake)

get_filename_component(name "${ARCHIVE}" NAME)
set(pack_script ${CMAKE_CURRENT_LIST_DIR}/../../cmake/pack.cmake)
file(REMOVE_RECURSE "${WORK}")

file(COPY "${ARCHIVE}" DESTINATION "${WORK}/022")
run_step_under(022 "packing ${name} again with bsdtar"
    ${CMAKE_COMMAND} -D REPACK=${WORK}/022/${name} -D BSDTAR=${BSDTAR} -P ${pack_script})

set(uid "")
if(CMAKE_HOST_UNIX)
    execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
if(uid STREQUAL "0" AND SETPRIV)
    # nobody packs a copy of the archive with a copy of the script, in a
    # folder of its own outside any folder only root may enter.
    set(user 65534)
    string(RANDOM LENGTH 12 suffix)
    set(copy "/tmp/knights_tour-repack-${suffix}")
    file(COPY "${ARCHIVE}" "${pack_script}" DESTINATION "${copy}")
    run_step("giving the copy to user ${user}" chown -R ${user}:${user} "${copy}")
    run_step_under(002 "packing ${name} again with bsdtar as user ${user}"
        ${SETPRIV} --reuid=${user} --regid=${user} --clear-groups
        ${CMAKE_COMMAND} -D REPACK=${copy}/${name} -D BSDTAR=${BSDTAR} -P ${copy}/pack.cmake)
    file(COPY "${copy}/${name}" DESTINATION "${WORK}/002")
    file(REMOVE_RECURSE "${copy}")
else()
    if(uid STREQUAL "0")
        message("note: the second copy was packed by root too: no setpriv (util-linux) to switch user")
    endif()
    file(COPY "${ARCHIVE}" DESTINATION "${WORK}/002")
    run_step_under(002 "packing ${name} again with bsdtar"
        ${CMAKE_COMMAND} -D REPACK=${WORK}/002/${name} -D BSDTAR=${BSDTAR} -P ${pack_script})
endif()
expect_same_bytes("packing ${name} again twice" "${WORK}/022/${name}" "${WORK}/002/${name}")

# The gzip header's time field (bytes 4 to 7) must be 0, so that the bytes do
# not depend on the second in which the archive was packed.
file(READ "${WORK}/022/${name}" header LIMIT 10 HEX)
string(SUBSTRING "${header}" 8 8 mtime)
if(NOT mtime STREQUAL "00000000")
    message(FATAL_ERROR "${name} packed again carries a time in its gzip header: ${mtime} (hex, little-endian)")
endif()
message("${name} packed again carries no time in its gzip header")

run_script_with_runners("checking ${name} as packed again" ${CMAKE_CURRENT_LIST_DIR}/check_archive.cmake
    -D ARCHIVE=${WORK}/022/${name} -D EXPECTED=${EXPECTED} -D WORK=${WORK}/check)
