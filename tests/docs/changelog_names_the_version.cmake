# usage: cmake -D CHANGELOG=<CHANGELOG.md> -D VERSION=<x.y.z> -P changelog_names_the_version.cmake
# Checks that CHANGELOG.md and CMakeLists.txt agree on the next release: the
# newest section of the changelog is the project's VERSION, dated (once its
# tag exists) or marked Unreleased.

cmake_policy(VERSION 3.25)

file(STRINGS "${CHANGELOG}" sections REGEX "^## " ENCODING UTF-8)
if(NOT sections)
    message(FATAL_ERROR "${CHANGELOG} has no section ('## [<version>] - <date or Unreleased>')")
endif()
list(GET sections 0 newest)
string(REPLACE "." "\\." version_pattern "${VERSION}")
if(NOT newest MATCHES "^## \\[${version_pattern}\\] - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]|Unreleased)$")
    message(FATAL_ERROR "the newest section of ${CHANGELOG} is\n  ${newest}\nbut CMakeLists.txt gives VERSION "
                        "${VERSION}: expected '## [${VERSION}] - Unreleased', or its date once tagged")
endif()
message("${CHANGELOG}'s newest section is the project's version: ${newest}")
