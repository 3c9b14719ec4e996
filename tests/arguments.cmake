# For the suite's CMake scripts that take a list after their options:
#   cmake -D ... -P <script> -- <argument>...

# Leaves in <out_var> the arguments after the first --, as a list.
function(arguments_after_separator out_var)
    set(arguments "")
    set(after_separator FALSE)
    foreach(i RANGE 1 ${CMAKE_ARGC})
        if(i EQUAL CMAKE_ARGC)
            break()
        endif()
        if(after_separator)
            list(APPEND arguments "${CMAKE_ARGV${i}}")
        elseif(CMAKE_ARGV${i} STREQUAL "--")
            set(after_separator TRUE)
        endif()
    endforeach()
    set(${out_var} "${arguments}" PARENT_SCOPE)
endfunction()
