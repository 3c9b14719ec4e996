# Runs the steps of .github/workflows/ci.yml that run elsewhere (the
# windows-zip, macOS and release jobs) and the Linux job's hand-off, each as
# the workflow writes it: the command must stand in ci.yml as a step's
# `run:` line, and runs with bash from the root of a copy of the repository,
# with the same relative paths and arguments. Stand-ins take the place of
# what Linux lacks: Wine runs the zip's programs (KNIGHTS_TOUR_EMULATOR),
# `lipo`, `arch` and `xattr` scripts stand for macOS's, the Linux archive with its
# top folder renamed stands for the macOS archive, which only a Mac makes,
# and a `gh` script keeps releases in a folder. What a job downloads is what
# the steps before it left. STEP picks the job; each is one CTest test:
#
#   linux            (workflow_steps) copies the repository; .ci/tested-archives
#                    hands on exactly the archives that the package tests
#                    checked, byte for byte, each with one line in SHA256SUMS;
#   windows-zip      the sums check, and the zip passes .ci/check-archive;
#   macos            the archive passes .ci/check-archive for arm64 and
#                    x86_64, and fails it, naming the architecture, where the
#                    Mac cannot run one; .ci/check-quarantine runs README.md's
#                    xattr command on it; the hand-off gives it with its sum;
#   release-tag      the tag check passes for v<VERSION> once CHANGELOG.md
#                    dates that version and README.md names it as the newest
#                    release, and refuses another tag, an undated version, or
#                    a README that names no release or another;
#   release-files    .ci/release-files gathers every archive with one
#                    SHA256SUMS, and refuses a file without a sum line, a sum
#                    line without a file, a wrong sum and a malformed line;
#   release-publish  .ci/publish-release publishes them all, takes up the
#                    draft that a failed upload left, and refuses to touch a
#                    published release.
#
#   cmake -D STEP=<job> -D SOURCE=<dir> -D WORK=<dir> -D BUILD=<dev build> -D VERSION=<x.y.z>
#         -D WINE_RUN=<Windows build's wine-run> -D BSDTAR=<bsdtar> -P workflow_steps.cmake

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../harness/scripted_build.cmake)

foreach(required STEP SOURCE WORK BUILD VERSION WINE_RUN BSDTAR)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "workflow_steps.cmake: ${required} is not set")
    endif()
endforeach()

file(READ "${SOURCE}/.github/workflows/ci.yml" workflow)
set(repo "${WORK}/repo")
set(stand_ins "${WORK}/stand-ins")

# Runs <command> as a step of the workflow runs it, with the environment
# given (NAME=value...) and the stand-ins first on PATH. EXPECT is pass or
# fail; a failure must print what matches <regex>. The output is kept in
# <out_var>.
#   workflow_step(<out_var> <pass|fail> <regex> <command> [<NAME=value>...])
function(workflow_step out_var expect regex command)
    string(FIND "${workflow}" "run: ${command}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${SOURCE}/.github/workflows/ci.yml has no step that runs\n  ${command}\n"
                            "which this test runs as that step")
    endif()
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env "PATH=${stand_ins}:$ENV{PATH}" ${ARGN}
            bash --noprofile --norc -eo pipefail -c "${command}"
        WORKING_DIRECTORY "${repo}" INPUT_FILE /dev/null
        OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
    if(expect STREQUAL "pass" AND NOT status EQUAL 0)
        message(FATAL_ERROR "the workflow's step failed (${status}):\n  ${command}\n${out}")
    elseif(expect STREQUAL "fail" AND status EQUAL 0)
        message(FATAL_ERROR "the workflow's step passed, where it must refuse:\n  ${command}\n${out}")
    elseif(expect STREQUAL "fail" AND NOT out MATCHES "${regex}")
        message(FATAL_ERROR "the workflow's step failed without saying '${regex}':\n  ${command}\n${out}")
    endif()
    if(expect STREQUAL "fail")
        string(REPLACE "\n" " " said "${regex}")
        message("refused as it should, saying '${said}': ${command} ${ARGN}")
    else()
        message("passed as it should: ${command} ${ARGN}")
    endif()
    set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# Fails unless <folder> holds exactly the files <name>... and SHA256SUMS,
