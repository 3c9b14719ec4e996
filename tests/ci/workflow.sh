#!/usr/bin/env bash
# usage: workflow.sh
# What ci.yml must keep: every run: a preset or a .ci script that exists and
# a case here runs; a release that waits for every job, one run at a time,
# and attests the files it publishes before it publishes them.
# shellcheck source=t.sh disable=SC2016 # $names in single quotes are jq's
source "$(dirname -- "$0")/t.sh"
# Steps that no case runs: the suite itself, and Windows PowerShell 5.1,
# which is Windows' alone (PowerShell 7 runs the same script here).
not_run_here="linux/run windows-zip/install-windows-powershell"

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
        elif ! [[ $run =~ ^(cmake|ctest)\ .*--preset || $step =~ /(install-git|install-dotnet|trust-checkout)$ ]]; then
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
release_waits_for_every_job() {
    local missing
    missing=$(jq -r '(.jobs | keys) - ["release"] - .jobs.release.needs | .[]' "$1")
    [[ -z $missing ]] || { echo "the release job does not need: $missing" && return 1; }
}
one_release_at_a_time() {
    [[ $(jq -r '.jobs.release.concurrency | "\(.group) \(.["cancel-in-progress"])"' "$1") == *github.ref*\ false ]] ||
        { echo "the release job has no concurrency group by tag that leaves a run in progress alone" && return 1; }
}
attested_before_published() {
    local order folder subjects
    order=$(jq -r '[.jobs.release.steps[].id] | map(select(. == "release-files" or . == "attest" or . == "publish")) | join(" ")' "$1")
    [[ $order == "release-files attest publish" ]] || { echo "the release steps run in the order: $order" && return 1; }
    folder=$(jq -r '.jobs.release.steps[] | select(.id == "publish") | .run | split(" ") | last' "$1")
    subjects=$(jq -r '.jobs.release.steps[] | select(.id == "attest") | .with["subject-checksums"]' "$1")
    [[ $subjects == "$folder/SHA256SUMS" ]] || { echo "the attest step reads $subjects, not $folder/SHA256SUMS, the published folder's" && return 1; }
}
only_release_signs() {
    local writers
    writers=$(jq -r '[paths(objects) as $p | getpath($p) | objects | select(has("id-token") or has("attestations"))] | length' "$1")
    [[ $writers == 1 && $(jq -r '.jobs.release.permissions["id-token"]' "$1") == write && $(jq -r '.permissions | tojson' "$1") == '{"contents":"read"}' ]] ||
        { echo "id-token and attestations are not the release job's alone, or the default is not read-only" && return 1; }
}

# broken <jq expression>: a copy of ci.yml changed by it, in $here/ci.json.
broken() { jq "$1" "$workflow_json" > "$here/ci.json" && ! jq -e --slurpfile was "$workflow_json" '. == $was[0]' "$here/ci.json"; }
at_step() { printf '.jobs["%s"].steps |= map(if .id == "%s" then %s else . end)' "$1" "$2" "$3"; }

missing_script() { broken "$(at_step windows-zip check-sums '.run = "bash .ci/no-such-script dist"')" &&
    refuses "calls .ci/no-such-script, which does not exist" runs_call_scripts "$here/ci.json"; }
step_without_case() { broken "$(at_step macos tested-archives '.id = "hand-on"')" &&
    refuses "no case runs macos/hand-on" every_script_step_has_a_case "$here/ci.json"; }
release_without_windows() { broken '.jobs.release.needs -= ["windows", "windows-zip"]' &&
    refuses "does not need: windows" release_waits_for_every_job "$here/ci.json"; }
release_cancelling() { broken '.jobs.release.concurrency["cancel-in-progress"] = true' &&
    refuses "no concurrency group" one_release_at_a_time "$here/ci.json"; }
attest_other_sums() { broken "$(at_step release attest '.with["subject-checksums"] = "dist/archives-linux/SHA256SUMS"')" &&
    refuses "reads dist/archives-linux/SHA256SUMS, not release/SHA256SUMS" attested_before_published "$here/ci.json"; }
attest_last() { broken '.jobs.release.steps |= (map(select(.id != "attest")) + map(select(.id == "attest")))' &&
    refuses "in the order: release-files publish attest" attested_before_published "$here/ci.json"; }
signing_everywhere() { broken '.permissions["id-token"] = "write"' &&
    refuses "not the release job" only_release_signs "$here/ci.json"; }

check "every run: is a preset, a set-up step, or a .ci script that exists" runs_call_scripts "$workflow_json"
check "every step that calls a .ci script is run by a case here" every_script_step_has_a_case "$workflow_json"
check "the release job needs every other job" release_waits_for_every_job "$workflow_json"
check "one release run at a time per tag, none cancelled" one_release_at_a_time "$workflow_json"
check "the release attests its SHA256SUMS after gathering and before publishing" attested_before_published "$workflow_json"
check "only the release job may sign, and the default is read-only" only_release_signs "$workflow_json"
check "a step that calls a missing .ci script is refused" missing_script
check "a .ci step without a case is refused" step_without_case
check "a release that does not wait for the Windows jobs is refused" release_without_windows
check "a release run that cancels another is refused" release_cancelling
check "an attest step that reads another SHA256SUMS is refused" attest_other_sums
check "an attest step after the publish step is refused" attest_last
check "signing rights for the whole workflow are refused" signing_everywhere
finish
