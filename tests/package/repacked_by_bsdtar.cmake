# usage: cmake -D ARCHIVE=<archive.tar.gz> -D BSDTAR=<bsdtar> -D WORK=<dir> -D EXPECTED=<board file>
#          -D PAUSE_PROGRAM=<exe> [-D SETPRIV=<setpriv>] -P repacked_by_bsdtar.cmake
# Packs the Linux archive again as macOS's tar does, and checks that it
# gives the same bytes for everyone.
#
# The Linux archive packed again with bsdtar, as on macOS, twice (umask 022 as
# this user, 002 as nobody): the same bytes, no time in the gzip header, and
# check_archive.cmake passes.

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../harness/scripted_build.cmake)

get_filename_component(name "${ARCHIVE}" NAME)
set(pack_scripts ${CMAKE_CURRENT_LIST_DIR}/../../cmake/pack.cmake ${CMAKE_CURRENT_LIST_DIR}/../../cmake/Utf8.cmake)
file(REMOVE_RECURSE "${WORK}")

# Packs a copy of the archive again in <folder>, under <umask>, with the
# pack scripts copied beside it, and run by the command prefix given after
# those (a user switch), if any.
function(repack_copy umask folder)
    file(COPY "${ARCHIVE}" ${pack_scripts} DESTINATION "${folder}")
    if(ARGN)
        give_to_other_user("${folder}")
    endif()
    run_step_under(${umask} "packing ${name} again with bsdtar"
        ${ARGN} ${CMAKE_COMMAND} -D REPACK=${folder}/${name} -D BSDTAR=${BSDTAR} -P ${folder}/pack.cmake)
endfunction()

repack_copy(022 "${WORK}/022")
other_user(as_other_user copy)
if(as_other_user)
    repack_copy(002 "${copy}" ${as_other_user})
    file(COPY "${copy}/${name}" DESTINATION "${WORK}/002")
    file(REMOVE_RECURSE "${copy}")
    message("${name} was packed again by user 65534")
else()
    repack_copy(002 "${WORK}/002")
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
