# usage: include(tests/harness/scripted_build.cmake)
# Helpers for the test scripts that configure, build, pack, unpack and run
# a copy of the project themselves (builds/, package/, docs/). They read the
# variables those scripts are given: CONFIG, CXX, TOOLCHAIN, EMULATOR, INPUT,
# EXPECTED, PAUSE_PROGRAM and CRLF.

# Runs a command; stops the script, naming the step, if it fails.
function(run_step what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what} failed (${status})")
    endif()
endfunction()

# The compiler options for a copy built like the calling build: its toolchain
# file, or else its compiler.
function(copy_compiler_options out_var)
    if(TOOLCHAIN)
        set(${out_var} -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} PARENT_SCOPE)
    else()
        set(${out_var} -DCMAKE_CXX_COMPILER=${CXX} PARENT_SCOPE)
    endif()
endfunction()

# The path of the program built in <build>, in the folder of configuration
# CONFIG where a multi-configuration generator made one.
function(built_program out_var build name)
    if(EXISTS "${build}/${CONFIG}/${name}")
        set(${out_var} "${build}/${CONFIG}/${name}" PARENT_SCOPE)
    else()
        set(${out_var} "${build}/${name}" PARENT_SCOPE)
    endif()
endfunction()

# Runs the suite's CMake script <script> (a path, or a name in harness/) with
# the options given, and with PAUSE_PROGRAM and EMULATOR handed on: commands
# with arguments, kept whole.
function(run_script_with_runners what script)
    string(REPLACE ";" "\\;" emulator "${EMULATOR}")
    string(REPLACE ";" "\\;" pause_program "${PAUSE_PROGRAM}")
    if(NOT IS_ABSOLUTE "${script}")
        set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${script}")
    endif()
    run_step("${what}" ${CMAKE_COMMAND} "-DPAUSE_PROGRAM=${pause_program}" "-DEMULATOR=${emulator}" ${ARGN}
        -P ${script})
endfunction()

# Runs <program> once and checks the run (run_program.cmake), with its
# output in <work>.
function(check_program_run what program work)
    run_script_with_runners("${what}" run_program.cmake
        "-DCASE=${what}" -D PROGRAM=${program} -D INPUT=${INPUT} -D EXPECTED=${EXPECTED} -D CRLF=${CRLF} -D WORK=${work})
endfunction()

# Fails unless the two files hold the same bytes, naming both with their
# SHA-256 sums and showing where they differ: diffoscope's report where it
# is installed (Debian: diffoscope-minimal), which looks into archives and
# packages, else cmp's first differing byte. Otherwise says so, under <what>.
function(expect_same_bytes what first second)
    file(SHA256 "${first}" first_hash)
    file(SHA256 "${second}" second_hash)
    if(first_hash STREQUAL second_hash)
        message("${what} gave the same bytes: ${first_hash}  ${first}")
        return()
    endif()
    find_program(KNIGHTS_TOUR_DIFFOSCOPE diffoscope)
    if(KNIGHTS_TOUR_DIFFOSCOPE)
        execute_process(COMMAND ${KNIGHTS_TOUR_DIFFOSCOPE} --text - --max-report-size 20000 "${first}" "${second}"
            OUTPUT_VARIABLE shown ERROR_VARIABLE shown)
    else()
        execute_process(COMMAND cmp "${first}" "${second}" OUTPUT_VARIABLE shown ERROR_VARIABLE shown)
    endif()
    message("${shown}")
    message(FATAL_ERROR "${what} gave two different files (how they differ is above):\n"
                        "  ${first_hash}  ${first}\n  ${second_hash}  ${second}")
endfunction()

# Copies the project in the git work tree <from> to <to> as git holds it, or
# would hold it: the files that .gitignore does not leave out, as they are
# in the work tree (t.sh's copy_source for the bash checks).
function(copy_source from to)
    execute_process(COMMAND git -C "${from}" -c core.quotePath=false ls-files --cached --others --exclude-standard
        OUTPUT_VARIABLE files OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR files STREQUAL "")
        message(FATAL_ERROR "git ls-files failed in ${from}: a copy of the project needs its git work tree")
    endif()
    # A name a line; an empty one would name the whole folder.
    string(REPLACE "\n" ";" files "${files}")
    foreach(file IN LISTS files)
        if(NOT file STREQUAL "" AND (EXISTS "${from}/${file}" OR IS_SYMLINK "${from}/${file}"))
            get_filename_component(folder "${to}/${file}" DIRECTORY)
            file(COPY "${from}/${file}" DESTINATION "${folder}")
        endif()
    endforeach()
endfunction()

# Runs a step under the given umask where the host has one.
function(run_step_under umask what)
    if(CMAKE_HOST_UNIX)
        run_step("${what} (umask ${umask})" sh -c "umask $0 && exec \"$@\"" ${umask} ${ARGN})
    else()
        run_step("${what}" ${ARGN})
    endif()
endfunction()

# Where this is root and SETPRIV names setpriv (util-linux), leaves in
# <prefix_var> the command prefix that runs a command as nobody (user and
# group 65534, as Debian and most Linux systems have them), and in
# <folder_var> a new folder for its work in /tmp, outside any folder only
# root may enter; give it to nobody with give_to_other_user once it is
# filled. Elsewhere both are left empty, with a note where root has no
# setpriv.
#   other_user(<prefix_var> <folder_var>)
function(other_user prefix_var folder_var)
    set(${prefix_var} "" PARENT_SCOPE)
    set(${folder_var} "" PARENT_SCOPE)
    if(NOT CMAKE_HOST_UNIX)
        return()
    endif()
    execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT uid STREQUAL "0")
        return()
    endif()
    if(NOT SETPRIV)
        message("note: the second copy is packed by root too: no setpriv (util-linux) to switch user")
        return()
    endif()
    string(RANDOM LENGTH 12 suffix)
    set(${prefix_var} ${SETPRIV} --reuid=65534 --regid=65534 --clear-groups PARENT_SCOPE)
    set(${folder_var} "/tmp/knights_tour-${suffix}" PARENT_SCOPE)
endfunction()

# Gives <folder>, and everything in it, to the user of other_user.
function(give_to_other_user folder)
    run_step("giving ${folder} to user 65534" chown -R 65534:65534 "${folder}")
endfunction()

# CMake's tar reads no path that is not ASCII in the C locale: on Linux it
# runs in C.UTF-8, which its C library always has.
set(utf8 "")
if(CMAKE_HOST_UNIX AND NOT CMAKE_HOST_APPLE)
    set(utf8 ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8)
endif()

# Unpacks <archive> into <folder>; leaves in <out_var> the files it holds,
# sorted, relative to <folder>. An archive that gives no file is refused.
function(unpack out_var archive folder)
    file(REMOVE_RECURSE "${folder}")
    file(MAKE_DIRECTORY "${folder}")
    run_step("unpacking ${archive}" ${CMAKE_COMMAND} -E chdir ${folder} ${utf8} ${CMAKE_COMMAND} -E tar xf ${archive})
    file(GLOB_RECURSE held LIST_DIRECTORIES false RELATIVE "${folder}" "${folder}/*")
    if(NOT held)
        message(FATAL_ERROR "unpacking ${archive} into ${folder} gave no file")
    endif()
    list(SORT held)
    set(${out_var} "${held}" PARENT_SCOPE)
endfunction()
