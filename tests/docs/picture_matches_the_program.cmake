# usage: cmake -D PROGRAM=<exe> [-D EMULATOR=<runner>] -D INPUT=<file> -D PYTHON=<python3>
#        -D SCRIPT=<draw_tour.py> -D PICTURE=<committed svg> -D OUTPUT=<svg to write>
#        -P picture_matches_the_program.cmake
# Draws the picture of the tour again from the built program's output and
# compares it with the committed one, byte for byte.

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../harness/compare.cmake)

execute_process(
    COMMAND ${EMULATOR} ${PROGRAM}
    COMMAND ${PYTHON} ${SCRIPT}
    INPUT_FILE ${INPUT}
    OUTPUT_FILE ${OUTPUT}
    ERROR_VARIABLE err
    RESULTS_VARIABLE statuses)
# The program's status is its own test's business; the drawing must succeed.
list(GET statuses 1 draw_status)
if(NOT draw_status EQUAL 0)
    message(FATAL_ERROR "drawing the tour failed (${draw_status}):\n${err}")
endif()
set(report "")
compare_files(report "the picture drawn from the program's output (${OUTPUT})" "${PICTURE}" "${OUTPUT}" "${PICTURE}")
if(report)
    message("${report}")
    message(FATAL_ERROR "${PICTURE} is not what the program draws now (see above); where the program's output "
                        "changed on purpose, draw it again as CONTRIBUTING.md says under \"When the output changes\"")
endif()
