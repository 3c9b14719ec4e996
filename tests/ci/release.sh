#!/usr/bin/env bash
# usage: release.sh
# The release job's scripts as ci.yml runs them, on stand-in artifacts: the
# gathering of the sums, the notes, and publishing through a stand-in gh.
# shellcheck source=ci.sh disable=SC2016 # backquotes in single quotes are Markdown
source "$(dirname -- "$0")/ci.sh"
linux_files=("knights_tour-$version-Linux.tar.gz" "knights-tour_${version}_amd64.deb"
    "knights_tour-$version-Source.tar.gz" "knights_tour-$version-win64.zip")
mac_files=("knights_tour-$version-macOS.tar.gz")
# shellcheck disable=SC2034 # the cases, in here-documents, read it
published=$(printf '%s\n' "${linux_files[@]}" "${mac_files[@]}" SHA256SUMS | sort)

# downloaded: the release workspace, with the artifacts as the job downloads
# them into dist/, each file summed in its SHA256SUMS.
downloaded() {
    workspace release
    artifact archives-linux "${linux_files[@]}" && artifact archives-macos "${mac_files[@]}"
}
artifact() {
    local name
    mkdir -p "$repo/dist/$1" || return
    for name in "${@:2}"; do echo "the bytes of $name" > "$repo/dist/$1/$name" || return; done
    (cd "$repo/dist/$1" && sha256sum -- "${@:2}" > SHA256SUMS)
}
gathered() { downloaded && ci_step release release-files; }
# gathered_once: release/ holds each file of the artifacts once, and their sums.
gathered_once() {
    handed_on "$repo/release" "${linux_files[@]/#/$repo/dist/archives-linux/}" "${mac_files[@]/#/$repo/dist/archives-macos/}" &&
        cat "$repo"/dist/*/SHA256SUMS | sort > "$here/sums" && sort "$repo/release/SHA256SUMS" > "$here/release-sums" &&
        same_file "$here/sums" "$here/release-sums"
}

# The GitHub of the stand-in gh, and the run's repository: a name made for
# this run, which no script can hold.
repository=owner-$RANDOM$RANDOM/knights_tour-$$
# shellcheck disable=SC2034 # the cases, in here-documents, read it
github=(GH_STAND_IN="$scratch/github" GITHUB_REF_NAME="v$version" GITHUB_REPOSITORY="$repository")
on_github() { rm -rf "$scratch/github" && mkdir "$scratch/github"; }
is_published() {
    [[ $(cat "$scratch/github/v$version/draft") == false ]] || { echo "the release is a draft" && return 1; }
    handed_on "$scratch/github/v$version/assets" "${linux_files[@]/#/$repo/release/}" "${mac_files[@]/#/$repo/release/}" &&
        same_file "$repo/release/SHA256SUMS" "$scratch/github/v$version/assets/SHA256SUMS"
}
# shellcheck disable=SC2034 # the cases, in here-documents, read it
notes=$scratch/github/v$version/notes

check "release-files gathers every file of both artifacts, once, with one SHA256SUMS" <<'CASE'
gathered
gathered_once
CASE

check "release-files refuses a file that its artifact's SHA256SUMS does not list" <<'CASE'
downloaded
echo notes > "$repo/dist/archives-linux/notes.txt"
refuses $'without a line in SHA256SUMS:\nnotes.txt' ci_step release release-files
CASE

check "release-files refuses a SHA256SUMS line whose file is missing" <<'CASE'
downloaded
rm "$repo/dist/archives-linux/${linux_files[3]}"
refuses $'whose file is not there:\n'"${linux_files[3]}" ci_step release release-files
CASE

check "release-files refuses a wrong sum" <<'CASE'
downloaded
echo "other bytes" > "$repo/dist/archives-macos/${mac_files[0]}"
refuses "a sum is wrong" ci_step release release-files
CASE

check "release-files refuses a SHA256SUMS line that is not '<sum>  <file>'" <<'CASE'
downloaded
echo "${linux_files[0]}" >> "$repo/dist/archives-linux/SHA256SUMS"
refuses "not '<sum>  <file name>'" ci_step release release-files
CASE

check "release-files refuses where an artifact is missing" <<'CASE'
downloaded
rm -r "$repo/dist/archives-macos"
refuses "no dist/archives-macos" ci_step release release-files
CASE

check "publish-release publishes a new release with every file" <<'CASE'
gathered
on_github
ci_step release publish "${github[@]}"
is_published
CASE

check "a failed upload leaves a draft, which the next attempt takes up and publishes" <<'CASE'
gathered
on_github
refuses "HTTP 502" ci_step release publish "${github[@]}" GH_STAND_IN_FAIL_AFTER=2
[[ $(cat "$scratch/github/v$version/draft") == true ]] || { echo "a failed upload left the release published" && false; }
ci_step release publish "${github[@]}" > "$here/said"
grep "taking up the draft" "$here/said"
is_published
CASE

check "a published release is refused, with no call but view" <<'CASE'
gathered
on_github
ci_step release publish "${github[@]}"
: > "$scratch/github/calls"
refuses "is published already" ci_step release publish "${github[@]}"
! grep -v '^gh release view ' "$scratch/github/calls" || { echo "calls on a published release" && false; }
CASE

check "the notes hold the version's CHANGELOG section, each file, and the verify command" <<'CASE'
gathered
on_github
sed -i "s/^## \[$version\] - Unreleased\$/&\n\nA line that only this release's notes hold./" "$repo/CHANGELOG.md"
ci_step release publish "${github[@]}"
cat "$notes"
grep -x "A line that only this release's notes hold." "$notes"
! grep '^## \[' "$notes" || { echo "the notes hold another section's heading" && false; }
for name in $published; do grep -q "^- \`$name\`: ." "$notes" || exit; done
grep -x "    gh attestation verify <file> --repo $repository" "$notes"
CASE

check "the notes offer gh attestation verify for the files that the attest step attests, and no other" <<'CASE'
gathered
on_github
ci_step release publish "${github[@]}"
sums=$(jq -r '.jobs.release.steps[] | select(.id == "attest") | .with["subject-checksums"]' "$workflow_json")
sed -n 's/^[0-9a-f]\{64\}  //p' "$repo/$sums" | sort > "$here/attested"
sed -n '/^### Files$/,/^### /s/^- `\([^`]*\)`: .*/\1/p' "$notes" | grep -vx SHA256SUMS | sort > "$here/offered"
same_file "$here/attested" "$here/offered"
tr '\n' ' ' < "$notes" | grep 'That a file other than `SHA256SUMS` was built'
CASE

check "the notes refuse a file they cannot describe" <<'CASE'
gathered
echo x > "$repo/release/extra.txt"
refuses "nothing to say of extra.txt" env GITHUB_REPOSITORY=o/r bash "$repo/.ci/release-notes" "v$version" "$repo/release"
CASE

check "the notes refuse a version that CHANGELOG.md has no section for" <<'CASE'
gathered
refuses "no section '## \[9.9.9\]" env GITHUB_REPOSITORY=o/r bash "$repo/.ci/release-notes" v9.9.9 "$repo/release"
CASE

finish
