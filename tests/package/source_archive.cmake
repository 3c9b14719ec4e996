# usage: cmake -D SOURCE=<dir> -D FIRST=<dir> -D WORK=<dir> -D CONFIG=<config> -D GIT=<git> -D SOURCE_ARCHIVE=<file name>
#          -D PRESET=<configure preset> -D ARCHIVE=<file name> [-D DEB=<file name>] -P source_archive.cmake
# Makes the source archive twice, and packs the release from it as someone
# who downloads it does: the same bytes each time.
#
# The source archive made twice in FIRST, the build that packed the release
# (umask 022 and 002): the same bytes, the last commit's files with git's
# modes and nothing else. Where the checkout is the last commit, the unpacked
# archive, built with PRESET outside any git work tree, packs what
# reproducible_and_runs.cmake packed; else it says SKIP and why.

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../harness/scripted_build.cmake)

set(build "${FIRST}")
foreach(umask IN ITEMS 022 002)
    run_step_under(${umask} "making the source archive"
        ${CMAKE_COMMAND} --build ${build} --config ${CONFIG} --target source_archive)
    file(COPY "${build}/${SOURCE_ARCHIVE}" DESTINATION "${WORK}/source-archive-${umask}")
endforeach()
expect_same_bytes("making the source archive twice"
    "${WORK}/source-archive-022/${SOURCE_ARCHIVE}" "${WORK}/source-archive-002/${SOURCE_ARCHIVE}")

set(unpacked "${WORK}/unpacked-source")
unpack(held "${build}/${SOURCE_ARCHIVE}" "${unpacked}")
string(REGEX REPLACE "\\.tar\\.gz$" "" top "${SOURCE_ARCHIVE}")
# The last commit's files, each line "<mode> <type> <object>\t<path>".
execute_process(COMMAND ${GIT} -C ${SOURCE} ls-tree -r HEAD
    OUTPUT_VARIABLE tree OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "git ls-tree failed in ${SOURCE}")
endif()
string(REPLACE "\n" ";" tracked "${tree}")
list(TRANSFORM tracked REPLACE "^[0-9]+ [a-z]+ [0-9a-f]+\t" "${top}/")
list(SORT tracked)
set(missing ${tracked})
list(REMOVE_ITEM missing ${held})
set(extra ${held})
list(REMOVE_ITEM extra ${tracked})
if(missing OR extra)
    list(JOIN missing "\n  " missing)
    list(JOIN extra "\n  " extra)
    message(FATAL_ERROR "${SOURCE_ARCHIVE} lacks these files of the last commit:\n  ${missing}\n"
                        "and holds these, which the last commit does not:\n  ${extra}")
endif()
message("${SOURCE_ARCHIVE} holds the files of the last commit and nothing else")

# Each entry's mode is the one git gives it, whoever packs it: rwxr-xr-x for
# a folder and for what git holds as executable (100755), rw-r--r-- for the
# other files; a symbolic link has no mode of its own.
string(REGEX MATCHALL "100755 blob [0-9a-f]+\t[^\n]+" executables "${tree}")
list(TRANSFORM executables REPLACE "^100755 blob [0-9a-f]+\t" "${top}/")
find_program(tar NAMES tar bsdtar REQUIRED)
execute_process(COMMAND ${tar} -tvzf "${build}/${SOURCE_ARCHIVE}"
    OUTPUT_VARIABLE listing OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${tar} -tvzf failed on ${SOURCE_ARCHIVE}")
endif()
string(REPLACE "\n" ";" entries "${listing}")
foreach(entry IN LISTS entries)
    if(entry MATCHES "^l")
        continue()
    endif()
    string(REGEX REPLACE "^([^ ]+) .* ([^ ]+)$" "\\1;\\2" fields "${entry}")
    list(GET fields 0 mode)
    list(GET fields 1 path)
    string(REGEX REPLACE "/$" "" path "${path}")
    list(FIND executables "${path}" executable)
    if(mode MATCHES "^d" OR executable GREATER -1)
        set(wanted "rwxr-xr-x")
    else()
        set(wanted "rw-r--r--")
    endif()
    if(NOT mode MATCHES "^[-d]${wanted}$")
        message(FATAL_ERROR "${SOURCE_ARCHIVE}: ${path} is ${mode}, where git's mode for it gives ${wanted}:\n  ${entry}")
    endif()
endforeach()
message("every entry of ${SOURCE_ARCHIVE} has git's mode for it")

# The archive from the source archive, as someone who downloads it packs it.
execute_process(COMMAND ${GIT} -C ${SOURCE} status --porcelain --untracked-files=no
    OUTPUT_VARIABLE changed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "git status failed in ${SOURCE}")
endif()
if(NOT changed STREQUAL "")
    message("SKIP: the checkout differs from its last commit, so its archive cannot be the source archive's:\n"
            "${changed}")
    return()
endif()
set(from_source "${WORK}/from-source-archive")
set(no_work_tree ${CMAKE_COMMAND} -E env "GIT_CEILING_DIRECTORIES=${unpacked}")
execute_process(COMMAND ${no_work_tree} ${GIT} -C ${unpacked}/${top} rev-parse --git-dir
    RESULT_VARIABLE status OUTPUT_VARIABLE found ERROR_QUIET)
if(status EQUAL 0)
    message(FATAL_ERROR "git finds a repository (${found}) for the unpacked source archive even so: "
                        "this test would not show that it packs without one")
endif()
run_step("configuring the unpacked source archive"
    ${no_work_tree} ${CMAKE_COMMAND} -S ${unpacked}/${top} -B ${from_source} --preset ${PRESET})
run_step("building and packing it"
    ${no_work_tree} ${CMAKE_COMMAND} --build ${from_source} --config ${CONFIG} --target archive)
foreach(package IN ITEMS ${ARCHIVE} ${DEB})
    expect_same_bytes("packing the checkout and the unpacked source archive"
        "${build}/${package}" "${from_source}/${package}")
endforeach()
