# shellcheck shell=bash
# usage: source tests/harness/compare.sh
# The check of a run of the program, and of a refusal, for the suite's shell
# scripts: sourced by t.sh, and so by every script of cases, and by
# streams/streams.sh; checks/compare_rejects.sh checks it. run_program.cmake
# is the same run check for the CMake tests. Needs bash 3.2 or newer, cat,
# cmp, mktemp and what show_difference.sh needs.

harness=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)

# compare_bytes <what> <expected file> <actual file> <where the expectation comes from>
# Returns 0 where the two files hold the same bytes; otherwise shows the
# difference on standard error and returns 1.
compare_bytes() {
    cmp -s -- "$2" "$3" && return 0
    sh "$harness/show_difference.sh" "$@" >&2
    return 1
}

# compare_run <status> <out file, or nothing> <err file> <own file> <pause out> <pause err> <pause source>
# The program must end with status 0, print on standard error exactly what
# the pause program printed there, and, where its standard output was kept,
# print there its own text (<own>) and then what the pause program printed
# there. <pause source> names the pause program and how it was run.
compare_run() {
    local status=$1 out=$2 err=$3 own=$4 pause_out=$5 pause_err=$6 pause_source=$7 result=0
    if ((status != 0)); then
        echo "exit status: expected 0, got $(describe_status "$status")" >&2
        result=1
    fi
    compare_bytes "standard error" "$pause_err" "$err" "what $pause_source printed on standard error" || result=1
    if [[ -n $out ]]; then
        local expected
        expected=$(mktemp)
        cat "$own" "$pause_out" > "$expected"
        compare_bytes "standard output" "$expected" "$out" "$own, then what $pause_source printed" || result=1
        rm -f "$expected"
    fi
    return "$result"
}

# refuses <regex> <command>...: the command must fail, saying what matches.
refuses() {
    local said status=0
    said=$("${@:2}" 2>&1) || status=$?
    printf '%s\n' "$said"
    ((status != 0)) || { echo "passed, where it must refuse ('$1')" >&2 && return 1; }
    [[ $said =~ $1 ]] || { echo "refused without saying '$1'" >&2 && return 1; }
}

# describe_status <status>: the exit status, with the signal it stands for
# where a shell reports a death by signal (128 + its number): "153 (SIGXFSZ)".
describe_status() {
    local status=$1 name
    if ((status > 128)) && name=$(kill -l "$((status - 128))" 2> /dev/null); then
        echo "$status (SIG${name#SIG})"
    else
        echo "$status"
    fi
}
