# Runs the commands of README.md as it writes them, in a copy of the source
# of their own, with HOME in WORK, and checks what each promises:
#   - the run command (the README's first shell block) builds the program and
#     runs it: after the build's output, the board and the hand-over's, as
#     the pause program leaves them, status 0;
#   - the example (the text block after "it prints:") is what that run shows
#     on a terminal: the program's standard output, then the hand-over's
#     standard error;
#   - the one compiler command builds a program that prints the board;
#   - the install command puts the program in ~/.local/bin, and the
#     uninstall command takes away every file it installed;
#   - the download section names the newest release (dated in
#     CHANGELOG.md), or says there is none, and no file of one version;
#   - the apt command checks the Debian package against a SHA256SUMS and
#     asks sudo for apt install ./<the package> (sudo is a stand-in), and the
#     removal names the package;
#   - the Linux archive's check passes, with its line in a SHA256SUMS; the
#     unpack command puts a program that runs in
#     ~/.local/opt/knights_tour/bin; the PATH lines, run twice, put it on
#     PATH at once and add one line to ~/.profile (and, for zsh, to
#     ~/.zprofile), after which a new login of that shell with a default
#     PATH finds the program and its manual page; the removal takes away the
#     folder and that line, and leaves the rest of the profile;
#   - no command changes the mode of a folder the user already has
#     (~/.local/share, made 0700 first);
#   - .ci/run runs the README's test command.
#
#   cmake -D SOURCE=<dir> -D WORK=<dir> -D ARCHIVE=<Linux archive> -D DEB=<Debian package> -D EXPECTED=<board file>
#         -D PAUSE_PROGRAM=<exe> -D ZSH=<zsh> -P readme_commands.cmake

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

# The block that starts with <start>, into <out_var>.
function(block_starting out_var start)
    foreach(block IN LISTS shell_blocks)
        string(FIND "${block}" "${start}" at)
        if(at EQUAL 0)
            set(${out_var} "${block}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "README.md has no shell block that starts with '${start}'")
endfunction()

# Runs <command> with sh in <folder>, HOME at WORK/home and empty standard
# input; its output lands in WORK/<tag>.out and .err; fails unless status 0.
set(INPUT "${WORK}/empty_input")
function(run_as_written tag folder command)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK}/home sh -c "${command}"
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
message("installed, then uninstalled: no file left")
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

# The downloads, checked against a SHA256SUMS that lists one other file too.
get_filename_component(archive_name "${ARCHIVE}" NAME)
get_filename_component(deb_name "${DEB}" NAME)
set(download "${WORK}/download")
file(COPY "${ARCHIVE}" "${DEB}" DESTINATION "${download}")
file(SHA256 "${ARCHIVE}" archive_hash)
file(SHA256 "${DEB}" deb_hash)
file(WRITE "${download}/SHA256SUMS"
    "0000  knights_tour-0-Other.tar.gz\n${archive_hash}  ${archive_name}\n${deb_hash}  ${deb_name}\n")

# The Debian package: sudo is a stand-in that records what it was asked to
# run (package_debian_package installs the package for real, in a root
# folder of its own), and the removal names the package.
set(stand_ins "${WORK}/stand-ins")
file(WRITE "${stand_ins}/sudo" "#!/bin/sh\nprintf '%s\\n' \"$*\" > \"$SUDO_CALLED\"\n")
file(CHMOD "${stand_ins}/sudo" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
block_starting(apt_command "grep -- _amd64.deb SHA256SUMS ")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "PATH=${stand_ins}:$ENV{PATH}" "SUDO_CALLED=${WORK}/sudo.called"
        sh -c "${apt_command}"
    WORKING_DIRECTORY "${download}" INPUT_FILE "${INPUT}" RESULT_VARIABLE status)
file(READ "${WORK}/sudo.called" called)
if(NOT status EQUAL 0 OR NOT called STREQUAL "apt install ./${deb_name}\n")
    message(FATAL_ERROR "README.md's\n  ${apt_command}\nrun where ${deb_name} is, asked sudo for "
                        "(status ${status}):\n  ${called}expected:\n  apt install ./${deb_name}")
endif()
execute_process(COMMAND dpkg-deb --field "${DEB}" Package OUTPUT_VARIABLE package OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT readme MATCHES "`sudo apt remove ${package}`")
    message(FATAL_ERROR "README.md does not remove the package by its name: '`sudo apt remove ${package}`'")
