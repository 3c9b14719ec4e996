# Runs the executables of a Windows build under Wine, so that its tests run
# on a Linux host: included by tests/CMakeLists.txt for such a build, it
# makes wine-run from wine-run.in. Every run goes through a small wrapper that gives Wine a
# prefix of its own inside the build tree (the user's ~/.wine is never
# touched: where that prefix cannot be made, the run fails), silences Wine's
# debug channels, turns off the Mono and Gecko installers, which would
# otherwise stop a first start to ask, and the menu builder, which would
# write desktop entries under the user's home, keeps Wine's own background
# processes off the caller's output, and turns address-space randomization
# off (below).

find_program(KNIGHTS_TOUR_WINE NAMES wine wine64 wine-stable)
find_program(KNIGHTS_TOUR_WINESERVER NAMES wineserver wineserver-stable)
if(NOT KNIGHTS_TOUR_WINE OR NOT KNIGHTS_TOUR_WINESERVER)
    message(FATAL_ERROR "Wine is needed to run the tests of a Windows build on this host "
                        "(Debian: wine and wine64), or configure with -DKNIGHTS_TOUR_TESTS=OFF")
endif()

# Wine 8 now and then fails to start a program: it ends at once, with status
# 1 and no word, or, for a program it starts itself (PAUSE's cmd.exe), with
# an internal error. It comes with the kernel's address-space randomization:
# run 24 at a time, 8 of 21,600 starts failed so, and none of 21,600 beside
# them with it off. So every run goes through util-linux's setarch -R, which
# turns it off for Wine and the programs Wine starts.
# A trial run tells whether it can; without setarch, the trial fails too.
find_program(KNIGHTS_TOUR_SETARCH NAMES setarch)
execute_process(COMMAND ${KNIGHTS_TOUR_SETARCH} ${CMAKE_HOST_SYSTEM_PROCESSOR} -R true
    RESULT_VARIABLE setarch_status OUTPUT_QUIET ERROR_QUIET)
if(NOT setarch_status EQUAL 0)
    message(FATAL_ERROR "Wine's runs need setarch -R (util-linux) to turn off address-space randomization, "
                        "and it cannot here (Docker's default seccomp profile refuses it: run the container "
                        "with --security-opt seccomp=unconfined), or configure with -DKNIGHTS_TOUR_TESTS=OFF")
endif()

# The runner names the programs it runs in single quotes, each ' written as '\''.
foreach(tool IN ITEMS wine wineserver setarch)
    string(TOUPPER ${tool} upper)
    string(REPLACE "'" "'\\''" quoted "${KNIGHTS_TOUR_${upper}}")
    set(${tool}_quoted "'${quoted}'")
endforeach()

set(KNIGHTS_TOUR_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${KNIGHTS_TOUR_WINE_RUN} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CMAKE_CROSSCOMPILING_EMULATOR ${KNIGHTS_TOUR_WINE_RUN})
