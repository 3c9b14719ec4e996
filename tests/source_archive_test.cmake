# Makes the source archive in the two builds that package_test.cmake left,
# the first under umask 022 and the second under umask 002 (on POSIX hosts):
# the two must be the same bytes, and hold the files of the last commit and
# nothing else.
#
#   cmake -D SOURCE=<dir> -D WORK=<dir> -D CONFIG=<config> -D GIT=<git>
#         -D SOURCE_ARCHIVE=<file name> -P source_archive_test.cmake

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/scripted_build.cmake)

set(copies first second)
set(umasks 022 002)
foreach(copy umask IN ZIP_LISTS copies umasks)
    run_step_under(${umask} "making the source archive in the ${copy} build"
        ${CMAKE_COMMAND} --build ${WORK}/${copy} --config ${CONFIG} --target source_archive)
endforeach()
file(SHA256 "${WORK}/first/${SOURCE_ARCHIVE}" first_hash)
file(SHA256 "${WORK}/second/${SOURCE_ARCHIVE}" second_hash)
if(NOT first_hash STREQUAL second_hash)
    message(FATAL_ERROR "making the source archive twice gave two different files:\n"
                        "  ${first_hash}  first/${SOURCE_ARCHIVE}\n  ${second_hash}  second/${SOURCE_ARCHIVE}")
endif()
message("both builds made the same bytes: ${first_hash}  ${SOURCE_ARCHIVE}")

set(unpacked "${WORK}/unpacked-source")
unpack(held "${WORK}/first/${SOURCE_ARCHIVE}" "${unpacked}")
string(REGEX REPLACE "\\.tar\\.gz$" "" top "${SOURCE_ARCHIVE}")
execute_process(COMMAND ${GIT} -C ${SOURCE} ls-tree -r --name-only HEAD
    OUTPUT_VARIABLE tracked OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "git ls-tree failed in ${SOURCE}")
endif()
string(REPLACE "\n" ";" tracked "${tracked}")
list(TRANSFORM tracked PREPEND "${top}/")
list(SORT tracked)
if(NOT held STREQUAL tracked)
    message(FATAL_ERROR "${SOURCE_ARCHIVE} holds:\n  ${held}\nthe last commit:\n  ${tracked}")
endif()
message("${SOURCE_ARCHIVE} holds the files of the last commit and nothing else")
