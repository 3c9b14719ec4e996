#!/usr/bin/env bash
# usage: memcheck.sh <valgrind> <program> <baseline program>
# Runs the program under valgrind's memcheck: no error, no leak, and no
# allocation of its own.
#
# No memcheck error or leak, and the same heap use as a program that only uses
# the same streams: the program's own code allocates nothing.
set -euo pipefail

valgrind=$1
program=$2
baseline_program=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints the heap summary line of one run; fails on any memcheck error.
heap_use() {
    local log
    log="$work/$(basename "$1").log"
    if ! "$valgrind" --tool=memcheck --error-exitcode=99 --leak-check=full \
        --errors-for-leak-kinds=definite,indirect,possible --track-fds=no \
        "$1" < /dev/null > /dev/null 2> "$log"; then
        echo "FAIL: memcheck reports errors for $1:" >&2
        cat "$log" >&2
        exit 1
    fi
    grep -o 'total heap usage: .*' "$log" || { echo "FAIL: no heap summary for $1" >&2; cat "$log" >&2; exit 1; }
}

ours=$(heap_use "$program")
baseline=$(heap_use "$baseline_program")
echo "knights_tour:  $ours"
echo "baseline program: $baseline"
if [[ $ours != "$baseline" ]]; then
    echo "FAIL: the program's heap use differs from the baseline program's" >&2
    exit 1
fi
echo "ok: no memcheck error, and no allocation of the program's own"
