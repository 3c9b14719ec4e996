# usage: include(tests/harness/arguments.cmake), then arguments_after_separator(<out var>)
# For the suite's CMake scripts run with `cmake ... -P <script> -- <argument>...`.

# The arguments after the first --, as a list, into <out_var>.
function(arguments_after_separator out_var)
    set(arguments "")
    set(after_separator FALSE)
    math(EXPR last_argument "${CMAKE_ARGC} - 1")
    foreach(i RANGE 1 ${last_argument})
        if(after_separator)
            list(APPEND arguments "${CMAKE_ARGV${i}}")
        elseif(CMAKE_ARGV${i} STREQUAL "--")
            set(after_separator TRUE)
        endif()
    endforeach()
    set(${out_var} "${arguments}" PARENT_SCOPE)
endfunction()
