# shellcheck shell=bash
# usage: source tests/harness/t.sh, then a case is
#            check "<sentence>" <<'CASE'
#            <command>
#            ...
#            CASE
#        and the script ends with finish.
# The harness of the suite's bash checks: each case a sentence and its
# commands, one a line, each line run in the case's folder ($here) with
# errexit; a case fails at the first line that fails, && chains included.

set -uo pipefail
export LC_ALL=C
scratch=$(mktemp -d)
trap 'rm -rf -- "$scratch"' EXIT
passed=0 failed=0

# check <sentence> <<'CASE' ... CASE: the case, from standard input. A line
# that ends in \, |, && or || goes on on the next.
check() {
    local body
    body=$(cat) || return
    here=$scratch/case-$((passed + failed))
    mkdir -p -- "$here"
    (
        set -e
        cd -- "$here"
        command=""
        while IFS= read -r -u 3 line || [[ -n $line ]]; do
            command+=${line%\\}$'\n'
            [[ $line =~ (\\|\||&&)[[:space:]]*$ ]] && continue
            [[ $command =~ ^[[:space:]]*(#.*)?$'\n'$ ]] && command="" && continue
            echo "\$ ${command%$'\n'}"
            # The command's own status, in a shell with errexit: eval fails
            # the case where its last command fails, even after an &&.
            eval "$command" < /dev/null
            command=""
        done 3<<< "$body"
    ) > "$scratch/log" 2>&1
    # shellcheck disable=SC2181 # the subshell cannot be a condition: errexit would not hold in it
    if (($? == 0)) && [[ -n $body ]]; then
        echo "ok: $1" && passed=$((passed + 1))
    else
        echo "FAIL: $1" && sed 's/^/    /' "$scratch/log" && failed=$((failed + 1))
    fi
}

# finish: the closing line; fails where a case failed, or none ran.
finish() {
    echo "$passed passed, $failed failed"
    ((failed == 0 && passed > 0))
}

# refuses <regex> <command>...: the command must fail, saying what matches.
refuses() {
    local said status=0
    said=$("${@:2}" 2>&1) || status=$?
    printf '%s\n' "$said"
    ((status != 0)) || { echo "passed, where it must refuse ('$1')" >&2 && return 1; }
    [[ $said =~ $1 ]] || { echo "refused without saying '$1'" >&2 && return 1; }
}

# same_file <expected file> <actual file>: the same bytes, or diff -u of the
# two and cmp's first difference.
same_file() {
    cmp -s -- "$1" "$2" && return 0
    diff -u -- "$1" "$2" || true
    cmp -- "$1" "$2" || true
    return 1
}
