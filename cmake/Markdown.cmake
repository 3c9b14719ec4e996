# usage: include(cmake/Markdown.cmake), then markdown_links(<out var> <text>)
# Markdown's links, read as .ci/common.sh's markdown_links reads them, for
# the CMake scripts that pack and check the documents.

# markdown_links(<out var> <text>): the target of each link [text](target)
# in the text, without its #fragment or title; links within the page (#...)
# are left out. The "](" loses its "]" before the list is made: CMake's
# lists do not split inside brackets.
function(markdown_links out_var text)
    string(REGEX MATCHALL "\\]\\([^)]*\\)" links "${text}")
    string(REPLACE "](" "(" links "${links}")
    set(targets "")
    foreach(link IN LISTS links)
        string(REGEX REPLACE "^\\(([^) #]*).*$" "\\1" target "${link}")
        if(NOT target STREQUAL "")
            list(APPEND targets "${target}")
        endif()
    endforeach()
    set(${out_var} "${targets}" PARENT_SCOPE)
endfunction()
