# usage: cmake -D SOURCE=<dir> -D WORK=<dir> -D EXPECTED=<board file> -D PAUSE_PROGRAM=<exe>
#          -P readme_commands.cmake
# Runs README.md's commands as it writes them, in copies of the source with
# HOME in WORK, and checks what each promises.
#
# The run command (its first shell block) ends with the
# board and the hand-over, status 0; the example after "it prints:" is what
# that run shows on a terminal; the Ninja command builds with Ninja and runs,
# with a make that fails first on PATH; the compiler command's program prints
# the board; cmake --install puts the program in ~/.local/bin, the uninstall
# command takes every file away and every folder the install made, no other,
# and ~/.local/share keeps its mode (0700); the Download section names the
# newest release, dated in CHANGELOG.md, or says there is none, and names no
# file of one version; .ci/run runs the test command; every shell block is one
# of these.

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../harness/scripted_build.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../harness/compare.cmake)

file(READ "${SOURCE}/README.md" readme)

# The shell blocks of the README, in order, each as one string.
string(REGEX MATCHALL "\n```sh\n[^`]*```" blocks "${readme}")
set(shell_blocks "")
foreach(block IN LISTS blocks)
    string(REGEX REPLACE "^\n```sh\n(.*)\n```$" "\\1" block "${block}")
    string(REPLACE ";" "\\;" block "${block}")
    list(APPEND shell_blocks "${block}")
endforeach()

# The block that starts with <start>, into <out_var>; the block is marked
# as checked.
function(block_starting out_var start)
    foreach(block IN LISTS shell_blocks)
        string(FIND "${block}" "${start}" at)
        if(at EQUAL 0)
            set(${out_var} "${block}" PARENT_SCOPE)
            set_property(GLOBAL APPEND PROPERTY checked_blocks "${start}")
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "README.md has no shell block that starts with '${start}'")
endfunction()

