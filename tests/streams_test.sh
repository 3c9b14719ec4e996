#!/usr/bin/env bash
# Runs the program once with an unusual standard input or output and checks
# that it neither hangs nor crashes, writes nothing to standard error, and
# exits with status 0.
#
#   streams_test.sh <program> <expected board file> <case>
set -euo pipefail

program=$1
expected_board=$2
case=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expected="$work/expected"
cat "$expected_board" "$(dirname "$0")/expected/stand_in_pause.txt" > "$expected"

fail() {
    echo "FAIL ($case): $*" >&2
    exit 1
}

# Runs the program under a time limit, standard error to a file, with the
# redirections given as a string; leaves its exit status in $status.
run() {
    local redirections=$1
    status=0
    eval "timeout --kill-after=5 20 \"\$program\" $redirections 2> \"\$work/err\"" || status=$?
    if ((status == 124 || status == 137)); then
        fail "did not end on its own"
    fi
    if [[ -s $work/err ]]; then
        fail "wrote to standard error: $(cat "$work/err")"
    fi
    if ((status != 0)); then
        fail "exit status $status, expected 0"
    fi
}

same_output() {
    cmp -s "$expected" "$work/out" || fail "standard output differs: $(od -c "$work/out" | tail -5)"
}

case $case in
stdin-null)
    run '< /dev/null > "$work/out"'
    same_output
    ;;
stdin-closed)
    run '<&- > "$work/out"'
    same_output
    ;;
stdin-bytes)
    # One byte ends the wait; the rest is left for whoever reads next.
    printf 'xyz' > "$work/in"
    {
        run '> "$work/out"'
        cat > "$work/rest"
    } < "$work/in"
    same_output
    [[ $(cat "$work/rest") == yz ]] || fail "took more than one byte: left '$(cat "$work/rest")'"
    ;;
stdout-closed)
    run '< /dev/null >&-'
    ;;
stdout-full)
    [[ -w /dev/full ]] || fail "/dev/full is missing"
    run '< /dev/null > /dev/full'
    ;;
stdout-broken-pipe)
    # A pipe whose only reader is gone before the program starts: open the
    # FIFO for reading and writing, take a write end, then close the reader.
    mkfifo "$work/pipe"
    exec 3<> "$work/pipe"
    exec 4> "$work/pipe"
    exec 3<&-
    run '< /dev/null >&4'
    exec 4>&-
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "ok ($case)"
