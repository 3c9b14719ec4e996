# usage: cmake -D ARCHIVE=<archive> -D WRONG_PROGRAM=<exe> -D EXPECTED=<board file> -D WORK=<dir>
#          -D PAUSE_PROGRAM=<exe> [-D EMULATOR=<runner>] -P check_rejects_wrong_board.cmake
# Shows that the archive check runs the archive's program.
#
# The check's own check: the archive with its program swapped for one that
# prints another text must fail check_archive.cmake on standard output; the
# test passes on that failure's report. Needs GNU tar.

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../harness/scripted_build.cmake)

get_filename_component(name "${ARCHIVE}" NAME)
unpack(held "${ARCHIVE}" "${WORK}/tree")
list(FILTER held INCLUDE REGEX "(^|/)bin/knights_tour(\\.exe)?$")
if(NOT held)
    message(FATAL_ERROR "${name} holds no bin/knights_tour")
endif()
file(COPY_FILE "${WRONG_PROGRAM}" "${WORK}/tree/${held}")
file(GLOB entries RELATIVE "${WORK}/tree" "${WORK}/tree/*")
file(MAKE_DIRECTORY "${WORK}/wrong")
if(name MATCHES "\\.zip$")
    run_step("packing ${name} with another program" ${CMAKE_COMMAND} -E chdir "${WORK}/tree"
        ${utf8} ${CMAKE_COMMAND} -E tar cf "${WORK}/wrong/${name}" --format=zip ${entries})
else()
    run_step("packing ${name} with another program" tar --owner=0 --group=0 --numeric-owner
        -czf "${WORK}/wrong/${name}" -C "${WORK}/tree" ${entries})
endif()
# The check, which must fail, saying so (the test's PASS_REGULAR_EXPRESSION).
run_step("checking ${name} with another program"
    ${CMAKE_COMMAND} "-DPAUSE_PROGRAM=${PAUSE_PROGRAM}" "-DEMULATOR=${EMULATOR}" "-DARCHIVE=${WORK}/wrong/${name}"
    "-DEXPECTED=${EXPECTED}" "-DWORK=${WORK}/check" -P ${CMAKE_CURRENT_LIST_DIR}/check_archive.cmake)
