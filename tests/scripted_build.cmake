# Helpers for the test scripts that configure, build, pack and run a copy of
# the project themselves (standalone_build.cmake, package_test.cmake,
# source_archive_test.cmake). They read the variables those scripts are
# given: CONFIG, CXX, TOOLCHAIN, EMULATOR, INPUT, EXPECTED, PAUSE_PROGRAM and
# CRLF.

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

# Runs <program> once as run_program.cmake expects of it, with its output
# in <work>. EMULATOR and PAUSE_PROGRAM may be commands with arguments.
function(check_program_run what program work)
    string(REPLACE ";" "\\;" emulator "${EMULATOR}")
    string(REPLACE ";" "\\;" pause_program "${PAUSE_PROGRAM}")
    run_step("${what}"
        ${CMAKE_COMMAND} -D PROGRAM=${program} "-DPAUSE_PROGRAM=${pause_program}" "-DEMULATOR=${emulator}"
            -D INPUT=${INPUT} -D EXPECTED=${EXPECTED} -D CRLF=${CRLF} -D WORK=${work}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/run_program.cmake)
endfunction()

# Runs a step under the given umask where the host has one.
function(run_step_under umask what)
    if(CMAKE_HOST_UNIX)
        run_step("${what} (umask ${umask})" sh -c "umask $0 && exec \"$@\"" ${umask} ${ARGN})
    else()
        run_step("${what}" ${ARGN})
    endif()
endfunction()

# Unpacks <archive> into <folder>; leaves in <out_var> the files it holds,
# sorted, relative to <folder>.
function(unpack out_var archive folder)
    file(REMOVE_RECURSE "${folder}")
    file(MAKE_DIRECTORY "${folder}")
    run_step("unpacking ${archive}" ${CMAKE_COMMAND} -E chdir ${folder} ${CMAKE_COMMAND} -E tar xf ${archive})
    file(GLOB_RECURSE held LIST_DIRECTORIES false RELATIVE "${folder}" "${folder}/*")
    list(SORT held)
    set(${out_var} "${held}" PARENT_SCOPE)
endfunction()
