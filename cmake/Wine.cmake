# Runs the executables of a Windows build under Wine, so that its tests run
# on a Linux host. Every run goes through a small wrapper that gives Wine a
# prefix of its own inside the build tree (the user's ~/.wine is never
# touched: where that prefix cannot be made, the run fails), silences Wine's
# debug channels, turns off the Mono and Gecko installers, which would
# otherwise stop a first start to ask, and the menu builder, which would
# write desktop entries under the user's home, and keeps Wine's own
# background processes off the caller's output.

find_program(KNIGHTS_TOUR_WINE NAMES wine wine64 wine-stable)
find_program(KNIGHTS_TOUR_WINESERVER NAMES wineserver wineserver-stable)
if(NOT KNIGHTS_TOUR_WINE OR NOT KNIGHTS_TOUR_WINESERVER)
    message(FATAL_ERROR "Wine is needed to run the tests of a Windows build on this host "
                        "(Debian: wine and wine64), or configure with -DKNIGHTS_TOUR_TESTS=OFF")
endif()

# The runner names Wine's programs in single quotes, each ' written as '\''.
foreach(tool IN ITEMS wine wineserver)
    string(TOUPPER ${tool} upper)
    string(REPLACE "'" "'\\''" quoted "${KNIGHTS_TOUR_${upper}}")
    set(${tool}_quoted "'${quoted}'")
endforeach()

set(KNIGHTS_TOUR_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${KNIGHTS_TOUR_WINE_RUN} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CMAKE_CROSSCOMPILING_EMULATOR ${KNIGHTS_TOUR_WINE_RUN})
