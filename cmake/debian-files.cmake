# Run at install time for the component `debian` (cmake/Debian.cmake, which
# sets the KNIGHTS_TOUR_* variables): writes the files that Debian's policy
# asks of the package, each the same bytes whoever packs it, whenever.
#   <mandir>/man1/knights_tour.1.gz   the manual page, gzip -9n
#   <docdir>/changelog.gz             one entry for this version, dated by
#                                     SOURCE_DATE_EPOCH (the last commit)
#   <docdir>/copyright                LICENSE, in Debian's machine-readable form
#   <docdir>/README.md                README.md, its links to what the package
#                                     lacks (CONTRIBUTING.md, the release pages)
#                                     left as plain text
#   share/lintian/overrides/<package> what lintian is told, and why

set(work "${KNIGHTS_TOUR_WORK}")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

# gzip -n records neither the file's name nor its time.
function(compress from to)
    execute_process(COMMAND "${KNIGHTS_TOUR_GZIP}" -9 -n -c "${from}" OUTPUT_FILE "${to}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "gzip failed on ${from}")
    endif()
endfunction()

compress("${KNIGHTS_TOUR_SOURCE}/docs/knights_tour.1" "${work}/knights_tour.1.gz")

string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE "${work}/changelog" "\
${KNIGHTS_TOUR_PACKAGE} (${KNIGHTS_TOUR_VERSION}) unstable; urgency=medium

  * Version ${KNIGHTS_TOUR_VERSION}. What changed is in CHANGELOG.md, beside
    this file.

 -- ${KNIGHTS_TOUR_MAINTAINER}  ${date}
")
compress("${work}/changelog" "${work}/changelog.gz")

file(READ "${KNIGHTS_TOUR_SOURCE}/LICENSE" license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" notice "${license}")
set(holder "${CMAKE_MATCH_1}")
# The licence's text, each line indented by a space, an empty line as " .".
string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" terms "${license}")
string(REGEX REPLACE "\n+$" "" terms "${terms}")
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms "${terms}")
file(WRITE "${work}/copyright" "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: knights_tour

Files: *
Copyright: ${holder}
License: Expat
 ${terms}
")

# [text](target), where the package holds no target beside README.md (a
# relative link to anything else than KNIGHTS_TOUR_DOCS), becomes text.
file(READ "${KNIGHTS_TOUR_SOURCE}/README.md" readme)
string(REGEX MATCHALL "\\[[^]]*\\]\\([^)]*\\)" links "${readme}")
foreach(link IN LISTS links)
    string(REGEX REPLACE "^\\[([^]]*)\\]\\(([^) #]*).*$" "\\2" target "${link}")
    list(FIND KNIGHTS_TOUR_DOCS "${target}" shipped)
    if(target STREQUAL "" OR target MATCHES "^[a-z]+:" OR shipped GREATER -1)
        continue()
    endif()
    string(REGEX REPLACE "^\\[([^]]*)\\].*$" "\\1" text "${link}")
    string(REPLACE "${link}" "${text}" readme "${readme}")
endforeach()
file(WRITE "${work}/README.md" "${readme}")

file(WRITE "${work}/${KNIGHTS_TOUR_PACKAGE}" "\
# The program is the Linux archive's, linked with no shared libraries so
# that one build runs on every Linux of its processor.
${KNIGHTS_TOUR_PACKAGE}: statically-linked-binary [usr/bin/knights_tour]
")

# Installs <name>, written above, into <folder> of the package, rw-r--r--;
# folders it makes are rwxr-xr-x.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
function(install_written name folder)
    file(INSTALL "${work}/${name}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${folder}"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()
install_written(knights_tour.1.gz "${KNIGHTS_TOUR_MANDIR}/man1")
install_written(changelog.gz "${KNIGHTS_TOUR_DOCDIR}")
install_written(copyright "${KNIGHTS_TOUR_DOCDIR}")
install_written(README.md "${KNIGHTS_TOUR_DOCDIR}")
install_written(${KNIGHTS_TOUR_PACKAGE} share/lintian/overrides)
