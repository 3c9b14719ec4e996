#!/usr/bin/env bash
# usage: changelog.sh
# CHANGELOG.md, CMakeLists.txt, README.md and docs/install.md agree on the
# releases: the newest section of the changelog is the project's VERSION,
# dated (in its release commit) or marked Unreleased; the README and
# docs/install.md name the newest release that the changelog dates, or say
# there is none. Each is read as tests/harness/markdown.sh reads it.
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
# names_the_release <folder>: README.md and docs/install.md in that folder
# name the version as the newest release where CHANGELOG.md dates it (its
# release commit); otherwise each names a release that CHANGELOG.md dates,
# or says there is none yet.
names_the_release() {
    local version dated doc release
    version=$(read_in "$1" project_version) || return
    read_in "$1" changelog_released "$version" && dated=yes
    for doc in README.md docs/install.md; do
        release=$(newest_release "$1/$doc") || return
        if [[ -n ${dated-} && $release != "$version" ]]; then
            echo "CHANGELOG.md dates $version, but $doc names '$release' as the newest release: expected" \
                "'The newest release is $version, ...'" && return 1
        elif [[ -z $release ]] && ! grep -q '^There is no release yet: ' "$1/$doc"; then
            echo "$doc says neither 'There is no release yet: ...' nor 'The newest release is <version>, ...'" && return 1
        elif [[ -n $release ]] && ! read_in "$1" changelog_released "$release"; then
            echo "$doc names $release as the newest release; CHANGELOG.md dates no such release" && return 1
        fi
    done
    echo "README.md and docs/install.md name the newest release as CHANGELOG.md dates it: '${release:-none yet}'"
}
# copied: the files that the checks read, in $here/copy.
copied() {
    mkdir -p copy/docs && cp -- "$source_dir"/{CHANGELOG.md,CMakeLists.txt,README.md} copy/ &&
        cp -- "$source_dir/docs/install.md" copy/docs/
}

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

check "README.md and docs/install.md name the newest release that CHANGELOG.md dates, or say there is none" <<'CASE'
names_the_release "$source_dir"
CASE

check "a release commit: CHANGELOG.md dates the version, and README.md and docs/install.md name it" <<'CASE'
copied && version=$(read_in copy project_version) && read_in copy set_changelog_date "$version" 2026-12-18
sed -i "s/^There is no release yet: .*/The newest release is $version, on this repository's Releases page./" copy/README.md copy/docs/install.md
names_the_release copy
CASE

check "refused: CHANGELOG.md dates the version, and README.md says there is no release yet" <<'CASE'
copied && version=$(read_in copy project_version) && read_in copy set_changelog_date "$version" 2026-12-18
sed -i "s/^The newest release is .*/There is no release yet: until there is, build it from source./" copy/README.md copy/docs/install.md
refuses "CHANGELOG.md dates $version, but README.md names '' as the newest release" names_the_release copy
CASE

check "refused: docs/install.md names a release that CHANGELOG.md does not date" <<'CASE'
copied
sed -i "s/^There is no release yet: .*/The newest release is 0.9.9, on this repository's Releases page./" copy/docs/install.md
grep -qx "The newest release is 0.9.9, .*" copy/docs/install.md
refuses "docs/install.md names 0.9.9 as the newest release; CHANGELOG.md dates no such release" names_the_release copy
CASE

finish
