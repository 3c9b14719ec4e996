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
#   - the Linux download's check passes on the archive given, with its line
#     in a SHA256SUMS; the unpack command puts a program that runs in
#     ~/.local/opt/knights_tour/bin; after each PATH line, a new login of its
#     shell (bash for ~/.profile, zsh for ~/.zprofile) with a default PATH
#     finds the program and its manual page; the removal command takes the
#     folder away;
#   - every archive name in the README is of the Linux archive's version;
#   - no command changes the mode of a folder the user already has
#     (~/.local/share, made 0700 first);
#   - .ci/run runs the README's test command.
#
#   cmake -D SOURCE=<dir> -D WORK=<dir> -D ARCHIVE=<Linux archive> -D EXPECTED=<board file>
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
# What comes before the end of each stream is the build's own output.
function(read_tail out_var file length)
    read_hex(hex "${file}")
    string(LENGTH "${hex}" hex_length)
    if(hex_length GREATER length)
        math(EXPR from "${hex_length} - ${length}")
        string(SUBSTRING "${hex}" ${from} -1 hex)
    endif()
    set(${out_var} "${hex}" PARENT_SCOPE)
endfunction()
read_hex(board "${EXPECTED}")
read_hex(pause_out "${WORK}/pause.out")
read_hex(pause_err "${WORK}/pause.err")
string(LENGTH "${board}${pause_out}" out_length)
string(LENGTH "${pause_err}" err_length)
read_tail(out "${WORK}/run.out" ${out_length})
read_tail(err "${WORK}/run.err" ${err_length})
set(report "")
compare_run(report 0 "${out}" "${err}" "${board}" "${pause_out}" "${pause_err}" "${EXPECTED}" "${PAUSE_PROGRAM}")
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
string(HEX "${CMAKE_MATCH_1}" example)
compare_hex(report "README.md's example" "${board}${pause_out}${pause_err}" "${example}"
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
block_starting(install_command "cmake --install ")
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

# The Linux download: checked against SHA256SUMS, then unpacked into ~/.local.
get_filename_component(archive_name "${ARCHIVE}" NAME)
# Every archive the README names is of this version, the Linux archive's.
string(REGEX REPLACE "^(knights_tour-[0-9.]+-).*$" "\\1" current "${archive_name}")
string(REGEX MATCHALL "knights_tour-[0-9]+\\.[0-9]+\\.[0-9]+-" named "${readme}")
list(REMOVE_DUPLICATES named)
if(NOT named STREQUAL current)
    message(FATAL_ERROR "README.md names the archives ${named}*; this version's are ${current}*")
endif()
set(download "${WORK}/download")
file(COPY "${ARCHIVE}" DESTINATION "${download}")
file(SHA256 "${ARCHIVE}" hash)
file(WRITE "${download}/SHA256SUMS" "0000  knights_tour-0-Other.tar.gz\n${hash}  ${archive_name}\n")
block_starting(verify_command "grep -- -Linux.tar.gz SHA256SUMS ")
run_as_written(verify "${download}" "${verify_command}")
block_starting(unpack_command "mkdir -p ~/.local/opt/knights_tour && tar ")
run_as_written(unpack "${download}" "${unpack_command}")
set(own_folder "${prefix}/opt/knights_tour")
check_program_run("running the program unpacked into ~/.local/opt/knights_tour" "${own_folder}/bin/knights_tour"
    "${WORK}/unpacked-run")
expect_own_folder_kept("the unpack command")

# Each PATH line, then a new login of its shell with a default PATH: it
# finds the program, and man (man-db, through PATH) its page.
set(logins 0)
foreach(block IN LISTS shell_blocks)
    if(NOT block MATCHES "^echo 'export PATH=.*>> ~/\\.(z?profile)$")
        continue()
    endif()
    if(CMAKE_MATCH_1 STREQUAL "zprofile")
        set(shell "${ZSH}")
    else()
        set(shell bash)
    endif()
    run_as_written(path "${WORK}/home" "${block}")
    execute_process(
        COMMAND env -i HOME=${WORK}/home PATH=/usr/local/bin:/usr/bin:/bin
            ${shell} -l -c "command -v knights_tour && man -w knights_tour"
        WORKING_DIRECTORY "${WORK}/home" INPUT_FILE "${INPUT}"
        OUTPUT_VARIABLE found ERROR_VARIABLE found RESULT_VARIABLE status)
    set(wanted "${own_folder}/bin/knights_tour\n${own_folder}/share/man/man1/knights_tour.1\n")
    if(NOT status EQUAL 0 OR NOT found STREQUAL wanted)
        message(FATAL_ERROR "after README.md's\n  ${block}\na new ${shell} login finds (status ${status}):\n"
                            "${found}expected:\n${wanted}")
    endif()
    message("after '${block}', a new ${shell} login finds the program and its manual page")
    file(REMOVE "${WORK}/home/.profile" "${WORK}/home/.zprofile")
    math(EXPR logins "${logins} + 1")
endforeach()
if(NOT logins EQUAL 2)
    message(FATAL_ERROR "README.md gives ${logins} PATH lines ('echo 'export PATH=... >> ~/.profile'); "
                        "this test expects one for bash and one for zsh")
endif()

string(REGEX MATCH "delete the folder \\(`([^`]+)`\\)" found "${readme}")
if(NOT found)
    message(FATAL_ERROR "README.md says not how to remove the unpacked folder ('delete the folder (`...`)')")
endif()
run_as_written(remove "${WORK}/home" "${CMAKE_MATCH_1}")
if(EXISTS "${own_folder}")
    message(FATAL_ERROR "README.md's '${CMAKE_MATCH_1}' left ${own_folder}")
endif()
message("README.md's removal command took the unpacked folder away")
expect_own_folder_kept("the removal command")

# CI's entry point runs the README's test command.
block_starting(test_command ".ci/install-deps ")
file(STRINGS "${SOURCE}/.ci/run" ci_lines)
list(FILTER ci_lines EXCLUDE REGEX "^(#|set |cd |$)")
if(NOT ci_lines STREQUAL test_command)
    message(FATAL_ERROR ".ci/run runs\n  ${ci_lines}\nnot README.md's test command\n  ${test_command}")
endif()
message(".ci/run runs README.md's test command")
