# Runs the commands of README.md as it writes them, in a copy of the source
# of their own, with HOME in WORK, and checks what each promises:
#   - the run command (the README's first shell block) builds the program and
#     runs it: after the build's output, the board and the hand-over's, as
#     the pause program leaves them, status 0;
#   - the one compiler command builds a program that prints the board;
#   - the install command puts the program in ~/.local/bin, and the
#     uninstall command takes away every file it installed;
#   - the Linux download's check passes on the archive given, with its line
#     in a SHA256SUMS, and the unpack command puts a program that runs in
#     ~/.local/bin;
#   - .ci/run runs the README's test command.
#
#   cmake -D SOURCE=<dir> -D WORK=<dir> -D ARCHIVE=<Linux archive> -D EXPECTED=<board file>
#         -D PAUSE_PROGRAM=<exe> -P readme_commands.cmake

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

# The Linux download: checked against SHA256SUMS, then unpacked into ~/.local.
get_filename_component(archive_name "${ARCHIVE}" NAME)
set(download "${WORK}/download")
file(COPY "${ARCHIVE}" DESTINATION "${download}")
file(SHA256 "${ARCHIVE}" hash)
file(WRITE "${download}/SHA256SUMS" "0000  knights_tour-0-Other.tar.gz\n${hash}  ${archive_name}\n")
string(REGEX MATCH "- Linux: `([^`]+)`" found "${readme}")
if(NOT found)
    message(FATAL_ERROR "README.md gives no Linux check of a download ('- Linux: `...`')")
endif()
run_as_written(verify "${download}" "${CMAKE_MATCH_1}")
block_starting(unpack_command "mkdir -p ~/.local && tar ")
run_as_written(unpack "${download}" "${unpack_command}")
check_program_run("running the program unpacked into ~/.local" "${prefix}/bin/knights_tour" "${WORK}/unpacked-run")

# CI's entry point runs the README's test command.
block_starting(test_command ".ci/install-deps ")
file(STRINGS "${SOURCE}/.ci/run" ci_lines)
list(FILTER ci_lines EXCLUDE REGEX "^(#|set |cd |$)")
if(NOT ci_lines STREQUAL test_command)
    message(FATAL_ERROR ".ci/run runs\n  ${ci_lines}\nnot README.md's test command\n  ${test_command}")
endif()
message(".ci/run runs README.md's test command")
