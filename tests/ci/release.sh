#!/usr/bin/env bash
# usage: release.sh
# The release job's scripts as ci.yml runs them, on stand-in artifacts: the
# gathering of the sums, the notes, and publishing through a stand-in gh.
# shellcheck source=t.sh disable=SC2016 # backquotes in single quotes are Markdown
source "$(dirname -- "$0")/t.sh"
linux_files=("knights_tour-$version-Linux.tar.gz" "knights-tour_${version}_amd64.deb"
    "knights_tour-$version-Source.tar.gz" "knights_tour-$version-win64.zip")
mac_files=("knights_tour-$version-macOS.tar.gz")
published=$(printf '%s\n' "${linux_files[@]}" "${mac_files[@]}" SHA256SUMS | sort)

# downloaded: the release workspace, with the artifacts as the job downloads
# them into dist/, each file summed in its SHA256SUMS.
downloaded() {
    workspace release
    artifact archives-linux "${linux_files[@]}" && artifact archives-macos "${mac_files[@]}"
}
artifact() {
    mkdir -p "$repo/dist/$1"
    for name in "${@:2}"; do echo "the bytes of $name" > "$repo/dist/$1/$name"; done
    (cd "$repo/dist/$1" && sha256sum -- "${@:2}" > SHA256SUMS)
}
gathered() { downloaded && ci_step release release-files; }

every_file_once() {
    gathered
    [[ $(ls "$repo/release") == "$published" ]] || { ls "$repo/release" && return 1; }
    for name in "${linux_files[@]}" "${mac_files[@]}"; do
        same_file "$repo/dist/archives-"*"/$name" "$repo/release/$name"
    done
    cat "$repo"/dist/*/SHA256SUMS | sort > "$here/sums"
    sort "$repo/release/SHA256SUMS" | same_file "$here/sums" -
}
unsummed() { downloaded && echo notes > "$repo/dist/archives-linux/notes.txt" &&
    refuses $'without a line in SHA256SUMS:\nnotes.txt' ci_step release release-files; }
missing() { downloaded && rm "$repo/dist/archives-linux/${linux_files[3]}" &&
    refuses $'whose file is not there:\n'"${linux_files[3]}" ci_step release release-files; }
wrong_sum() { downloaded && echo "other bytes" > "$repo/dist/archives-macos/${mac_files[0]}" &&
    refuses "a sum is wrong" ci_step release release-files; }
malformed() { downloaded && echo "${linux_files[0]}" >> "$repo/dist/archives-linux/SHA256SUMS" &&
    refuses "not '<sum>  <file name>'" ci_step release release-files; }
no_mac_artifact() { downloaded && rm -r "$repo/dist/archives-macos" &&
    refuses "no dist/archives-macos" ci_step release release-files; }

# The GitHub of the stand-in gh, and the run's repository: a name made for
# this run, which no script can hold.
repository=owner-$RANDOM$RANDOM/knights_tour-$$
github=(GH_STAND_IN="$scratch/github" GITHUB_REF_NAME="v$version" GITHUB_REPOSITORY="$repository")
on_github() { rm -rf "$scratch/github" && mkdir "$scratch/github"; }
is_published() {
    [[ $(cat "$scratch/github/v$version/draft") == false ]] || { echo "the release is a draft" && return 1; }
    [[ $(ls "$scratch/github/v$version/assets") == "$published" ]] || { ls "$scratch/github/v$version/assets" && return 1; }
    for name in $published; do same_file "$repo/release/$name" "$scratch/github/v$version/assets/$name" || return 1; done
}

new_release() { gathered && on_github && ci_step release publish "${github[@]}" && is_published; }
half_uploaded() {
    gathered && on_github
    refuses "HTTP 502" ci_step release publish "${github[@]}" GH_STAND_IN_FAIL_AFTER=2
    [[ $(cat "$scratch/github/v$version/draft") == true ]] || { echo "a failed upload left the release published" && return 1; }
    ci_step release publish "${github[@]}" | tee "$here/said"
    grep -q "taking up the draft" "$here/said" && is_published
}
published_alone() {
    new_release && : > "$scratch/github/calls"
    refuses "is published already" ci_step release publish "${github[@]}"
    ! grep -v '^gh release view ' "$scratch/github/calls" || { echo "calls on a published release" && return 1; }
}
notes_from_the_changelog() {
    gathered && on_github
    sed -i "s/^## \[$version\] - Unreleased\$/&\n\nA line that only this release's notes hold./" "$repo/CHANGELOG.md"
    ci_step release publish "${github[@]}"
    notes=$scratch/github/v$version/notes
    cat "$notes"
    grep -qx "A line that only this release's notes hold." "$notes"
    ! grep -q '^## \[' "$notes" || { echo "the notes hold another section's heading" && return 1; }
    for name in $published; do grep -q "^- \`$name\`: ." "$notes"; done
    grep -qx "    gh attestation verify <file> --repo $repository" "$notes"
}
verify_only_what_is_attested() {
    gathered && on_github && ci_step release publish "${github[@]}"
    notes=$scratch/github/v$version/notes
    sums=$(jq -r '.jobs.release.steps[] | select(.id == "attest") | .with["subject-checksums"]' "$workflow_json")
    sed -n 's/^[0-9a-f]\{64\}  //p' "$repo/$sums" | sort > "$here/attested"
    sed -n '/^### Files$/,/^### /s/^- `\([^`]*\)`: .*/\1/p' "$notes" | grep -vx SHA256SUMS | sort > "$here/offered"
    same_file "$here/attested" "$here/offered"
    tr '\n' ' ' < "$notes" | grep -q 'That a file other than `SHA256SUMS` was built' ||
        { echo "the notes do not say that SHA256SUMS, which is not attested, is left out" && return 1; }
}
notes_refuse_unknown_file() { gathered && echo x > "$repo/release/extra.txt" &&
    refuses "nothing to say of extra.txt" env GITHUB_REPOSITORY=o/r bash "$repo/.ci/release-notes" "v$version" "$repo/release"; }
notes_refuse_other_version() { gathered &&
    refuses "no section '## \[9.9.9\]" env GITHUB_REPOSITORY=o/r bash "$repo/.ci/release-notes" v9.9.9 "$repo/release"; }

check "release-files gathers every file of both artifacts, once, with one SHA256SUMS" every_file_once
check "release-files refuses a file that its artifact's SHA256SUMS does not list" unsummed
check "release-files refuses a SHA256SUMS line whose file is missing" missing
check "release-files refuses a wrong sum" wrong_sum
check "release-files refuses a SHA256SUMS line that is not '<sum>  <file>'" malformed
check "release-files refuses where an artifact is missing" no_mac_artifact
check "publish-release publishes a new release with every file" new_release
check "a failed upload leaves a draft, which the next attempt takes up and publishes" half_uploaded
check "a published release is refused, with no call but view" published_alone
check "the notes hold the version's CHANGELOG section, each file, and the verify command" notes_from_the_changelog
check "the notes offer gh attestation verify for the files that the attest step attests, and no other" verify_only_what_is_attested
check "the notes refuse a file they cannot describe" notes_refuse_unknown_file
check "the notes refuse a version that CHANGELOG.md has no section for" notes_refuse_other_version
finish
