# usage: include(cmake/Utf8.cmake), then ${utf8} <command>...
# The command prefix for CPack, CMake's tar and bsdtar: in the C locale they
# read no file whose path is not ASCII (as in a build folder named so), some
# of them without a word. On Linux they run in C.UTF-8, which its C library
# always has; elsewhere the prefix is empty.

set(utf8 "")
if(CMAKE_HOST_UNIX AND NOT CMAKE_HOST_APPLE)
    set(utf8 ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8)
endif()
