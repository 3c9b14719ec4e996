# Clang with its own standard library, libc++: the toolchain of macOS, here
# on another system (Debian: clang, libc++-dev, libc++abi-dev).
#
#   cmake -S . -B build/libcxx -DCMAKE_TOOLCHAIN_FILE=cmake/clang-libcxx.cmake
#
# An installed GoogleTest is usually built against the system's other
# standard library; configure with -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON to
# build it from source instead.

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
# CMake passes the C++ flags when it links C++ too.
set(CMAKE_CXX_FLAGS_INIT -stdlib=libc++)
