#!/usr/bin/env bash
# usage: check_tag.sh
# .ci/check-tag, as the Linux and release jobs run it on a pushed tag.
# shellcheck source=ci.sh
source "$(dirname -- "$0")/ci.sh"

# edit <file> <sed script>: the copy's file, which must change.
edit() {
    cp -- "$repo/$1" "$here/before" && sed -i "$2" "$repo/$1" || return
    ! cmp -s -- "$here/before" "$repo/$1" || { echo "'$2' changed nothing in $1" >&2 && return 1; }
}
dated() { edit CHANGELOG.md "s/^## \[$version\] - Unreleased\$/## [$version] - 2026-12-15/"; }
named() { edit README.md "s|^There is no release yet.*|The newest release is [$1](../../releases/tag/v$1).|"; }

check "the release commit's tag passes" <<'CASE'
workspace release
dated
named "$version"
ci_step release check-tag GITHUB_REF_NAME="v$version"
CASE

check "the Linux job's first step on a tag is the same check" <<'CASE'
workspace linux
dated
named "$version"
ci_step linux check-tag GITHUB_REF_NAME="v$version"
CASE

check "a tag other than v<VERSION> is refused" <<'CASE'
workspace release
dated
named "$version"
refuses "tag v$version.1, but CMakeLists.txt says VERSION $version" ci_step release check-tag GITHUB_REF_NAME="v$version.1"
CASE

check "a version that CHANGELOG.md does not date is refused" <<'CASE'
workspace release
named "$version"
refuses "CHANGELOG.md has no dated section '## \[$version\]" ci_step release check-tag GITHUB_REF_NAME="v$version"
CASE

check "a README that names no release is refused" <<'CASE'
workspace release
dated
refuses "README.md names no release as the newest release" ci_step release check-tag GITHUB_REF_NAME="v$version"
CASE

check "a README that names another release is refused" <<'CASE'
workspace release
dated
named 0.9.0
refuses "README.md names 0.9.0 as the newest release, not $version" ci_step release check-tag GITHUB_REF_NAME="v$version"
CASE

check "a README that says nothing of releases is refused, saying so" <<'CASE'
workspace release
dated
edit README.md '/^There is no release yet/d'
refuses "README.md has neither" ci_step release check-tag GITHUB_REF_NAME="v$version"
CASE

finish
