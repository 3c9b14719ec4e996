#!/usr/bin/env bash
# usage: runs_without_libraries.sh <program> <static pause program> <static busybox> <expected board>
# Runs the Linux archive's program through chroot, where none of the
# libraries it was built with are.
#
# Through chroot, in a root folder that holds only the program: the board,
# nothing on standard error, status 0; with a static busybox as /bin/sh and a
# static pause program beside it: the board, then what the pause program
# leaves. Standard input holds bytes that must stay unread. Needs root or
# unprivileged user namespaces (unshare -r); where neither enters a root
# folder it exits 77, skipped, but with CI set that fails.
set -euo pipefail

program=$1
pause_program=$2
busybox=$3
expected_board=$4

# shellcheck source=../harness/compare.sh
source "$(dirname "$0")/../harness/compare.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# How to enter a root folder: chroot as root, or inside a user namespace.
if chroot / true 2> /dev/null; then
    enter=(chroot)
elif unshare -r chroot / true 2> /dev/null; then
    enter=(unshare -r chroot)
else
    if [[ -n ${CI:-} ]]; then
        fail "cannot chroot (not root, no user namespaces); CI must run this test as root"
    fi
    echo "SKIP: cannot chroot here: run as root, or where unshare -r works" >&2
    exit 77
fi

printf 'xyz' > "$work/in"

# Runs /<name> in the root folder <root>, standard output and error to
# $work/<name>.out and .err, standard input the shared file of bytes; leaves
# the exit status in $status and fails if any byte was read.
run_in() {
    local root=$1 name=$2
    exec 5< "$work/in"
    status=0
    "${enter[@]}" "$root" "/$name" <&5 > "$work/$name.out" 2> "$work/$name.err" || status=$?
    local rest
    rest=$(cat <&5)
    exec 5<&-
    [[ $rest == xyz ]] || fail "$name in $root read standard input: '$rest' left of 'xyz'"
}

# Nothing but the program.
bare=$work/bare
mkdir "$bare"
cp "$program" "$bare/knights_tour"
run_in "$bare" knights_tour
# With no shell to hand PAUSE to, the hand-over leaves nothing at all.
compare_run "$status" "$work/knights_tour.out" "$work/knights_tour.err" "$expected_board" /dev/null /dev/null \
    "no shell (there is none in this root)" ||
    fail "alone in its root: the run is not the board alone with status 0"
echo "ok: alone in its root, the program prints the board and ends with status 0"

# The program beside a static busybox as /bin/sh.
shell_root=$work/busybox
mkdir -p "$shell_root/bin"
cp "$program" "$shell_root/knights_tour"
cp "$pause_program" "$shell_root/pause_program"
cp "$busybox" "$shell_root/bin/sh"
run_in "$shell_root" pause_program
[[ -s $work/pause_program.err ]] || fail "busybox's sh said nothing of PAUSE: nothing to compare with"
run_in "$shell_root" knights_tour
compare_run "$status" "$work/knights_tour.out" "$work/knights_tour.err" "$expected_board" \
    "$work/pause_program.out" "$work/pause_program.err" "the static pause program, run there the same way" ||
    fail "beside busybox: the run is not the board, then the pause program's output, with status 0"
echo "ok: beside busybox, the board, then '$(cat "$work/knights_tour.err")' on standard error, status 0"