# Runs <command> with sh in <folder>, HOME at WORK/home, the environment's
# other <NAME=value>s, and empty standard input; its output lands in
# WORK/<tag>.out and .err; fails unless status 0.
#   run_as_written(<tag> <folder> <command> [<NAME=value>...])
set(INPUT "${WORK}/empty_input")
function(run_as_written tag folder command)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK}/home ${ARGN} sh -c "${command}"
        WORKING_DIRECTORY "${folder}" INPUT_FILE "${INPUT}"
        OUTPUT_FILE "${WORK}/${tag}.out" ERROR_FILE "${WORK}/${tag}.err" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        file(READ "${WORK}/${tag}.err" err)
        message(FATAL_ERROR "README.md's command, run in ${folder}, failed (${status}):\n  ${command}\n${err}")
    endif()
    message("ran as README.md writes it: ${command}")
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/home")
file(WRITE "${INPUT}" "")
# A folder the user already has, with a mode of its own.
file(MAKE_DIRECTORY "${WORK}/home/.local/share")
file(CHMOD "${WORK}/home/.local/share" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
function(expect_own_folder_kept after)
    execute_process(COMMAND stat -c %a "${WORK}/home/.local/share" OUTPUT_VARIABLE mode
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT mode STREQUAL "700")
        message(FATAL_ERROR "after ${after}, ~/.local/share, which was 700, is ${mode}")
    endif()
endfunction()
set(copy "${WORK}/source")
copy_source("${SOURCE}" "${copy}")

# The run command: the README's first shell block.
list(GET shell_blocks 0 run_command)
if(NOT run_command MATCHES "^cmake --workflow --preset release && ")
    message(FATAL_ERROR "README.md's first shell block is not the run command:\n${run_command}")
endif()
set_property(GLOBAL APPEND PROPERTY checked_blocks "cmake --workflow --preset release && ")
run_as_written(run "${copy}" "${run_command}")
execute_process(COMMAND ${PAUSE_PROGRAM} INPUT_FILE "${INPUT}"
    OUTPUT_FILE "${WORK}/pause.out" ERROR_FILE "${WORK}/pause.err")
# Before the end of each stream comes the build's own output: the last
# bytes are the program's and the hand-over's.
file(READ "${EXPECTED}" board)
file(READ "${WORK}/pause.out" pause_out)
file(READ "${WORK}/pause.err" pause_err)
file(WRITE "${WORK}/expected.out" "${board}${pause_out}")
function(write_tail tag like)
    file(SIZE "${WORK}/${tag}" size)
    file(SIZE "${like}" length)
    math(EXPR from "${size} - ${length}")
    if(from LESS 0)
        set(from 0)
    endif()
    file(READ "${WORK}/${tag}" tail OFFSET ${from})
    file(WRITE "${WORK}/${tag}.tail" "${tail}")
endfunction()
write_tail(run.out "${WORK}/expected.out")
write_tail(run.err "${WORK}/pause.err")
set(report "")
compare_run(report 0 "${WORK}/run.out.tail" "${WORK}/run.err.tail" "${WORK}/expected.out" "${WORK}/pause.err"
    "${EXPECTED}, then what ${PAUSE_PROGRAM} printed" "${PAUSE_PROGRAM}")
if(report)
    message("the end of the run command's output:\n${report}")
    message(FATAL_ERROR "the run command's output does not end as it should: see above")
endif()

# The Ninja command, in a copy of its own, with a make that fails first on PATH.
block_starting(ninja_command "CMAKE_GENERATOR=Ninja ")
copy_source("${SOURCE}" "${WORK}/source-ninja")
run_as_written(ninja "${WORK}/source-ninja" "${ninja_command}" "PATH=${CMAKE_CURRENT_LIST_DIR}/without-make:$ENV{PATH}")
file(READ "${WORK}/ninja.out" ninja_out)
string(FIND "${ninja_out}" "${board}${pause_out}" at REVERSE)
if(at EQUAL -1 OR NOT EXISTS "${WORK}/source-ninja/build/release/build.ninja")
    message(FATAL_ERROR "the Ninja command, with make hidden, did not build with Ninja and print ${EXPECTED}:\n${ninja_out}")
endif()
message("the Ninja command builds and runs the program with make hidden")

# The example: what the run shows on a terminal, standard output then the
# hand-over's word on standard error.
string(REGEX MATCH "it prints:\n\n```text\n([^`]*)```" found "${readme}")
if(NOT found)
    message(FATAL_ERROR "README.md has no example ('it prints:', then a text block)")
endif()
file(WRITE "${WORK}/example" "${CMAKE_MATCH_1}")
file(WRITE "${WORK}/expected.example" "${board}${pause_out}${pause_err}")
compare_files(report "README.md's example" "${WORK}/expected.example" "${WORK}/example"
    "the run command's output: ${EXPECTED} (what the program printed), then what ${PAUSE_PROGRAM} printed")
if(report)
    message("${report}")
    message(FATAL_ERROR "README.md's example (the text block after 'it prints:') is not what the program prints")
endif()
message("README.md's example is what the run command printed")

# The one compiler command, in a folder that holds main.cpp alone.
block_starting(compile_command "c++ ")
file(COPY "${SOURCE}/main.cpp" DESTINATION "${WORK}/compiled")
run_as_written(compile "${WORK}/compiled" "${compile_command}")
set(CRLF OFF)
check_program_run("running the program of the compiler command" "${WORK}/compiled/knights_tour" "${WORK}/compiled-run")

# Install, then uninstall.
string(REGEX MATCH "`(cmake --install [^`]+)`" found "${readme}")
if(NOT found)
    message(FATAL_ERROR "README.md gives no install command ('`cmake --install ...`')")
endif()
set(install_command "${CMAKE_MATCH_1}")
file(GLOB_RECURSE folders_before LIST_DIRECTORIES true "${WORK}/home/*")
run_as_written(install "${copy}" "${install_command}")
set(prefix "${WORK}/home/.local")
foreach(file IN ITEMS bin/knights_tour share/man/man1/knights_tour.1 share/doc/knights_tour/README.md
        share/doc/knights_tour/docs/tour.svg)
    if(NOT EXISTS "${prefix}/${file}")
        message(FATAL_ERROR "the install command put no ${file} in ~/.local")
    endif()
endforeach()
block_starting(uninstall_command "tr ")
run_as_written(uninstall "${copy}" "${uninstall_command}")
file(GLOB_RECURSE left LIST_DIRECTORIES false "${prefix}/*")
if(left)
    message(FATAL_ERROR "the uninstall command left files behind:\n${left}")
endif()
file(GLOB_RECURSE folders_after LIST_DIRECTORIES true "${WORK}/home/*")
if(NOT folders_after STREQUAL folders_before)
    list(REMOVE_ITEM folders_after ${folders_before})
    message(FATAL_ERROR "the uninstall command left HOME with other folders than it had (${folders_before}):\n${folders_after}")
endif()
message("installed, then uninstalled: no file left, and the folders as they were")
expect_own_folder_kept("the install command")

# The download section names the newest release, or says there is none:
# its commands name no version, and so never name a file that no release
# holds. A release that it names is dated in CHANGELOG.md.
string(REGEX MATCH "\n(There is no release yet|The newest release is \\[([0-9.]+)\\]\\(\\.\\./\\.\\./releases/tag/v([0-9.]+)\\))"
    found "${readme}")
if(NOT found)
    message(FATAL_ERROR "README.md says neither 'There is no release yet' nor "
                        "'The newest release is [<version>](../../releases/tag/v<version>)'")
elseif(CMAKE_MATCH_2 AND NOT CMAKE_MATCH_2 STREQUAL CMAKE_MATCH_3)
    message(FATAL_ERROR "README.md names release ${CMAKE_MATCH_2} with the link of v${CMAKE_MATCH_3}")
elseif(CMAKE_MATCH_2)
    file(READ "${SOURCE}/CHANGELOG.md" changelog)
    string(REPLACE "." "\\." version_pattern "${CMAKE_MATCH_2}")
    if(NOT changelog MATCHES "\n## \\[${version_pattern}\\] - [0-9]+-[0-9]+-[0-9]+\n")
        message(FATAL_ERROR "README.md names ${CMAKE_MATCH_2} as the newest release; CHANGELOG.md dates no such release")
    endif()
endif()
string(REGEX MATCHALL "knights[_-]tour[-_][0-9][0-9.]*[-_][^ `]*" named "${readme}")
if(named)
    message(FATAL_ERROR "README.md names files of one version: ${named}\n"
                        "its commands must take whatever version was downloaded")
endif()

# CI's entry point runs the README's test command.
block_starting(test_command ".ci/install-deps ")
file(STRINGS "${SOURCE}/.ci/run" ci_lines ENCODING UTF-8)
list(FILTER ci_lines EXCLUDE REGEX "^(#|set |cd |$)")
if(NOT ci_lines STREQUAL test_command)
    message(FATAL_ERROR ".ci/run runs\n  ${ci_lines}\nnot README.md's test command\n  ${test_command}")
endif()
message(".ci/run runs README.md's test command")

# Every shell block of the README is one that a check above took.
get_property(checked GLOBAL PROPERTY checked_blocks)
foreach(block IN LISTS shell_blocks)
    set(taken OFF)
    foreach(start IN LISTS checked)
        string(FIND "${block}" "${start}" at)
        if(at EQUAL 0)
            set(taken ON)
        endif()
    endforeach()
    if(NOT taken)
        message(FATAL_ERROR "README.md's shell block\n  ${block}\nis run by no check here")
    endif()
endforeach()
message("every shell block of README.md is checked")
