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
# shellcheck source=compare.sh
source "$(dirname -- "${BASH_SOURCE[0]}")/compare.sh"
source_dir=$(cd -- "$harness/../.." && pwd)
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
            command+=$line$'\n'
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

# same_file <expected file> <actual file> [<what> [<where the expectation
# comes from>]]: the same bytes, or how they differ (compare.sh).
same_file() {
    compare_bytes "${3:-$2}" "$1" "$2" "${4:-$1}"
}

# snapshot <folder>: every entry of the folder, with its type and mode, each
# link's target and each file's SHA-256 sum: what a HOME must be again after
# a removal.
snapshot() {
    (cd -- "$1" && find . \( -type l -printf '%y %m %p -> %l\n' \) -o \( -printf '%y %m %p\n' -type f -exec sha256sum {} + \) | sort)
}

# copy_source <folder>: a copy of the project as git holds it, or would hold
# it: the files of the working tree that .gitignore does not leave out.
copy_source() {
    mkdir -p -- "$1"
    git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
        tar -C "$source_dir" --null --ignore-failed-read -T - -cf - | tar -C "$1" -xf -
}
