# shellcheck shell=bash disable=SC2016 # $names in single quotes are jq's
# The harness of the tests of .ci/ (.ci/README.md, "Their tests"), sourced
# by each: a case is one line, `check "<sentence>" <function>`.
set -uo pipefail
export LC_ALL=C

ci_tests=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(cd -- "$ci_tests/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf -- "$scratch"' EXIT
# ci.yml read once, as JSON, for jq; the project's version, as .ci reads it.
workflow_json=$scratch/ci.json
yq . "$source_dir/.github/workflows/ci.yml" > "$workflow_json" || exit
# shellcheck source=../../.ci/common.sh disable=SC2034 # the tests that source t.sh use it
version=$(cd -- "$source_dir" && source .ci/common.sh && project_version)
passed=0 failed=0

# check <sentence> <command>...: runs the command in a folder of its own
# ($here), with errexit, which holds only in a subshell that is no condition.
check() {
    here=$scratch/case-$((passed + failed))
    mkdir -p -- "$here"
    (cd -- "$here" && set -e && "${@:2}") > "$scratch/log" 2>&1
    # shellcheck disable=SC2181
    if (($? == 0)); then
        echo "ok: $1" && passed=$((passed + 1))
    else
        echo "FAIL: $1" && sed 's/^/    /' "$scratch/log" && failed=$((failed + 1))
    fi
}

# finish: the closing line; fails where a case failed.
finish() { echo "$passed passed, $failed failed" && ((failed == 0 && passed > 0)); }

# workspace <job>: a runner's workspace in $ws for the job of ci.yml, with a
# copy of the repository where the job checks it out ($repo).
workspace() {
    ws=$here/workspace
    repo=$ws/$(jq -r --arg job "$1" '[.jobs[$job].steps[] | select(.uses // "" | startswith("actions/checkout@"))
        | select(.with.repository == null) | .with.path // "."][0]' "$workflow_json")
    mkdir -p -- "$repo"
    tar -C "$source_dir" --exclude=./.git --exclude=./build --exclude='./build-*' --exclude=node_modules --exclude=./.ci/dotnet -cf - . |
        tar -C "$repo" -xf -
}

# ci_step <job> <step id> [<NAME=value>...]: runs that step's `run:` as the
# job runs it (bash, the job's working folder), stand-ins first on PATH.
ci_step() {
    local folder="" run=""
    { read -r folder && run=$(cat); } < <(jq -r --arg job "$1" --arg id "$2" '.jobs[$job] as $j
        | $j.steps[] | select(.id == $id) | .["working-directory"] // $j.defaults.run["working-directory"] // ".", .run' "$workflow_json") || true
    [[ -n $run && $run != null ]] || { echo "ci.yml: job $1 has no step '$2' with a run:" >&2; return 1; }
    echo "\$ $run"
    (cd -- "$ws/$folder" && env "${@:3}" PATH="$ci_tests/stand-ins:$PATH" GITHUB_WORKSPACE="$ws" \
        bash --noprofile --norc -eo pipefail -c "$run" < /dev/null 2>&1)
}

# refuses <regex> <command>...: the command must fail, saying what matches.
refuses() {
    local said status=0
    said=$("${@:2}" 2>&1) || status=$?
    printf '%s\n' "$said"
    ((status != 0)) || { echo "passed, where it must refuse ('$1')" >&2; return 1; }
    [[ $said =~ $1 ]] || { echo "refused without saying '$1'" >&2; return 1; }
}

# same_file <expected> <actual>: the same bytes, or diff -u of the two.
same_file() { cmp -s -- "$1" "$2" || { diff -u -- "$1" "$2" || cmp -- "$1" "$2"; return 1; }; }
