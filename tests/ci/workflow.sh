#!/usr/bin/env bash
# usage: workflow.sh
# What ci.yml must keep: every run: a preset or a .ci script that exists and
# a case here runs; the Linux job's set-up steps; a release that a version
# tag starts, that waits for every job, one run at a time, and attests the
# files it publishes before it publishes them; and what dependabot.yml keeps
# up to date.
# shellcheck source=ci.sh disable=SC2016 # $names in single quotes are jq's
source "$(dirname -- "$0")/ci.sh"
# Steps that no case runs: the install of the suite's tools (as root) and
# the suite itself, and Windows PowerShell 5.1, which is Windows' alone
# (PowerShell 7 runs the same script here).
not_run_here="linux/install-deps linux/run windows-zip/install-windows-powershell"
# The Linux job's set-up steps, before its run step: the container has no git,
# and install-deps takes PowerShell and Pester through the .NET SDK.
set_up_steps="install-git install-dotnet trust-checkout"

# Each rule reads ci.yml as JSON (<workflow>): the real one, $workflow_json,
# or a copy that broken made.

# steps <workflow>: "<job>/<id> <run>", a line for each step with a run:.
steps() { jq -r '.jobs | to_entries[] | .key as $job | .value.steps[] | select(.run)
    | "\($job)/\(.id // "(no id)") \(.run | rtrimstr("\n") | gsub("\n"; "; "))"' "$1"; }

runs_call_scripts() {
    local step run script found=0
    while read -r step run; do
        script=$(grep -oE '\.ci/[A-Za-z0-9._-]+' <<< "$run" | head -1) || true
        if [[ -n $script ]]; then
            [[ -f $source_dir/$script ]] || { echo "$step calls $script, which does not exist" && found=1; }
            [[ $step != */"(no id)" ]] || { echo "$step calls $script and has no id to be run by" && found=1; }
        elif ! [[ $run =~ ^(cmake|ctest)\ .*--preset || $step == linux/* && " $set_up_steps " == *" ${step#linux/} "* ]]; then
            echo "$step runs neither a preset nor a .ci script: $run" && found=1
        fi
    done < <(steps "$1")
    return "$found"
}
every_script_step_has_a_case() {
    local step run found=0
    while read -r step run; do
        [[ $run == *.ci/* && " $not_run_here " != *" $step "* ]] || continue
        grep -qE "(ci_step|Invoke-CiStep) ${step%/*} ${step#*/}([^a-z0-9-]|$)" "$ci_tests"/*.sh "$ci_tests"/*.ps1 ||
            { echo "no case runs $step: $run" && found=1; }
    done < <(steps "$1")
    return "$found"
}
linux_job_sets_up_first() {
    local id
    for id in $set_up_steps; do
        jq -e --arg id "$id" '[.jobs.linux.steps[].id] | index($id) // 99 < index("run")' "$1" > /dev/null ||
            { echo "the Linux job has no step $id before its run step" && return 1; }
    done
}
# The tag check and the README's releasing steps expect a tag v<VERSION>.
version_tag_starts_a_release() {
    local pattern started=""
    while read -r pattern; do
        # shellcheck disable=SC2053 # the tag filter is a glob
        [[ v$version == $pattern ]] && started=$pattern
    done < <(jq -r '.on.push.tags // [] | .[]' "$1")
    [[ -n $started ]] || { echo "ci.yml's push tags do not take the tag v$version" && return 1; }
    [[ $(jq -r '.jobs.release.if' "$1") == "startsWith(github.ref, 'refs/tags/v')" ]] ||
        { echo "the release job does not run on a tag v<version>" && return 1; }
}
release_waits_for_every_job() {
    local missing
    missing=$(jq -r '(.jobs | keys) - ["release"] - .jobs.release.needs | .[]' "$1")
    [[ -z $missing ]] || { echo "the release job does not need: $missing" && return 1; }
}
one_release_at_a_time() {
    [[ $(jq -r '.jobs.release.concurrency | "\(.group) \(.["cancel-in-progress"])"' "$1") =~ ^[^$]*'${{ github.ref }}'[^$]*' false'$ ]] ||
        { echo "the release job has no concurrency group by tag alone that leaves a run in progress alone" && return 1; }
}
attested_before_published() {
    local order folder subjects
    order=$(jq -r '[.jobs.release.steps[].id] | map(select(. == "release-files" or . == "attest" or . == "publish")) | join(" ")' "$1")
    [[ $order == "release-files attest publish" ]] || { echo "the release steps run in the order: $order" && return 1; }
    folder=$(jq -r '.jobs.release.steps[] | select(.id == "publish") | .run | split(" ") | last' "$1")
    subjects=$(jq -r '.jobs.release.steps[] | select(.id == "attest") | .with["subject-checksums"]' "$1")
    [[ $subjects == "$folder/SHA256SUMS" ]] || { echo "the attest step reads $subjects, not $folder/SHA256SUMS, the published folder's" && return 1; }
}
# actions/attest signs with the run's OIDC token (id-token) and stores the
# attestation in the repository (attestations); publish-release writes the
# release (contents). It asks for nothing else.
release_has_its_permissions() {
    local granted
    granted=$(jq -c '.jobs.release.permissions' "$1")
    [[ $granted == '{"contents":"write","id-token":"write","attestations":"write"}' ]] ||
        { echo "the release job has the permissions $granted, not contents, id-token and attestations to write" && return 1; }
}
only_release_signs() {
    local writers
    writers=$(jq -r '[paths(objects) as $p | getpath($p) | objects | select(has("id-token") or has("attestations"))] | length' "$1")
    [[ $writers == 1 && $(jq -r '.jobs.release.permissions["id-token"]' "$1") == write && $(jq -r '.permissions | tojson' "$1") == '{"contents":"read"}' ]] ||
        { echo "id-token and attestations are not the release job's alone, or the default is not read-only" && return 1; }
}

# The Linux job installs the .NET SDK that .ci/install-deps names (<install-deps>).
dotnet_sdk_is_install_deps() {
    local named installed
    named=$(sed -n 's/^dotnet_sdk=\([0-9]*\)$/\1/p' "$2")
    installed=$(jq -r '.jobs.linux.steps[] | select(.id == "install-dotnet") | .run' "$1" | grep -oE 'dotnet-sdk-[0-9.]+')
    [[ -n $named && $installed == "dotnet-sdk-$named.0" ]] ||
        { echo "the Linux job installs ${installed:-no dotnet-sdk}; $2 names the .NET SDK ${named:-(none)}" && return 1; }
}

# Dependabot keeps every action's pinned commit and every npm lock that git
# holds up to date (<dependabot.yml>).
dependabot_covers_every_pin() {
    local kept locks folder
    kept=$(yq -r '.updates[] | "\(.["package-ecosystem"]) \(.directory)"' "$1") || return
    [[ $'\n'$kept$'\n' == *$'\ngithub-actions /\n'* ]] || { echo "$1 keeps no GitHub action up to date" && return 1; }
    locks=$(git -C "$source_dir" ls-files -- '*package-lock.json') || return
    for folder in $locks; do
        folder=/$(dirname -- "$folder") && folder=${folder%/.}
        [[ $'\n'$kept$'\n' == *$'\nnpm '"$folder"$'\n'* ]] || { echo "$1 keeps no npm lock in $folder up to date" && return 1; }
    done
}

# broken <jq expression>: a copy of ci.yml changed by it, in $here/ci.json.
broken() { jq "$1" "$workflow_json" > "$here/ci.json" && ! jq -e --slurpfile was "$workflow_json" '. == $was[0]' "$here/ci.json"; }
at_step() { printf '.jobs["%s"].steps |= map(if .id == "%s" then %s else . end)' "$1" "$2" "$3"; }

check "every run: is a preset, a set-up step, or a .ci script that exists" <<'CASE'
runs_call_scripts "$workflow_json"
CASE

check "every step that calls a .ci script is run by a case here" <<'CASE'
every_script_step_has_a_case "$workflow_json"
CASE

check "the Linux job installs git and the .NET SDK, and trusts its checkout, before its run step" <<'CASE'
linux_job_sets_up_first "$workflow_json"
CASE

check "the Linux job installs the .NET SDK that .ci/install-deps names" <<'CASE'
dotnet_sdk_is_install_deps "$workflow_json" "$source_dir/.ci/install-deps"
CASE

check "a tag v<VERSION> starts the release" <<'CASE'
version_tag_starts_a_release "$workflow_json"
CASE

check "the release job needs every other job" <<'CASE'
release_waits_for_every_job "$workflow_json"
CASE

check "one release run at a time per tag, none cancelled" <<'CASE'
one_release_at_a_time "$workflow_json"
CASE

check "the release attests its SHA256SUMS after gathering and before publishing" <<'CASE'
attested_before_published "$workflow_json"
CASE

check "the release job may write the release, sign and store attestations, and nothing else" <<'CASE'
release_has_its_permissions "$workflow_json"
CASE

check "only the release job may sign, and the default is read-only" <<'CASE'
only_release_signs "$workflow_json"
CASE

check "dependabot.yml keeps the actions and every npm lock up to date" <<'CASE'
dependabot_covers_every_pin "$source_dir/.github/dependabot.yml"
CASE

check "a step that calls a missing .ci script is refused" <<'CASE'
broken "$(at_step windows-zip check-sums '.run = "bash .ci/no-such-script dist"')"
refuses "calls .ci/no-such-script, which does not exist" runs_call_scripts "$here/ci.json"
CASE

check "a .ci step without a case is refused" <<'CASE'
broken "$(at_step macos tested-archives '.id = "hand-on"')"
refuses "no case runs macos/hand-on" every_script_step_has_a_case "$here/ci.json"
CASE

check "a Linux job without its .NET SDK step is refused" <<'CASE'
broken '.jobs.linux.steps |= map(select(.id != "install-dotnet"))'
refuses "no step install-dotnet before its run step" linux_job_sets_up_first "$here/ci.json"
CASE

check "a .NET SDK other than install-deps' is refused" <<'CASE'
broken "$(at_step linux install-dotnet '.run |= sub("dotnet-sdk-[0-9]+"; "dotnet-sdk-8")')"
refuses "the Linux job installs dotnet-sdk-8.0; .*install-deps names the .NET SDK [0-9]+" dotnet_sdk_is_install_deps "$here/ci.json" "$source_dir/.ci/install-deps"
CASE

check "a tag trigger that does not take v<VERSION> is refused" <<'CASE'
broken '.on.push.tags = ["release-*"]'
refuses "do not take the tag v$version" version_tag_starts_a_release "$here/ci.json"
CASE

check "a release that does not wait for the test builds and the zip's run on Windows is refused" <<'CASE'
broken '.jobs.release.needs -= ["test", "windows-zip"]'
refuses "does not need: test" release_waits_for_every_job "$here/ci.json"
CASE

check "a release run that cancels another is refused" <<'CASE'
broken '.jobs.release.concurrency["cancel-in-progress"] = true'
refuses "no concurrency group" one_release_at_a_time "$here/ci.json"
CASE

check "a release concurrency group keyed by more than the tag is refused" <<'CASE'
broken '.jobs.release.concurrency.group = "release-${{ github.ref }}-${{ github.run_id }}"'
refuses "no concurrency group by tag alone" one_release_at_a_time "$here/ci.json"
CASE

check "a release job that cannot store its attestations is refused" <<'CASE'
broken 'del(.jobs.release.permissions.attestations)'
refuses "not contents, id-token and attestations" release_has_its_permissions "$here/ci.json"
CASE

check "an attest step that reads another SHA256SUMS is refused" <<'CASE'
broken "$(at_step release attest '.with["subject-checksums"] = "dist/archives-linux/SHA256SUMS"')"
refuses "reads dist/archives-linux/SHA256SUMS, not release/SHA256SUMS" attested_before_published "$here/ci.json"
CASE

check "an attest step after the publish step is refused" <<'CASE'
broken '.jobs.release.steps |= (map(select(.id != "attest")) + map(select(.id == "attest")))'
refuses "in the order: release-files publish attest" attested_before_published "$here/ci.json"
CASE

check "signing rights for the whole workflow are refused" <<'CASE'
broken '.permissions["id-token"] = "write"'
refuses "not the release job" only_release_signs "$here/ci.json"
CASE

check "a dependabot.yml that leaves the npm lock alone is refused" <<'CASE'
yq -y '.updates |= map(select(.["package-ecosystem"] != "npm"))' "$source_dir/.github/dependabot.yml" > "$here/dependabot.yml"
refuses "keeps no npm lock in /.ci up to date" dependabot_covers_every_pin "$here/dependabot.yml"
CASE

finish
