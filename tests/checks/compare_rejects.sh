#!/usr/bin/env bash
# usage: compare_rejects.sh
# Shows that compare.sh's compare_run, the check of the shell scripts' runs,
# rejects what it must, and says why: a line too many on standard error, an
# exit status other than 0, and standard output without its last line feed.
# The output is a text of its own, so that no change to the board's moves
# what this shows.
set -euo pipefail
# shellcheck source=../harness/compare.sh
source "$(dirname "$0")/../harness/compare.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
board=$work/board
printf '\n   1  16\n  34  25\n' > "$board"
printf 'sh: 1: PAUSE: not found\n' > "$work/pause.err"
: > "$work/pause.out"
cp "$board" "$work/out"
cp "$work/pause.err" "$work/err"
compare_run 0 "$work/out" "$work/err" "$board" "$work/pause.out" "$work/pause.err" "the pause program" ||
    { echo "FAIL: a right run was rejected" >&2 && exit 1; }

# expect_rejected <what it must say, a regex> <status> <out> <err>
expect_rejected() {
    refuses "$1" compare_run "$2" "$3" "$4" "$board" "$work/pause.out" "$work/pause.err" "the pause program" ||
        { echo "FAIL: compare_run took a run that it must reject, saying '$1'" >&2 && exit 1; }
    printf 'ok: rejected, saying "%s"\n' "$1"
}

printf 'one line too many\n' | cat "$work/pause.err" - > "$work/noisy.err"
expect_rejected "standard error differs" 0 "$work/out" "$work/noisy.err"
expect_rejected "exit status: expected 0, got 3" 3 "$work/out" "$work/err"
head -c "$(($(wc -c < "$board") - 1))" "$board" > "$work/cut.out"
expect_rejected "\\\\ No newline at end of file" 0 "$work/cut.out" "$work/err"
