# usage: cmake -D ARCHIVE=<file> -D EXPECTED=<board file> -D WORK=<dir> [-D PAUSE_PROGRAM=<command>]
#          [-D EMULATOR=<runner>] [-D ARCHITECTURES=<list>] -P check_archive.cmake
# Unpacks a release archive and checks it as a user meets it on the platform
# it is for.
#
# An archive as a user meets it: one folder named like it (a zip: none, as
# Extract All makes one) holds bin/ with the program, share/doc/knights_tour/
# with README.md, LICENSE, CHANGELOG.md, CONTRIBUTING.md and docs/ (tour.svg,
# install.md, knights_tour.1), in a .tar.gz the manual page in
# share/man/man1/, and nothing else (tests/docs/readme.sh follows their
# links); a .tar.gz's entries are root's; with ARCHITECTURES (macOS), lipo
# finds exactly those, and the program runs as each (arch); the program
# runs as run_program.cmake expects, against PAUSE_PROGRAM (by default what
# std::system runs: cmd.exe /c PAUSE for a zip, sh -c PAUSE for a .tar.gz),
# under EMULATOR (by default $KNIGHTS_TOUR_EMULATOR: Wine for the zip).

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../harness/scripted_build.cmake)

foreach(required ARCHIVE EXPECTED WORK)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "check_archive.cmake: ${required} is not set")
    endif()
endforeach()
get_filename_component(source "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
get_filename_component(ARCHIVE "${ARCHIVE}" ABSOLUTE)
get_filename_component(WORK "${WORK}" ABSOLUTE)
get_filename_component(EXPECTED "${EXPECTED}" ABSOLUTE)
if(NOT DEFINED EMULATOR AND DEFINED ENV{KNIGHTS_TOUR_EMULATOR})
    set(EMULATOR "$ENV{KNIGHTS_TOUR_EMULATOR}")
endif()
get_filename_component(archive_name "${ARCHIVE}" NAME)

if(archive_name MATCHES "\\.zip$")
    set(zip ON)
    set(program_name knights_tour.exe)
else()
    set(zip OFF)
    set(program_name knights_tour)
endif()
string(REGEX REPLACE "\\.(tar\\.gz|zip)$" "" top "${archive_name}")

file(REMOVE_RECURSE "${WORK}")
set(unpacked "${WORK}/unpacked")
unpack(held "${ARCHIVE}" "${unpacked}")

# A .tar.gz holds everything in one folder named like it; a zip has no top
# folder, since Windows' Extract All makes one.
if(zip)
    set(top "")
else()
    string(APPEND top "/")
endif()
set(docs "${top}share/doc/knights_tour")
set(program "${top}bin/${program_name}")
set(manual "${top}share/man/man1/knights_tour.1")
set(expected_files "${program}" "${docs}/README.md" "${docs}/LICENSE" "${docs}/CHANGELOG.md"
    "${docs}/CONTRIBUTING.md" "${docs}/docs/tour.svg" "${docs}/docs/install.md" "${docs}/docs/knights_tour.1")
if(NOT zip)
    list(APPEND expected_files "${manual}")
endif()
list(SORT expected_files)
if(NOT held STREQUAL expected_files)
    list(JOIN held "\n  " held_text)
    list(JOIN expected_files "\n  " expected_text)
    message(FATAL_ERROR "${archive_name} holds:\n  ${held_text}\nexpected:\n  ${expected_text}")
endif()
message("${archive_name} holds what it should and nothing else")

if(NOT zip)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
        "${source}/docs/knights_tour.1" "${unpacked}/${manual}" RESULT_VARIABLE differ)
    if(differ)
        message(FATAL_ERROR "${archive_name}: ${manual} is not docs/knights_tour.1")
    endif()
endif()

# GNU tar lists an owner as uid/gid, bsdtar as uid and gid in two columns.
if(NOT zip)
    find_program(tar NAMES tar bsdtar REQUIRED)
    execute_process(COMMAND ${tar} --numeric-owner -tvzf "${ARCHIVE}"
        OUTPUT_VARIABLE listing RESULT_VARIABLE status)
    string(REGEX REPLACE "\n$" "" listing "${listing}")
    string(REPLACE "\n" ";" entries "${listing}")
    if(NOT status EQUAL 0 OR NOT entries)
        message(FATAL_ERROR "${tar} could not list ${archive_name}")
    endif()
    foreach(entry IN LISTS entries)
        if(NOT entry MATCHES "^[^ ]+ +(0/0|[0-9]+ +0 +0) ")
            message(FATAL_ERROR "${archive_name}: an entry that does not belong to root (0/0):\n  ${entry}")
        endif()
    endforeach()
    message("every entry of ${archive_name} belongs to root (0/0)")
endif()

if(ARCHITECTURES)
    execute_process(COMMAND lipo -archs "${unpacked}/${program}"
        OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    separate_arguments(found UNIX_COMMAND "${found}")
    list(SORT found)
    set(wanted ${ARCHITECTURES})
    list(SORT wanted)
    if(NOT status EQUAL 0 OR NOT found STREQUAL wanted)
        message(FATAL_ERROR "lipo finds '${found}' in ${program}; expected '${wanted}'")
    endif()
    message("${program} holds ${found}")
endif()

if(NOT DEFINED PAUSE_PROGRAM)
    if(zip)
        set(PAUSE_PROGRAM cmd.exe /c PAUSE)
    else()
        set(PAUSE_PROGRAM sh -c PAUSE)
    endif()
endif()
set(INPUT "${WORK}/empty_input")
file(WRITE "${INPUT}" "")
set(CRLF ${zip})

check_program_run("running ${program} from ${archive_name}" "${unpacked}/${program}" "${WORK}/run")
message("${program} from ${archive_name} ran as it should")

# Each architecture of a universal program, as that architecture: an Intel
# Mac runs arm64 not at all, Apple silicon runs x86_64 only with Rosetta.
# The release promises both, so both must run.
foreach(architecture IN LISTS ARCHITECTURES)
    execute_process(COMMAND arch -${architecture} /usr/bin/true RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${architecture}: this Mac cannot run it (arch -${architecture} /usr/bin/true: ${status}), "
                            "so ${archive_name}'s ${architecture} program cannot be checked here")
    endif()
    set(EMULATOR arch -${architecture})
    check_program_run("running ${program} from ${archive_name} as ${architecture}"
        "${unpacked}/${program}" "${WORK}/run-${architecture}")
    message("${program} from ${archive_name} ran as it should as ${architecture}")
endforeach()
