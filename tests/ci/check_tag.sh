#!/usr/bin/env bash
# usage: check_tag.sh
# .ci/check-tag, as the Linux and release jobs run it on a pushed tag.
# shellcheck source=t.sh
source "$(dirname -- "$0")/t.sh"

# edit <file> <sed script>: the copy's file, which must change.
edit() {
    cp -- "$repo/$1" "$here/before"
    sed -i "$2" "$repo/$1"
    ! cmp -s -- "$here/before" "$repo/$1" || { echo "'$2' changed nothing in $1" >&2 && return 1; }
}
dated() { edit CHANGELOG.md "s/^## \[$version\] - Unreleased\$/## [$version] - 2026-12-15/"; }
named() { edit README.md "s|^There is no release yet.*|The newest release is [$1](../../releases/tag/v$1).|"; }

release_commit_passes() { workspace release && dated && named "$version" && ci_step release check-tag GITHUB_REF_NAME="v$version"; }
linux_job_runs_the_same_check() { workspace linux && dated && named "$version" && ci_step linux check-tag GITHUB_REF_NAME="v$version"; }
other_tag() { workspace release && dated && named "$version" &&
    refuses "tag v$version.1, but CMakeLists.txt says VERSION $version" ci_step release check-tag GITHUB_REF_NAME="v$version.1"; }
undated() { workspace release && named "$version" &&
    refuses "CHANGELOG.md has no dated section '## \[$version\]" ci_step release check-tag GITHUB_REF_NAME="v$version"; }
no_release() { workspace release && dated &&
    refuses "README.md names no release as the newest release" ci_step release check-tag GITHUB_REF_NAME="v$version"; }
other_release() { workspace release && dated && named 0.9.0 &&
    refuses "README.md names 0.9.0 as the newest release, not $version" ci_step release check-tag GITHUB_REF_NAME="v$version"; }
no_release_line() { workspace release && dated && edit README.md '/^There is no release yet/d' &&
    refuses "README.md has neither" ci_step release check-tag GITHUB_REF_NAME="v$version"; }

check "the release commit's tag passes" release_commit_passes
check "the Linux job's first step on a tag is the same check" linux_job_runs_the_same_check
check "a tag other than v<VERSION> is refused" other_tag
check "a version that CHANGELOG.md does not date is refused" undated
check "a README that names no release is refused" no_release
check "a README that names another release is refused" other_release
check "a README that says nothing of releases is refused, saying so" no_release_line
finish
