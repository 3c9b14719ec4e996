#!/usr/bin/env bash
# usage: release.sh
# The release job's own checks, run here as that job runs them: check-tag on
# a pushed tag, and release-files, which gathers the jobs' files with one
# SHA256SUMS that must list every one of them.
# shellcheck source=../harness/t.sh
source "$(dirname -- "$0")/../harness/t.sh"
# shellcheck source=../../.ci/common.sh
source "$source_dir/.ci/common.sh"
version=$(cd -- "$source_dir" && project_version)

# release_commit: $here/repo, a copy of the source as the release commit has
# it: the version dated in CHANGELOG.md, and named by README.md.
release_commit() {
    copy_source repo && cd repo &&
        sed -i "s/^## \[$version\] - Unreleased\$/## [$version] - 2026-12-15/" CHANGELOG.md &&
        sed -i "s|^There is no release yet.*|The newest release is [$version](../../releases/tag/v$version).|" README.md &&
        [[ $(changelog_date "$version") == 2026-12-15 && $(readme_release) == "$version" ]] && cd ..
}
tag() { bash repo/.ci/check-tag "$@"; }

# artifacts: dist/ as the release job downloads it, a folder a job, each
# file with its line in the folder's SHA256SUMS.
artifact() {
    mkdir -p "dist/$1" && for name in "${@:2}"; do echo "the bytes of $name" > "dist/$1/$name"; done &&
        (cd "dist/$1" && sha256sum -- "${@:2}" > SHA256SUMS)
}
artifacts() {
    artifact archives-linux one.tar.gz two.deb three.tar.gz four.zip && artifact archives-macos five.tar.gz
}
gather() { bash "$source_dir/.ci/release-files" dist release; }

check "check-tag passes the release commit's tag" <<'CASE'
release_commit
tag "v$version"
CASE

check "check-tag refuses a tag that is not v<VERSION>" <<'CASE'
release_commit
refuses "tag v$version.1, but CMakeLists.txt says VERSION $version" tag "v$version.1"
CASE

check "check-tag refuses a version that CHANGELOG.md does not date" <<'CASE'
release_commit
sed -i "s/^## \[$version\] - 2026-12-15\$/## [$version] - Unreleased/" repo/CHANGELOG.md
refuses "CHANGELOG.md has no dated section '## \[$version\]" tag "v$version"
CASE

check "check-tag refuses a README that names another release, or none" <<'CASE'
release_commit
sed -i "s|^The newest release is .*|The newest release is [0.9.0](../../releases/tag/v0.9.0).|" repo/README.md
refuses "README.md names 0.9.0 as the newest release, not $version" tag "v$version"
sed -i "s|^The newest release is .*|There is no release yet.|" repo/README.md
refuses "README.md names no release as the newest release" tag "v$version"
CASE

check "release-files gathers every file of every job once, and its SHA256SUMS lists each of them" <<'CASE'
artifacts
gather
cat dist/*/SHA256SUMS | sort > expected && sort release/SHA256SUMS > actual
same_file expected actual "release/SHA256SUMS, sorted" "the jobs' SHA256SUMS, together"
(cd release && ls | grep -vx SHA256SUMS) > held && sed 's/^[0-9a-f]*  //' expected | sort > listed
same_file listed held "the files of release/" "the names in the jobs' SHA256SUMS"
(cd release && sha256sum -c SHA256SUMS)
CASE

check "release-files refuses a file whose line its job's SHA256SUMS lacks" <<'CASE'
artifacts
sed -i '/four.zip$/d' dist/archives-linux/SHA256SUMS
refuses $'without a line in SHA256SUMS:\nfour.zip' gather
CASE

check "release-files refuses a line of SHA256SUMS whose file is missing, and a wrong sum" <<'CASE'
artifacts
rm dist/archives-macos/five.tar.gz
refuses $'lines of SHA256SUMS whose file is not there:\nfive.tar.gz' gather
rm -rf dist release && artifacts && echo spoiled >> dist/archives-linux/one.tar.gz
refuses "a sum is wrong" gather
CASE

check "release-files refuses a file that two jobs hand on" <<'CASE'
artifacts
artifact archives-other four.zip
refuses "two artifacts hold four.zip" gather
CASE

finish