# each file the same bytes as the one in <originals> of that name, with one
# right line each in SHA256SUMS.
function(expect_handed_on folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FILES;FROM")
    file(GLOB held RELATIVE "${folder}" "${folder}/*")
    set(wanted ${arg_FILES} SHA256SUMS)
    list(SORT held)
    list(SORT wanted)
    if(NOT held STREQUAL wanted)
        message(FATAL_ERROR "${folder} holds\n  ${held}\nexpected\n  ${wanted}")
    endif()
    set(sums "")
    foreach(name original IN ZIP_LISTS arg_FILES arg_FROM)
        expect_same_bytes("handing on ${name}" "${original}" "${folder}/${name}")
        file(SHA256 "${original}" hash)
        string(APPEND sums "${hash}  ${name}\n")
    endforeach()
    file(READ "${folder}/SHA256SUMS" written)
    # The order is the script's; the lines are not.
    string(REPLACE "\n" ";" written_lines "${written}")
    string(REPLACE "\n" ";" wanted_lines "${sums}")
    list(SORT written_lines)
    list(SORT wanted_lines)
    if(NOT written_lines STREQUAL wanted_lines)
        message(FATAL_ERROR "${folder}/SHA256SUMS holds\n${written}expected one line each:\n${sums}")
    endif()
endfunction()

set(linux_archive knights_tour-${VERSION}-Linux.tar.gz)
set(source_archive knights_tour-${VERSION}-Source.tar.gz)
set(deb knights-tour_${VERSION}_amd64.deb)
set(zip knights_tour-${VERSION}-win64.zip)
set(mac_archive knights_tour-${VERSION}-macOS.tar.gz)
set(tested
    "${BUILD}/package-test/first/${linux_archive}"
    "${BUILD}/package-test/first/${deb}"
    "${BUILD}/package-test/first/${source_archive}"
    "${BUILD}/windows/package-test/first/${zip}")
set(gather "bash .ci/release-files dist release")
set(tag_check "bash .ci/check-tag \"$GITHUB_REF_NAME\"")
# The artifacts as a job downloads them, into dist/, and no release/ yet.
function(fresh_download)
    file(REMOVE_RECURSE "${repo}/dist" "${repo}/release")
    file(COPY "${WORK}/artifacts/" DESTINATION "${repo}/dist")
endfunction()

if(STEP STREQUAL "linux")
    file(REMOVE_RECURSE "${WORK}")
    copy_source("${SOURCE}" "${repo}")

    # ---- Stand-ins for what Linux lacks ----------------------------------------------

    file(MAKE_DIRECTORY "${stand_ins}")
    file(WRITE "${stand_ins}/lipo" [==[#!/bin/sh
# lipo -archs <file>, as on a Mac for the universal program of the archive.
if [ "$#" -ne 2 ] || [ "$1" != -archs ] || [ ! -f "$2" ]; then
    echo "lipo (stand-in): expected -archs <file>, got: $*" >&2
    exit 2
fi
echo "x86_64 arm64"
    ]==])
    file(WRITE "${stand_ins}/arch" [==[#!/bin/sh
# arch -<architecture> <command>...: runs the command, as a Mac that runs
# that architecture does; one named in REFUSED_ARCHITECTURES it refuses.
architecture=${1#-}
shift
case " ${REFUSED_ARCHITECTURES-} " in
*" $architecture "*)
    echo "arch: Unknown architecture: $architecture" >&2
    exit 1
    ;;
esac
exec "$@"
    ]==])
    file(WRITE "${stand_ins}/gh" [==[#!/bin/sh
# gh release view|create|upload|edit, as GitHub keeps the releases of a
# repository, in the folder GH_STAND_IN: <tag>/draft holds true or false,
# <tag>/assets the attached files. Every call is logged in GH_STAND_IN/calls.
# With GH_STAND_IN_FAIL_AFTER=<n>, an upload fails after attaching n files.
set -eu
state=$GH_STAND_IN
echo "gh $*" >> "$state/calls"
if [ "$1" != release ]; then
    echo "gh (stand-in): only gh release is modelled" >&2
    exit 2
fi
command=$2
release=$state/$3
shift 3
if [ "$command" != create ] && [ ! -d "$release" ]; then
    echo "release not found" >&2
    exit 1
fi
case $command in
view)
    case "$*" in
    *isDraft*) cat "$release/draft" ;;
    *assets*) ls "$release/assets" ;;
    esac
    ;;
create)
    if [ -d "$release" ]; then
        echo "HTTP 422: Validation Failed (already_exists)" >&2
        exit 1
    fi
    mkdir -p "$release/assets"
    echo true > "$release/draft"
    ;;
