# The release files, by CPack after the install rules (the package-* presets):
#   --target archive         knights_tour-<version>-Linux.tar.gz, -macOS.tar.gz or -win64.zip,
#                            and beside the static Linux one knights-tour_<version>_<arch>.deb
#   --target source_archive  knights_tour-<version>-Source.tar.gz, the last commit
# The same commit packs into the same bytes, whoever packs, wherever: file
# times are the last commit's (SOURCE_DATE_EPOCH), folders rwxr-xr-x, cpack
# runs under umask 022, and every entry is root's (CPACK_ARCHIVE_UID from
# CMake 4.3 on; before it, CPack takes the files' owner, so root or fakeroot packs).

if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF) # Windows' Extract All makes the folder
    set(archive_type zip)
else()
    set(CPACK_GENERATOR TGZ)
    set(archive_type tar.gz)
endif()
if(APPLE)
    set(CPACK_SYSTEM_NAME macOS)
endif()
set(CPACK_PACKAGE_VENDOR "The knights_tour authors")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_ARCHIVE_UID 0)
set(CPACK_ARCHIVE_GID 0)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

# The last commit's time, as the build is configured: git wrote it into
# cmake/commit-time in the source archive; in a checkout git tells it.
set(commit_time "$ENV{SOURCE_DATE_EPOCH}")
if(NOT commit_time)
    file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/commit-time commit_time LIMIT_COUNT 1)
endif()
find_package(Git QUIET)
if(NOT commit_time MATCHES "^[0-9]+$" AND GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
        OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()

# The Debian package: the program, and the component `debian`, what Debian's
# policy asks beside it: the documents in the package's folder, a
# machine-readable copyright, and the manual page and a changelog gzipped.
set(CPACK_DEBIAN_PACKAGE_NAME knights-tour)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
string(REGEX REPLACE "^(x86_64|AMD64)$" amd64 CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${CMAKE_SYSTEM_PROCESSOR})
string(REGEX REPLACE "^aarch64$" arm64 CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The knights_tour authors <knights-tour@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first knight's tour of a 6 x 6 board from its corner")
set(CPACK_PACKAGE_DESCRIPTION "knights_tour prints the first path of a chess knight that starts on the
top-left square of a 6 x 6 board and visits each square once.")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program debian)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
if(KNIGHTS_TOUR_STATIC AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
    list(APPEND CPACK_GENERATOR DEB)
    set(debian ${PROJECT_BINARY_DIR}/debian)
    set(doc share/doc/${CPACK_DEBIAN_PACKAGE_NAME})
    foreach(file IN LISTS knights_tour_docs)
        get_filename_component(folder ${file} DIRECTORY)
        install(FILES ${file} DESTINATION ${doc}/${folder} COMPONENT debian EXCLUDE_FROM_ALL)
    endforeach()
    file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
    string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)\n\n(.*[^\n])" license "${license}")
    string(REPLACE "\n\n" "\n.\n" terms "${CMAKE_MATCH_2}")
    string(REPLACE "\n" "\n " terms "${terms}")
    file(WRITE ${debian}/copyright "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
        "Upstream-Name: knights_tour\n\nFiles: *\nCopyright: ${CMAKE_MATCH_1}\nLicense: Expat\n ${terms}\n")
    if(commit_time MATCHES "^[0-9]+$")
        set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
    endif()
    string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
    file(WRITE ${debian}/changelog "knights-tour (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
        "  * Version ${PROJECT_VERSION}: see CHANGELOG.md, beside this file.\n\n"
        " -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${date}\n")
    file(WRITE ${debian}/knights-tour "# One static program runs on every Linux of its processor.\n"
        "knights-tour: statically-linked-binary [usr/bin/knights_tour]\n")
    foreach(file IN ITEMS ${PROJECT_SOURCE_DIR}/docs/knights_tour.1 ${debian}/changelog)
        get_filename_component(name ${file} NAME)
        execute_process(COMMAND gzip -9 -n -c ${file} OUTPUT_FILE ${debian}/${name}.gz COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    install(FILES ${debian}/copyright ${debian}/changelog.gz DESTINATION ${doc} COMPONENT debian EXCLUDE_FROM_ALL)
    install(FILES ${debian}/knights_tour.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT debian EXCLUDE_FROM_ALL)
    install(FILES ${debian}/knights-tour DESTINATION share/lintian/overrides COMPONENT debian EXCLUDE_FROM_ALL)
endif()
include(CPack)

# cpack under umask 022, with the commit's time; on Linux in C.UTF-8, without
# which it reads no path that is not ASCII; before CMake 4.3, under fakeroot
# for another user than root, stopping where there is none.
set(pack ${CMAKE_CPACK_COMMAND} -C $<CONFIG> --config CPackConfig.cmake)
if(CMAKE_HOST_UNIX)
    if(CMAKE_VERSION VERSION_LESS 4.3)
        string(CONCAT as_root [=[[ "$(id -u)" = 0 ] || { command -v fakeroot > /dev/null || { echo "packing as a user ]=]
            [=[other than root needs fakeroot (Debian: fakeroot)" >&2 && exit 1$<SEMICOLON> }$<SEMICOLON> set -- fakeroot -- "$@"$<SEMICOLON> }$<SEMICOLON>]=])
    endif()
    set(pack sh -c "umask 022 && ${as_root} exec \"$@\"" sh ${pack})
endif()
if(commit_time MATCHES "^[0-9]+$")
    list(PREPEND pack SOURCE_DATE_EPOCH=${commit_time})
endif()
if(CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux")
    list(PREPEND pack LC_ALL=C.UTF-8)
endif()
add_custom_target(archive COMMAND ${CMAKE_COMMAND} -E env ${pack} DEPENDS knights_tour VERBATIM)
# The names, for the tests: CPack's own.
file(STRINGS ${PROJECT_BINARY_DIR}/CPackConfig.cmake name REGEX "^set\\(CPACK_PACKAGE_FILE_NAME ")
string(REGEX REPLACE "^.*\"(.+)\"\\)$" "\\1.${archive_type}" knights_tour_archive "${name}")
set(knights_tour_deb knights-tour_${PROJECT_VERSION}_${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}.deb)

# The source archive is the last commit, as git archives it: CPack's would
# pack whatever lies in the source folder, build folders and all.
file(REMOVE ${PROJECT_BINARY_DIR}/CPackSourceConfig.cmake)
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    set(source_archive_name ${CPACK_SOURCE_PACKAGE_FILE_NAME})
    add_custom_target(source_archive COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} -c tar.umask=0022 archive
        --format=tar.gz --prefix=${source_archive_name}/ --output=${PROJECT_BINARY_DIR}/${source_archive_name}.tar.gz HEAD
        VERBATIM)
endif()
