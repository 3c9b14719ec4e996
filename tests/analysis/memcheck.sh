#!/usr/bin/env bash
# usage: memcheck.sh <valgrind> <program> <baseline program>
# Runs the program under valgrind's memcheck: no error, no leak, and the
# same heap use as a program that only uses the same streams, so that the
# program's own code allocates nothing.
# shellcheck source=../harness/t.sh
source "$(dirname -- "$0")/../harness/t.sh"
# shellcheck disable=SC2034 # the cases, in here-documents, read them
valgrind=$1 program=$(realpath -- "$2") baseline_program=$(realpath -- "$3")

# heap_use <program>: the heap summary line of one run under memcheck;
# fails on any memcheck error, and on a status other than 0, telling which.
heap_use() {
    local log status=0
    log=$(basename -- "$1").log
    "$valgrind" --tool=memcheck --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect,possible \
        --track-fds=no "$1" < /dev/null > /dev/null 2> "$log" || status=$?
    if ((status == 99)); then
        { echo "memcheck reports errors for $1:" && cat -- "$log" && return 1; } >&2
    elif ((status != 0)); then
        { echo "$1 ended with status $status under memcheck, which reports no error:" && cat -- "$log" && return 1; } >&2
    fi
    grep -o 'total heap usage: .*' "$log" || { echo "no heap summary for $1:" && cat -- "$log" && return 1; } >&2
}

check "memcheck finds no error and no leak, and the program's heap use is the baseline program's" <<'CASE'
heap_use "$program" > ours
heap_use "$baseline_program" > baseline
same_file baseline ours "knights_tour's heap use" "the baseline program's heap use"
CASE

finish
