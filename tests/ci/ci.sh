# shellcheck shell=bash disable=SC2016 # $names in single quotes are jq's
# usage: source tests/ci/ci.sh, in a script of cases (tests/harness/t.sh)
# What the tests of .ci/ share (.ci/README.md, "Their tests"): ci.yml as
# JSON, the project's version, and a step of ci.yml run as its job runs it.
# shellcheck source=../harness/t.sh
source "$(dirname -- "${BASH_SOURCE[0]}")/../harness/t.sh"

ci_tests=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
# ci.yml read once, as JSON, for jq; the project's version, as .ci reads it.
workflow_json=$scratch/ci.json
yq . "$source_dir/.github/workflows/ci.yml" > "$workflow_json" || exit
# shellcheck source=../../.ci/common.sh disable=SC2034 # the tests that source ci.sh use it
version=$(cd -- "$source_dir" && source .ci/common.sh && project_version)

# workspace <job>: a runner's workspace in $ws for the job of ci.yml, with a
# copy of the repository where the job checks it out ($repo): the files that
# git holds or would hold, as they are in the working tree.
workspace() {
    ws=$here/workspace
    repo=$ws/$(jq -r --arg job "$1" '[.jobs[$job].steps[] | select(.uses // "" | startswith("actions/checkout@"))
        | select(.with.repository == null) | .with.path // "."][0]' "$workflow_json")
    copy_source "$repo"
}

# handed_on <folder> <file>...: the folder holds these files, byte for byte,
# and a SHA256SUMS that checks them, and nothing else.
handed_on() {
    [[ $(ls "$1") == $( (printf '%s\n' "${@:2}" | sed 's|.*/||' && echo SHA256SUMS) | sort) ]] ||
        { echo "$1 holds, where it must hold only the files given and SHA256SUMS:" && ls "$1" && return 1; }
    local file
    for file in "${@:2}"; do same_file "$file" "$1/${file##*/}" || return; done
    (cd -- "$1" && sha256sum -c SHA256SUMS)
}

# ci_step <job> <step id> [<NAME=value>...]: runs that step's `run:` as the
# job runs it (bash, the job's working folder), with that job's stand-ins
# (stand-ins/<job>/) first on PATH.
ci_step() {
    local folder="" run=""
    { read -r folder && run=$(cat); } < <(jq -r --arg job "$1" --arg id "$2" -f "$source_dir/.ci/step.jq" "$workflow_json") || true
    [[ -n $run && $run != null ]] || { echo "ci.yml: job $1 has no step '$2' with a run:" >&2 && return 1; }
    echo "\$ $run"
    (cd -- "$ws/$folder" && env "${@:3}" PATH="$ci_tests/stand-ins/$1:$PATH" GITHUB_WORKSPACE="$ws" \
        bash --noprofile --norc -eo pipefail -c "$run" < /dev/null 2>&1)
}