endif()
message("README.md's apt command checks and installs ${deb_name}, and its removal names ${package}")

# The archive: checked, then unpacked into ~/.local.
block_starting(verify_command "grep -- -Linux.tar.gz SHA256SUMS ")
run_as_written(verify "${download}" "${verify_command}")
block_starting(unpack_command "mkdir -p ~/.local/opt/knights_tour && tar ")
run_as_written(unpack "${download}" "${unpack_command}")
set(own_folder "${prefix}/opt/knights_tour")
check_program_run("running the program unpacked into ~/.local/opt/knights_tour" "${own_folder}/bin/knights_tour"
    "${WORK}/unpacked-run")
expect_own_folder_kept("the unpack command")

# The PATH lines, for bash as written and for zsh with ~/.zprofile in place
# of ~/.profile, twice each: the shell that runs them finds the program at
# once; the profile holds one line, after the user's own; and a new login of
# that shell with a default PATH finds the program, and man (man-db, through
# PATH) its page. The removal then takes the folder and that line away, and
# leaves the user's own line.
block_starting(path_lines "export PATH=")
block_starting(removal "rm -rf ~/.local/opt/knights_tour && ")
set(own_line "# the user's own line\n")
set(wanted "${own_folder}/bin/knights_tour\n${own_folder}/share/man/man1/knights_tour.1\n")
foreach(profile IN ITEMS .profile .zprofile)
    if(profile STREQUAL ".zprofile")
        set(shell "${ZSH}")
        run_as_written(unpack "${download}" "${unpack_command}")
    else()
        set(shell bash)
    endif()
    string(REPLACE "~/.profile" "~/${profile}" lines "${path_lines}")
    string(REPLACE "~/.profile" "~/${profile}" remove "${removal}")
    file(WRITE "${WORK}/home/${profile}" "${own_line}")
    foreach(time IN ITEMS first second)
        run_as_written(path "${WORK}/home" "${lines}\ncommand -v knights_tour")
        file(READ "${WORK}/path.out" found)
        if(NOT found STREQUAL "${own_folder}/bin/knights_tour\n")
            message(FATAL_ERROR "after README.md's PATH lines, the same shell finds '${found}'")
        endif()
    endforeach()
    file(READ "${WORK}/home/${profile}" written)
    if(NOT written STREQUAL "${own_line}export PATH=\"$HOME/.local/opt/knights_tour/bin:$PATH\"\n")
        message(FATAL_ERROR "README.md's PATH lines, run twice, left ~/${profile}:\n${written}")
    endif()
    execute_process(
        COMMAND env -i HOME=${WORK}/home PATH=/usr/local/bin:/usr/bin:/bin
            ${shell} -l -c "command -v knights_tour && man -w knights_tour"
        WORKING_DIRECTORY "${WORK}/home" INPUT_FILE "${INPUT}"
        OUTPUT_VARIABLE found ERROR_VARIABLE found RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT found STREQUAL wanted)
        message(FATAL_ERROR "after README.md's PATH lines for ~/${profile}, a new ${shell} login finds "
                            "(status ${status}):\n${found}expected:\n${wanted}")
    endif()
    message("after README.md's PATH lines, this shell and a new ${shell} login find the program and its page")
    run_as_written(remove "${WORK}/home" "${remove}")
    file(READ "${WORK}/home/${profile}" written)
    file(GLOB left "${WORK}/home/${profile}.*")
    if(EXISTS "${own_folder}" OR NOT written STREQUAL own_line OR left)
        message(FATAL_ERROR "README.md's removal left ${own_folder} or its PATH line or a copy (${left}):\n${written}")
    endif()
    message("README.md's removal took the folder and the PATH line away, and kept the rest of ~/${profile}")
    expect_own_folder_kept("the removal command")
    file(REMOVE "${WORK}/home/${profile}")
endforeach()

# CI's entry point runs the README's test command.
block_starting(test_command ".ci/install-deps ")
file(STRINGS "${SOURCE}/.ci/run" ci_lines ENCODING UTF-8)
list(FILTER ci_lines EXCLUDE REGEX "^(#|set |cd |$)")
if(NOT ci_lines STREQUAL test_command)
    message(FATAL_ERROR ".ci/run runs\n  ${ci_lines}\nnot README.md's test command\n  ${test_command}")
endif()
message(".ci/run runs README.md's test command")
