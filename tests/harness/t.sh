# shellcheck shell=bash
# usage: source tests/harness/t.sh, then a case is
#            check "<sentence>" <<'CASE'
#            <command>
#            ...
#            CASE
#        and the script ends with finish.
# The harness of the suite's bash checks, sourced by each script of cases
# (in analysis/, checks/, docs/, package/ and streams/), and judged from
# outside by checks/harness_test.sh: each case a sentence and its commands,
# one a line, each line run in the case's folder ($here) with errexit; a
# case fails at the first line that fails, && chains included. Needs bash
# 3.2 or newer, as macOS has it.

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

# snapshot <folder>: every entry of the folder, a line each: its type (d, f
# or l), mode and path, each link's target and each file's SHA-256 sum; what
# a HOME must be again after a removal.
snapshot() {
    (cd -- "$1" && find . | LC_ALL=C sort | while IFS= read -r entry; do
        if [[ -L $entry ]]; then
            printf 'l %s -> %s\n' "$entry" "$(readlink -- "$entry")"
        elif [[ -d $entry ]]; then
            printf 'd %s %s\n' "$(mode "$entry")" "$entry"
        else
            printf 'f %s %s %s\n' "$(mode "$entry")" "$entry" "$(sha256 < "$entry")"
        fi
    done)
}
# mode <path>: its permissions in octal, by GNU's stat or BSD's (macOS).
mode() { stat -c %a -- "$1" 2> /dev/null || stat -f %Lp -- "$1"; }
# sha256: the SHA-256 sum of standard input, by GNU's sha256sum or Perl's shasum (macOS).
sha256() {
    if command -v sha256sum > /dev/null; then sha256sum; else shasum -a 256; fi | cut -d ' ' -f 1
}

# copy_source <folder>: a copy of the project as git holds it, or would hold
# it: the files of the working tree that .gitignore does not leave out.
copy_source() {
    mkdir -p -- "$1"
    git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
        tar -C "$source_dir" --null --ignore-failed-read -T - -cf - | tar -C "$1" -xf -
}
