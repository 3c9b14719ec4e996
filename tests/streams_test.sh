#!/usr/bin/env bash
# Runs the program once with unusual standard streams, or with a PAUSE of its
# own on PATH, and checks that it ends by itself with status 0 (the test's
# time limit catches a hang), prints the board, and leaves everything after
# the board, and all of standard error, to the shell's PAUSE: its output must
# match that of `sh -c PAUSE` run with the same streams.
#
#   streams_test.sh <program> <expected board file> <case>
set -euo pipefail

program=$1
expected_board=$2
case=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL ($case): $*" >&2
    exit 1
}

# Runs a command with the case's redirections, in which $tag names its files:
# standard output (where the case captures it) goes to $work/$tag.out,
# standard error to $work/$tag.err. Leaves the exit status in $status. A
# command that never ends is caught by the test's time limit.
run() {
    local tag=$1
    shift
    status=0
    eval "\"\$@\" $redirections 2> \"\$work/\$tag.err\"" || status=$?
}

# Runs the shell's PAUSE and then the program with the same redirections, and
# compares what they leave: status 0, the same standard error, and, where
# standard output is captured, the board followed by the shell's output.
run_both() {
    redirections=$1
    run pause sh -c PAUSE
    [[ -s $work/pause.err || -s $work/pause.out ]] || fail "sh -c PAUSE printed nothing to compare with"
    run program "$program"
    ((status == 0)) || fail "exit status $status, expected 0"
    cmp -s "$work/pause.err" "$work/program.err" ||
        fail "standard error: expected '$(cat "$work/pause.err")', got '$(cat "$work/program.err")'"
    if [[ -e $work/program.out ]]; then
        cat "$expected_board" "$work/pause.out" > "$work/expected.out"
        cmp -s "$work/expected.out" "$work/program.out" ||
            fail "standard output differs: $(od -c "$work/program.out" | tail -5)"
    fi
}

case $case in
stdin-null)
    run_both '< /dev/null > "$work/$tag.out"'
    ;;
stdin-closed)
    run_both '<&- > "$work/$tag.out"'
    ;;
stdin-bytes)
    # Neither the program nor the shell's failed PAUSE reads anything: every
    # byte is left for whoever reads next from the same open file.
    printf 'xyz' > "$work/in"
    exec 5< "$work/in"
    run_both '<&5 > "$work/$tag.out"'
    rest=$(cat <&5)
    [[ $rest == xyz ]] || fail "standard input was read: '$rest' left of 'xyz'"
    ;;
stdin-open-pipe)
    # A pipe whose writer stays open but never writes: reading it would block
    # for good, so the program must end without reading it.
    mkfifo "$work/pipe"
    exec 3<> "$work/pipe"
    run_both '<&3 > "$work/$tag.out"'
    exec 3>&-
    ;;
stdout-closed)
    run_both '< /dev/null >&-'
    ;;
stdout-full)
    [[ -w /dev/full ]] || fail "/dev/full is missing"
    run_both '< /dev/null > /dev/full'
    ;;
stdout-broken-pipe)
    # A pipe whose only reader is gone before the program starts: open the
    # FIFO for reading and writing, take a write end, then close the reader.
    mkfifo "$work/pipe"
    exec 3<> "$work/pipe"
    exec 4> "$work/pipe"
    exec 3<&-
    run_both '< /dev/null >&4'
    exec 4>&-
    ;;
pause-on-path)
    # An executable named PAUSE on PATH stands for the interpreter's command:
    # it must run once, after the board, with the program's standard input.
    mkdir "$work/bin"
    cat > "$work/bin/PAUSE" << 'SCRIPT'
#!/bin/sh
IFS= read -r key
printf 'PAUSE ran after the board and read "%s"\n' "$key"
SCRIPT
    chmod +x "$work/bin/PAUSE"
    printf 'key\n' > "$work/in"
    PATH="$work/bin:$PATH"
    redirections='< "$work/in" > "$work/$tag.out"'
    run program "$program"
    ((status == 0)) || fail "exit status $status, expected 0"
    [[ ! -s $work/program.err ]] || fail "wrote to standard error: $(cat "$work/program.err")"
    { cat "$expected_board" && echo 'PAUSE ran after the board and read "key"'; } > "$work/expected.out"
    cmp -s "$work/expected.out" "$work/program.out" ||
        fail "standard output differs: $(od -c "$work/program.out" | tail -5)"
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "ok ($case)"
