# Packs the release archive of a build, as `cmake --build <build> --target
# archive` runs it: cpack, with every entry of the archive owned by root
# (user and group id 0), whoever packs. The same commit then gives the same
# bytes for everyone, and `sudo tar -x` leaves files that belong to root, not
# to whoever packed them. CPack takes each entry's owner from the file it
# packs, and CMake 3.25 has no setting for it.
#
#   cmake -D BUILD=<build folder> -D CONFIG=<config> -D CPACK=<cpack>
#         [-D FAKEROOT=<fakeroot>] [-D BSDTAR=<bsdtar>] -P pack.cmake
#   cmake -D REPACK=<archive.tar.gz> -D BSDTAR=<bsdtar> -P pack.cmake
#
# With BSDTAR (macOS, whose tar is bsdtar and which has no fakeroot), cpack's
# archive is always unpacked and packed again by bsdtar, every entry given to
# root, in the same order, with the same modes and times: the same bytes as
# root or as anyone else. Without it, as root, cpack packs as it is; as
# anyone else, cpack runs under FAKEROOT (Linux; Debian: fakeroot), where
# every file it reads belongs to root, and gives the bytes root would get.
#
# The second form only packs an archive again, as the first does with BSDTAR.

cmake_policy(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/Utf8.cmake)

# Packs the .tar.gz <archive> again with bsdtar, in place.
function(repack archive)
    get_filename_component(archive "${archive}" ABSOLUTE)
    set(work "${archive}.repack")
    file(REMOVE_RECURSE "${work}")
    file(MAKE_DIRECTORY "${work}/tree")
    execute_process(COMMAND ${utf8} ${CMAKE_COMMAND} -E tar tf "${archive}"
        OUTPUT_FILE "${work}/entries" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cannot list ${archive}")
    endif()
    execute_process(COMMAND ${utf8} ${CMAKE_COMMAND} -E tar xf "${archive}"
        WORKING_DIRECTORY "${work}/tree" RESULT_VARIABLE status)
    file(GLOB_RECURSE unpacked "${work}/tree/*")
    if(NOT status EQUAL 0 OR NOT unpacked)
        message(FATAL_ERROR "cannot unpack ${archive}")
    endif()
    # ustar headers carry no access or change times; entries go in the order
    # listed (-n: a folder's entry alone), without extended attributes, ACLs,
    # file flags or macOS metadata; gzip records no time.
    execute_process(
        COMMAND ${utf8} ${CMAKE_COMMAND} -E env COPYFILE_DISABLE=1
            ${BSDTAR} -c -z -n --format ustar --uid 0 --gid 0 --uname root --gname wheel
            --no-xattrs --no-acls --no-fflags --no-mac-metadata --options gzip:!timestamp
            -f "${work}/archive.tar.gz" -T "${work}/entries"
        WORKING_DIRECTORY "${work}/tree" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "bsdtar could not pack ${archive} again (${status})")
    endif()
    file(RENAME "${work}/archive.tar.gz" "${archive}")
    file(REMOVE_RECURSE "${work}")
    message("${archive}: every entry given to root")
endfunction()

if(REPACK)
    repack("${REPACK}")
    return()
endif()

foreach(required BUILD CONFIG CPACK)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "pack.cmake: ${required} is not set")
    endif()
endforeach()

set(wrapper "")
if(NOT BSDTAR AND CMAKE_HOST_UNIX)
    execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT uid STREQUAL "0")
        if(NOT FAKEROOT)
            message(FATAL_ERROR "Packing as another user than root needs fakeroot (Debian: fakeroot), so that "
                                "the archive's entries belong to root; install it and configure again.")
        endif()
        set(wrapper ${FAKEROOT} --)
    endif()
endif()

# CPack's DEB generator gives the members of the .deb the modes of the files
# it wrote them from: packing under umask 022 makes them the same for all.
if(CMAKE_HOST_UNIX)
    list(PREPEND wrapper sh -c "umask 022 && exec \"$@\"" sh)
endif()
list(PREPEND wrapper ${utf8})
execute_process(COMMAND ${wrapper} ${CPACK} -C ${CONFIG} --config CPackConfig.cmake
    WORKING_DIRECTORY "${BUILD}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack failed (${status})")
endif()

if(BSDTAR)
    include("${BUILD}/CPackConfig.cmake")
    repack("${BUILD}/${CPACK_PACKAGE_FILE_NAME}.tar.gz")
endif()
