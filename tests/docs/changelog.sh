#!/usr/bin/env bash
# usage: changelog.sh
# CHANGELOG.md and CMakeLists.txt agree on the next release: the newest
# section of the changelog is the project's VERSION, dated (once its tag
# exists) or marked Unreleased, read as tests/harness/markdown.sh reads both.
# shellcheck source=../harness/t.sh
source "$(dirname -- "$0")/../harness/t.sh"

# shellcheck source=../harness/markdown.sh
source "$harness/markdown.sh"
# read_in <folder> <reader> [<argument>]: a reader of markdown.sh, on the
# files of that folder.
read_in() { (cd -- "$1" && "${@:2}"); }

# newest_is_the_version <folder>: the check, on the files of that folder.
newest_is_the_version() {
    local version date newest
    version=$(read_in "$1" project_version) && date=$(read_in "$1" changelog_date "$version") &&
        newest=$(read_in "$1" changelog_headings | head -n 1) || return
    [[ -n $date && $newest == "## [$version] - $date" ]] ||
        { echo "the newest section of CHANGELOG.md is '$newest', but CMakeLists.txt gives VERSION $version:" \
            "expected '## [$version] - Unreleased', or its date once tagged" && return 1; }
    echo "CHANGELOG.md's newest section is the project's version: $newest"
}
# copied: the files that the check reads, in $here/copy.
copied() { mkdir -p copy && cp -- "$source_dir"/{CHANGELOG.md,CMakeLists.txt} copy/; }

check "the newest section of CHANGELOG.md is the project's VERSION, Unreleased or dated" <<'CASE'
newest_is_the_version "$source_dir"
CASE

check "refused: a VERSION that the newest section does not name" <<'CASE'
copied
sed -i 's/^\( *VERSION \)[0-9][0-9.]*$/\19.9.9/' copy/CMakeLists.txt
grep -x ' *VERSION 9.9.9' copy/CMakeLists.txt
refuses "but CMakeLists.txt gives VERSION 9.9.9: expected '## \[9.9.9\] - Unreleased'" newest_is_the_version copy
CASE

check "refused: a newest section that is neither dated nor Unreleased" <<'CASE'
copied
sed -i '0,/^## \[\(.*\)\] - .*$/s//## [\1] - soon/' copy/CHANGELOG.md
grep '^## \[.*\] - soon$' copy/CHANGELOG.md
refuses "the newest section of CHANGELOG.md is '## \[.*\] - soon'" newest_is_the_version copy
CASE

finish
