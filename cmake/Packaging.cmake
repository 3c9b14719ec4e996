# The release archives: CPack's settings, and the targets that pack them.
# Included by the top CMakeLists.txt, after the install rules, which say
# what the archives hold.
#   archive         knights_tour-<version>-<system>.tar.gz or .zip, this
#                   build's program and documents (cmake/pack.cmake)
#   source_archive  knights_tour-<version>-Source.tar.gz, the last commit

# knights_tour-<version>-Linux.tar.gz, -macOS.tar.gz, or -win64.zip from a
# Windows build, with the program stripped. The zip has no top folder:
# Windows' Extract All makes one, named after the zip.
if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
    set(CPACK_GENERATOR TGZ)
endif()
if(APPLE)
    set(CPACK_SYSTEM_NAME macOS)
endif()
set(CPACK_PACKAGE_VENDOR "The knights_tour authors")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first knight's tour of a 6 x 6 board from its corner")
set(CPACK_PACKAGE_DESCRIPTION "knights_tour looks for a path of a chess knight that starts on the top-left
square of a 6 x 6 board and visits each square once, by depth-first search
with backtracking in one fixed move order, and prints the first one it finds
as a table of step numbers.")

# With the Linux archive's program (KNIGHTS_TOUR_STATIC), which needs no
# shared library, also knights-tour_<version>_<architecture>.deb for apt.
# Debian allows no _ in a package's name; the program keeps its own.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    include(${CMAKE_CURRENT_LIST_DIR}/Debian.cmake)
endif()
# Takes the archives' file times from the last commit, so that the same
# commit packs into the same bytes.
configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackProjectConfig.cmake.in CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
include(CPack)

# The release files this build packs, named as CPack names them: its
# archive; the Debian package beside the Linux archive; the source archive
# (below). The tests take the names from here, and .ci/tested-archives
# from release-files.txt, one a line.
#
# CPack leaves its source package's name in CPACK_PACKAGE_FILE_NAME: the
# archive's is read back from the configuration it wrote for cpack.
file(STRINGS ${PROJECT_BINARY_DIR}/CPackConfig.cmake archive_name REGEX "^set\\(CPACK_PACKAGE_FILE_NAME ")
string(REGEX REPLACE "^set\\(CPACK_PACKAGE_FILE_NAME \"([^\"]+)\"\\)$" "\\1" archive_name "${archive_name}")
if(WIN32)
    set(knights_tour_archive ${archive_name}.zip)
else()
    set(knights_tour_archive ${archive_name}.tar.gz)
endif()
set(release_files ${knights_tour_archive})
if(KNIGHTS_TOUR_STATIC)
    list(APPEND release_files ${knights_tour_deb})
endif()

# The release archive: `cmake --build <build> --target archive`, as the
# package-* presets run it. Whoever packs, its entries belong to root (see
# cmake/pack.cmake): on macOS bsdtar, which macOS has as tar, packs the
# archive again; elsewhere a user other than root needs fakeroot.
if(APPLE)
    find_program(KNIGHTS_TOUR_BSDTAR NAMES bsdtar tar)
    set(pack_tool -D BSDTAR=${KNIGHTS_TOUR_BSDTAR})
else()
    find_program(KNIGHTS_TOUR_FAKEROOT fakeroot)
    set(pack_tool -D FAKEROOT=${KNIGHTS_TOUR_FAKEROOT})
endif()
add_custom_target(archive
    COMMAND ${CMAKE_COMMAND} -D BUILD=${PROJECT_BINARY_DIR} -D CONFIG=$<CONFIG> -D CPACK=${CMAKE_CPACK_COMMAND}
        ${pack_tool} -P ${CMAKE_CURRENT_LIST_DIR}/pack.cmake
    COMMENT "Packing the release archive"
    VERBATIM)
add_dependencies(archive knights_tour)

# CPack's source package would pack whatever lies in the source folder,
# build folders and all. Without its configuration there is no
# package_source target; source_archive takes its place.
file(REMOVE ${PROJECT_BINARY_DIR}/CPackSourceConfig.cmake)

# knights_tour-<version>-Source.tar.gz, as CPack names a source package: the
# files of the last commit, as git archives them. The same commit gives the
# same bytes with the same git.
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    set(source_archive_name ${CPACK_SOURCE_PACKAGE_FILE_NAME})
    add_custom_target(source_archive
        COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} -c tar.umask=0022
            archive --format=tar.gz --prefix=${source_archive_name}/
            --output=${PROJECT_BINARY_DIR}/${source_archive_name}.tar.gz HEAD
        COMMENT "Packing the last commit into ${source_archive_name}.tar.gz"
        VERBATIM)
    if(KNIGHTS_TOUR_STATIC)
        list(APPEND release_files ${source_archive_name}.tar.gz)
    endif()
endif()
list(JOIN release_files "\n" release_files)
file(WRITE ${PROJECT_BINARY_DIR}/release-files.txt "${release_files}\n")
