# The Debian package, packed by CPack's DEB generator beside the Linux
# archive where the program is built for it (KNIGHTS_TOUR_STATIC): the same
# program, with what Debian's policy asks of a package (its manual page and
# changelog compressed, a machine-readable copyright file). Included by
# cmake/Packaging.cmake, which names the package's file for the tests.
#
# The package's files are the component `program` and the component
# `debian`, which holds them where Debian wants them; `debian` is left out
# of every other install (EXCLUDE_FROM_ALL). CPackProjectConfig.cmake picks
# the two for the DEB generator.

set(CPACK_DEBIAN_PACKAGE_NAME knights-tour)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
else()
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${CMAKE_SYSTEM_PROCESSOR})
endif()
# The package's file name, as CPack names it (DEB-DEFAULT); the tests use it.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(knights_tour_deb
    ${CPACK_DEBIAN_PACKAGE_NAME}_${PROJECT_VERSION}_${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}.deb)
if(NOT KNIGHTS_TOUR_STATIC)
    return()
endif()

find_program(KNIGHTS_TOUR_GZIP gzip)
if(NOT KNIGHTS_TOUR_GZIP)
    message(FATAL_ERROR "The Debian package needs gzip for its manual page and changelog")
endif()
list(APPEND CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The knights_tour authors <knights-tour@users.noreply.github.com>")

set(debian_doc ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_PACKAGE_NAME})
# README.md is written at install time, beside what it may link to.
set(debian_docs CHANGELOG.md docs/tour.svg docs/install.md)
foreach(doc IN LISTS debian_docs)
    get_filename_component(folder ${doc} DIRECTORY)
    install(FILES ${doc} DESTINATION ${debian_doc}/${folder} COMPONENT debian EXCLUDE_FROM_ALL)
endforeach()
install(CODE "
    set(KNIGHTS_TOUR_SOURCE [==[${PROJECT_SOURCE_DIR}]==])
    set(KNIGHTS_TOUR_WORK [==[${PROJECT_BINARY_DIR}/debian]==])
    set(KNIGHTS_TOUR_GZIP [==[${KNIGHTS_TOUR_GZIP}]==])
    set(KNIGHTS_TOUR_PACKAGE ${CPACK_DEBIAN_PACKAGE_NAME})
    set(KNIGHTS_TOUR_VERSION ${PROJECT_VERSION})
    set(KNIGHTS_TOUR_MAINTAINER [==[${CPACK_DEBIAN_PACKAGE_MAINTAINER}]==])
    set(KNIGHTS_TOUR_MANDIR [==[${CMAKE_INSTALL_MANDIR}]==])
    set(KNIGHTS_TOUR_DOCDIR [==[${debian_doc}]==])
    set(KNIGHTS_TOUR_DOCS [==[${debian_docs}]==])
    include([==[${CMAKE_CURRENT_LIST_DIR}/debian-files.cmake]==])"
    COMPONENT debian EXCLUDE_FROM_ALL)
