#!/usr/bin/env bash
# usage: runs_without_libraries.sh <program> <static pause program> <static busybox> <expected board>
# Runs the Linux archive's program through chroot, where none of the
# libraries it was built with are, with bytes on standard input that must
# stay unread. Needs root or unprivileged user namespaces (unshare -r);
# where neither enters a root folder it exits 77, skipped, but with CI set
# that fails.
# shellcheck source=../harness/t.sh
source "$(dirname -- "$0")/../harness/t.sh"
# shellcheck disable=SC2034 # the cases, in here-documents, read them
program=$(realpath -- "$1") pause_program=$(realpath -- "$2") busybox=$(realpath -- "$3") expected_board=$(realpath -- "$4")

# How to enter a root folder: chroot as root, or inside a user namespace.
if chroot / true 2> /dev/null; then
    enter=(chroot)
elif unshare -r chroot / true 2> /dev/null; then
    enter=(unshare -r chroot)
elif [[ -n ${CI:-} ]]; then
    echo "FAIL: cannot chroot (not root, no user namespaces); CI must run this test as root" >&2
    exit 1
else
    echo "SKIP: cannot chroot here: run as root, or where unshare -r works" >&2
    exit 77
fi

# run_in <root> <name>: runs /<name> in the root folder, its output in
# $here/<name>.out and .err, its exit status in $status, its standard input
# a file of bytes; fails if it read any.
# shellcheck disable=SC2034 # the cases, in here-documents, read $status
run_in() {
    printf 'xyz' > in
    exec 5< in
    status=0
    "${enter[@]}" "$1" "/$2" <&5 > "$2.out" 2> "$2.err" || status=$?
    local rest
    rest=$(cat <&5)
    exec 5<&-
    [[ $rest == xyz ]] || { echo "$2 in $1 read standard input: '$rest' left of 'xyz'" && return 1; }
}

check "alone in its root, the program prints the board and ends with status 0; with no shell, the hand-over leaves nothing" <<'CASE'
mkdir bare && cp -- "$program" bare/knights_tour
run_in bare knights_tour
compare_run "$status" knights_tour.out knights_tour.err "$expected_board" /dev/null /dev/null "no shell (there is none in this root)"
CASE

check "beside a static busybox as /bin/sh, the board, then what the static pause program leaves there, status 0" <<'CASE'
mkdir -p root/bin && cp -- "$program" root/knights_tour && cp -- "$pause_program" root/pause_program && cp -- "$busybox" root/bin/sh
run_in root pause_program
[[ -s pause_program.err ]] || { echo "busybox's sh said nothing of PAUSE: nothing to compare with" && false; }
run_in root knights_tour
compare_run "$status" knights_tour.out knights_tour.err "$expected_board" pause_program.out pause_program.err "the static pause program, run there the same way"
CASE

finish