upload)
    clobber=false
    if [ "$1" = --clobber ]; then
        clobber=true
        shift
    fi
    attached=0
    for file in "$@"; do
        if [ "$attached" = "${GH_STAND_IN_FAIL_AFTER:-}" ]; then
            echo "HTTP 502: upload of $file failed" >&2
            exit 1
        fi
        if [ -e "$release/assets/${file##*/}" ] && [ "$clobber" = false ]; then
            echo "asset under the same name already exists: ${file##*/}" >&2
            exit 1
        fi
        cp "$file" "$release/assets/"
        attached=$((attached + 1))
    done
    ;;
edit)
    [ "$1" = --draft=false ] && echo false > "$release/draft"
    ;;
esac
    ]==])
    file(WRITE "${stand_ins}/xattr" [==[#!/bin/sh
# xattr -w <name> <value> <file> | -p <name> <file> | -d <name> <file>, as
# macOS's xattr, for one attribute a file, kept in <file>.xattr beside it.
case $1 in
-w) printf '%s=%s
' "$2" "$3" > "$4.xattr" ;;
-p) grep -s "^$2=" "$3.xattr" | sed 's/^[^=]*=//' | grep . || { echo "xattr: $3: No such xattr: $2" >&2; exit 1; } ;;
-d) grep -qs "^$2=" "$3.xattr" || { echo "xattr: $3: No such xattr: $2" >&2; exit 1; }; rm -f "$3.xattr" ;;
*) echo "xattr (stand-in): expected -w, -p or -d, got: $*" >&2; exit 2 ;;
esac
]==])
    file(CHMOD "${stand_ins}/gh" "${stand_ins}/lipo" "${stand_ins}/arch" "${stand_ins}/xattr"
        PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

    # ---- Linux: the hand-off of what .ci/run made and tested -------------------------

    # The copy's build/dev holds what the dev build's package tests made, where
    # .ci/run leaves it.
    foreach(file IN LISTS tested)
        file(RELATIVE_PATH relative "${BUILD}" "${file}")
        get_filename_component(folder "${repo}/build/dev/${relative}" DIRECTORY)
        file(COPY "${file}" DESTINATION "${folder}")
    endforeach()
    workflow_step(out pass "" "bash .ci/tested-archives linux dist")
    expect_handed_on("${repo}/dist" FILES ${linux_archive} ${deb} ${source_archive} ${zip} FROM ${tested})

    file(MAKE_DIRECTORY "${WORK}/artifacts")
    file(RENAME "${repo}/dist" "${WORK}/artifacts/archives-linux")
endif()

if(STEP STREQUAL "windows-zip")
    # ---- windows-zip: the sums, then the zip as Windows runs it ------------------------

    file(REMOVE_RECURSE "${repo}/dist")
    file(COPY "${WORK}/artifacts/archives-linux/" DESTINATION "${repo}/dist")
    workflow_step(out pass "" "bash .ci/check-sums dist")
    workflow_step(out pass "" "bash .ci/check-archive dist/knights_tour-*-win64.zip build/check-zip"
        "KNIGHTS_TOUR_EMULATOR=${WINE_RUN}")
    file(REMOVE_RECURSE "${repo}/dist")
endif()

if(STEP STREQUAL "macos")
    # ---- macOS: the archive checked as both architectures, and handed on ---------------

    set(mac_tree "${WORK}/mac-tree")
    unpack(ignored "${BUILD}/package-test/first/${linux_archive}" "${mac_tree}")
    file(RENAME "${mac_tree}/knights_tour-${VERSION}-Linux" "${mac_tree}/knights_tour-${VERSION}-macOS")
    file(MAKE_DIRECTORY "${repo}/build/package-macos")
    run_step("packing the stand-in macOS archive"
        ${BSDTAR} -c -z --uid 0 --gid 0 --uname root --gname wheel -f "${repo}/build/package-macos/${mac_archive}"
        -C "${mac_tree}" knights_tour-${VERSION}-macOS)

    set(mac_check
        "bash .ci/check-archive build/package-macos/knights_tour-*-macOS.tar.gz build/check-macos arm64 x86_64")
    workflow_step(out pass "" "${mac_check}")
    foreach(architecture IN ITEMS arm64 x86_64)
        if(NOT out MATCHES "as ${architecture}")
            message(FATAL_ERROR "the macOS check did not run the program as ${architecture}:\n${out}")
        endif()
    endforeach()
    workflow_step(out fail "arm64: this Mac cannot run it" "${mac_check}" REFUSED_ARCHITECTURES=arm64)
    # (No tar here passes a mark on: the stand-in marks the archive alone.)
    workflow_step(out pass "" "bash .ci/check-quarantine build/package-macos/knights_tour-*-macOS.tar.gz build/check-quarantine")
    if(NOT out MATCHES "after README.md's 'xattr -d com.apple.quarantine [^']+', the program carries no mark"
            OR NOT EXISTS "${repo}/build/check-quarantine/download/${mac_archive}"
            OR EXISTS "${repo}/build/check-quarantine/download/${mac_archive}.xattr")
        message(FATAL_ERROR "README.md's xattr command did not take the mark off the downloaded archive:\n${out}")
    endif()
    workflow_step(out pass "" "bash .ci/tested-archives macos dist")
    expect_handed_on("${repo}/dist" FILES ${mac_archive} FROM "${repo}/build/package-macos/${mac_archive}")
    file(RENAME "${repo}/dist" "${WORK}/artifacts/archives-macos")
endif()

if(STEP STREQUAL "release-tag")
    # ---- release: the tag, then every file with its sum, and nothing else ---------------

    workflow_step(out fail "says VERSION ${VERSION}" "${tag_check}" GITHUB_REF_NAME=v${VERSION}.1)
    # The release commit dates the version's section of the changelog; until
    # then the tag is refused.
    file(READ "${repo}/CHANGELOG.md" changelog)
    string(REGEX REPLACE "\n## \\[([0-9.]+)\\] - [^\n]*" "\n## [\\1] - Unreleased" undated "${changelog}")
    string(REGEX REPLACE "\n## \\[([0-9.]+)\\] - [^\n]*" "\n## [\\1] - 2026-12-15" dated "${changelog}")
    file(WRITE "${repo}/CHANGELOG.md" "${undated}")
    workflow_step(out fail "CHANGELOG.md has no dated section" "${tag_check}" GITHUB_REF_NAME=v${VERSION})
    file(WRITE "${repo}/CHANGELOG.md" "${dated}")
    # ... and until README.md names it as the newest release.
    file(READ "${repo}/README.md" readme)
    string(REGEX REPLACE "\nThe newest release is \[[0-9.]+\]" "\nThe newest release is [0.0.1]" other "${readme}")
    string(REGEX REPLACE "\n(There is no release yet|The newest release is \[[0-9.]+\])[^\n]*"
        "\nThe newest release is [${VERSION}](../../releases/tag/v${VERSION})." named "${readme}")
    foreach(text IN ITEMS readme other)
        file(WRITE "${repo}/README.md" "${${text}}")
        workflow_step(out fail "README.md names (no release|0.0.1) as the newest release" "${tag_check}"
            GITHUB_REF_NAME=v${VERSION})
    endforeach()
    file(WRITE "${repo}/README.md" "${named}")
    workflow_step(out pass "" "${tag_check}" GITHUB_REF_NAME=v${VERSION})
endif()

if(STEP STREQUAL "release-files")
    fresh_download()
    workflow_step(out pass "" "${gather}")
    expect_handed_on("${repo}/release" FILES ${linux_archive} ${deb} ${source_archive} ${zip} ${mac_archive}
        FROM ${tested} "${repo}/build/package-macos/${mac_archive}")

    fresh_download()
    file(WRITE "${repo}/dist/archives-linux/notes.txt" "a file that no job summed\n")
    workflow_step(out fail "without a line in SHA256SUMS:\nnotes.txt" "${gather}")

    fresh_download()
    file(REMOVE "${repo}/dist/archives-linux/${zip}")
    workflow_step(out fail "whose file is not there:\n${zip}" "${gather}")

    fresh_download()
    file(WRITE "${repo}/dist/archives-macos/${mac_archive}" "other bytes")
    workflow_step(out fail "a sum is wrong" "${gather}")

    fresh_download()
    file(APPEND "${repo}/dist/archives-linux/SHA256SUMS" "${linux_archive}\n")
    workflow_step(out fail "not '<sum>  <file name>'" "${gather}")
endif()

if(STEP STREQUAL "release-publish")
    # ---- release: publishing, also where an earlier attempt left a draft ------------------

    fresh_download()
    workflow_step(out pass "" "${gather}")
    set(gh_state "${WORK}/github")
    set(publish "bash .ci/publish-release \"$GITHUB_REF_NAME\" release")
    set(published_files ${linux_archive} ${deb} ${source_archive} ${zip} ${mac_archive} SHA256SUMS)
    list(SORT published_files)
    # Fails unless the stand-in's release of the version is published with the
    # release's files, each the same bytes.
    function(expect_published)
        file(READ "${gh_state}/v${VERSION}/draft" draft)
        file(GLOB attached RELATIVE "${gh_state}/v${VERSION}/assets" "${gh_state}/v${VERSION}/assets/*")
        list(SORT attached)
        if(NOT draft STREQUAL "false\n" OR NOT attached STREQUAL published_files)
            message(FATAL_ERROR "the release is ${draft} a draft with\n  ${attached}\nexpected published with\n  ${published_files}")
        endif()
        foreach(name IN LISTS attached)
            expect_same_bytes("publishing ${name}" "${repo}/release/${name}" "${gh_state}/v${VERSION}/assets/${name}")
        endforeach()
    endfunction()
    set(gh_env "GH_STAND_IN=${gh_state}" GITHUB_REF_NAME=v${VERSION})

    # A first attempt whose upload fails half way leaves a draft; the next
    # attempt takes it up and publishes.
    file(MAKE_DIRECTORY "${gh_state}")
    workflow_step(out fail "HTTP 502" "${publish}" ${gh_env} GH_STAND_IN_FAIL_AFTER=2)
    file(READ "${gh_state}/v${VERSION}/draft" draft)
    if(NOT draft STREQUAL "true\n")
        message(FATAL_ERROR "a failed upload left the release published (${draft}): users would see half of it")
    endif()
    workflow_step(out pass "" "${publish}" ${gh_env})
    if(NOT out MATCHES "taking up the draft")
        message(FATAL_ERROR "the second attempt did not say it took up the draft:\n${out}")
    endif()
    expect_published()

    # A release that is published already is left alone.
    file(WRITE "${gh_state}/calls" "")
    workflow_step(out fail "is published already" "${publish}" ${gh_env})
    file(STRINGS "${gh_state}/calls" calls ENCODING UTF-8)
    list(FILTER calls EXCLUDE REGEX "^gh release view ")
    if(calls)
        message(FATAL_ERROR "publishing again changed the published release:\n${calls}")
    endif()
    expect_published()

    # A new release, from nothing.
    file(REMOVE_RECURSE "${gh_state}")
    file(MAKE_DIRECTORY "${gh_state}")
    workflow_step(out pass "" "${publish}" ${gh_env})
    expect_published()
endif()
