#!/usr/bin/env bash
# usage: streams.sh <program> <pause program> <signal probe> <expected board> <case> [<exit-write library>]
#        streams.sh --list
# Runs the program once in unusual surroundings and checks that it ends by
# itself and leaves the rest to the hand-over of PAUSE.
#
# One case of unusual surroundings (standard streams and their buffering, a
# file-size limit, signal dispositions, a PAUSE of its own on PATH, a write
# at exit): the program ends by itself with status 0, prints the board where
# its output can go, and its output matches the pause program's started the
# same way. Where surroundings that did not take would let a fault pass, the
# case shows that they took, or fails, saying so. The exit-write-* cases
# need the library built from exit_write.cpp. Needs bash 3.2 and the POSIX
# tools, as macOS has them (and, for the Linux cases, GNU's stdbuf).
set -euo pipefail

# The cases that this system can run, one a line, as the arms of the case
# statement below name them (every name of every arm but *): what the test
# list is made of. A name that a test's cannot be (one holding other than
# lower-case letters, digits, - and _) is refused, naming it. stdout-full
# needs /dev/full; the exit-write cases, LD_PRELOAD, and
# stdout-unbuffered-broken-pipe, GNU's stdbuf: Linux.
if [[ ${1-} == --list ]]; then
    # The arms: lines at the left margin that end in ), between the case and its esac.
    # shellcheck disable=SC2016 # the $ is sed's, in the line it looks for
    names=$(sed -n '/^case \$name in$/,/^esac$/s/^\([^ #$(][^$(]*\))$/\1/p' "$0" | tr '|' '\n' | tr -d ' ' | grep -vx '\*')
    wrong=$(grep -vx '[a-z0-9][a-z0-9_-]*' <<< "$names") &&
        { printf 'streams.sh: a case name can only hold lower-case letters, digits, - and _: %s\n' "$wrong" >&2 && exit 1; }
    [[ -e /dev/full ]] || names=$(grep -vx stdout-full <<< "$names")
    [[ $(uname -s) == Linux ]] || names=$(grep -vx -e 'exit-write-.*' -e stdout-unbuffered-broken-pipe <<< "$names")
    printf '%s\n' "$names"
    exit 0
fi

program=$1
pause_program=$2
probe=$3
expected_board=$4
name=$5
exit_write_library=${6:-}

# shellcheck source=../harness/compare.sh
source "$(dirname "$0")/../harness/compare.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL ($name): $*" >&2
    exit 1
}

# AddressSanitizer's options where a library is preloaded before its own
# (the exit-write library, stdbuf's), which it must not object to.
preloaded_asan_options=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0

# The exit-write cases are the stdout cases of the same name, with the
# library preloaded into the program (not into the pause program, whose
# output stays the platform's own hand-over). The library marks what its
# write at exit met in $work/record.
preload=()
if [[ $name == exit-write-* ]]; then
    [[ -f $exit_write_library ]] || fail "no exit-write library given ('$exit_write_library')"
    mkdir "$work/record"
    # LD_PRELOAD splits its list at spaces, so the library goes by name
    # alone, found through LD_LIBRARY_PATH, which splits at colons only.
    preload=(env "LD_PRELOAD=$(basename "$exit_write_library")" "EXIT_WRITE_RECORD=$work/record"
        "LD_LIBRARY_PATH=$(dirname "$exit_write_library")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
        "ASAN_OPTIONS=$preloaded_asan_options")
fi

# Runs a command through the case's launch function, which gives it its
# standard streams (standard output, where the case keeps it, in $out);
# standard error goes to $work/<tag>.err. Leaves the exit status in $status.
# All the case runs must end within $limit seconds of its start, by the
# clock (bash's SECONDS), well inside CTest's 30 s for the test; a run still
# going then is killed, and the case fails, naming it and what it may wait
# for ($waits, where the case gives it something that never comes).
limit=20
waits=""
run() {
    local tag=$1 pid
    shift
    out=$work/$tag.out
    status=0
    launch "$@" 2> "$work/$tag.err" &
    pid=$!
    while kill -0 "$pid" 2> /dev/null; do
        if ((SECONDS >= limit)); then
            pkill -KILL -P "$pid" 2> /dev/null || true
            kill -KILL "$pid" 2> /dev/null || true
            fail "$tag ($*) did not end within the case's limit of $limit s${waits:+; it may be waiting for $waits}"
        fi
        sleep 0.1
    done
    wait "$pid" || status=$?
}

# Runs the pause program and then the program, each through launch, and
# compares what they leave: status 0, the same standard error, and, where
# standard output is kept, the program's own text (the board, or what the
# file given says) followed by the pause program's output.
run_both() {
    local own=${1:-$expected_board}
    run pause "$pause_program"
    [[ -s $work/pause.err || -s $work/pause.out ]] || fail "the pause program printed nothing to compare with"
    run program ${preload[@]+"${preload[@]}"} "$program"
    local kept=""
    [[ -e $work/program.out ]] && kept=$work/program.out
    compare_run "$status" "$kept" "$work/program.err" "$own" "$work/pause.out" "$work/pause.err" \
        "the pause program ($pause_program, started the same way)" ||
        fail "the run is not the board, then the pause program's output, with status 0"
}

# Puts an executable PAUSE with the given script body first on PATH, where
# the interpreter finds it in place of its own. The script reaches the
# test's files through the environment (WORK, PROBE), never through its text,
# so that no path needs quoting.
pause_on_path() {
    mkdir -p "$work/bin"
    { echo '#!/bin/sh' && cat; } > "$work/bin/PAUSE"
    chmod +x "$work/bin/PAUSE"
    PATH="$work/bin:$PATH"
    WORK=$work
    PROBE=$probe
    export WORK PROBE
}

# pipe_without_reader: descriptor 4 open for writing on a FIFO whose only
# reader has closed it: open the FIFO for reading and writing, take a write
# end, then close the reader.
pipe_without_reader() {
    mkfifo "$work/pipe"
    exec 3<> "$work/pipe"
    exec 4> "$work/pipe"
    exec 3<&-
}

# expect_write <outcome>: the probe, started through launch as the program
# is, writes a byte to standard output and must meet the outcome the case is
# about (signal_probe write: EBADF, ENOSPC, EPIPE or EFBIG); otherwise the
# case would prove nothing. Leaves the outcome in $met.
met=""
expect_write() {
    run write "$probe" write
    met=$(cat "$work/write.err")
    [[ $met == "$1" ]] || fail "a write to standard output, set up as the program's, met '$met', not $1: the case would prove nothing"
}

case $name in
stdin-null)
    # Standard input from /dev/null: the plain run.
    launch() { "$@" < /dev/null > "$out"; }
    run_both
    ;;
stdin-closed)
    # No standard input at all: the program reads none, so it cannot miss it.
    launch() { "$@" <&- > "$out"; }
    run_both
    ;;
stdin-bytes)
    # Neither the program nor the shell's failed PAUSE reads anything: every
    # byte is left for whoever reads next from the same open file.
    printf 'xyz' > "$work/in"
    exec 5< "$work/in"
    launch() { "$@" <&5 > "$out"; }
    run_both
    rest=$(cat <&5)
    [[ $rest == xyz ]] || fail "standard input was read: '$rest' left of 'xyz'"
    ;;
stdin-open-pipe)
    # A pipe whose writer stays open but never writes: reading it would block
    # for good, so the program must end without reading it.
    mkfifo "$work/pipe"
    exec 3<> "$work/pipe"
    waits="standard input, a pipe whose writer stays open and never writes"
    launch() { "$@" <&3 > "$out"; }
    run_both
    exec 3>&-
    ;;
stdout-closed)
    # No standard output at all: every write fails, and the status is 0.
    launch() { "$@" < /dev/null >&-; }
    expect_write EBADF
    run_both
    ;;
stdout-full)
    # Standard output on /dev/full, where every write fails with "no space left".
    launch() { "$@" < /dev/null > /dev/full; }
    expect_write ENOSPC
    run_both
    ;;
stdout-broken-pipe | exit-write-broken-pipe)
    # A pipe whose only reader is gone before the program starts.
    pipe_without_reader
    launch() { "$@" < /dev/null >&4; }
    expect_write EPIPE
    run_both
    exec 4>&-
    ;;
stdout-unbuffered-broken-pipe)
    # The same pipe, and standard output unbuffered (GNU's stdbuf -o0): the
    # program's first write meets the missing reader, and it must have
    # ignored SIGPIPE by then.
    pipe_without_reader
    launch() { ASAN_OPTIONS=$preloaded_asan_options stdbuf -o0 "$@" < /dev/null >&4; }
    expect_write EPIPE
    run_both
    exec 4>&-
    ;;
stdout-file-size-limit | exit-write-file-size-limit)
    # With a file-size limit of 0, every write to the output file fails, and
    # the file stays empty. Standard error, a pipe here, takes the shell's
    # word on PAUSE.
    launch() { (ulimit -f 0 && exec "$@" < /dev/null > "$out") 2>&1 | cat >&2; }
    expect_write EFBIG
    run_both /dev/null
    [[ ! -s $work/program.out ]] || fail "wrote past the file-size limit"
    ;;
pause-on-path)
    # An executable named PAUSE on PATH stands for the interpreter's command:
    # it must run once, after the board, with the program's standard input.
    pause_on_path << 'SCRIPT'
IFS= read -r key
printf 'PAUSE ran after the board and read "%s"\n' "$key"
SCRIPT
    printf 'key\n' > "$work/in"
    launch() { "$@" < "$work/in" > "$out"; }
    run_both
    grep -qxF 'PAUSE ran after the board and read "key"' "$work/program.out" ||
        fail "PAUSE did not run, or did not get the program's standard input"
    ;;
pause-in-working-folder)
    # An empty entry in PATH stands for the working folder, so a PAUSE there
    # runs, as the README warns: the shell's rule, not the program's.
    mkdir "$work/folder"
    printf '#!/bin/sh\necho "PAUSE from the working folder"\n' > "$work/folder/PAUSE"
    chmod +x "$work/folder/PAUSE"
    PATH="$PATH:"
    cd "$work/folder"
    launch() { "$@" < /dev/null > "$out"; }
    run_both
    grep -qxF 'PAUSE from the working folder' "$work/program.out" ||
        fail "the PAUSE in the working folder did not run through PATH's empty entry"
    ;;
pause-kills-its-shell)
    # The shell that runs PAUSE dies by SIGKILL, so that the result of
    # std::system says so; the program's status must be 0 all the same. The
    # launcher notes the program's process id: a shell that ran PAUSE in a
    # process of its own is PAUSE's parent, otherwise PAUSE is the shell.
    pause_on_path << 'SCRIPT'
echo 'PAUSE kills its shell'
if [ "$PPID" = "$(cat "$WORK/launched.pid")" ]; then kill -KILL $$; else kill -KILL "$PPID"; fi
SCRIPT
    launch() { sh -c 'echo $$ > "$0" && exec "$@"' "$work/launched.pid" "$@" < /dev/null > "$out"; }
    # The same PAUSE, handed over by the probe, which tells what std::system
    # returned: the shell must really have died of SIGKILL.
    run system "$probe" system
    grep -qx "killed by SIGKILL" "$work/system.out" ||
        fail "the shell that ran PAUSE did not die of SIGKILL; std::system told: $(cat "$work/system.out")"
    run_both
    ;;
signals-default | signals-ignored)
    # Started with the signals of failed writes at their default, or ignored,
    # the interpreter, and the PAUSE it runs, must get them as the pause
    # program's interpreter does: as the program itself got them.
    mode=${name#signals-}
    pause_on_path << 'SCRIPT'
exec "$PROBE" report
SCRIPT
    launch() { "$probe" "$mode" "$@" < /dev/null > "$out"; }
    run_both
    for signal in PIPE XFSZ; do
        grep -qx "SIG$signal $mode" "$work/pause.out" ||
            fail "the pause program's PAUSE did not find SIG$signal $mode: $(cat "$work/pause.out")"
    done
    ;;
*)
    fail "unknown case"
    ;;
esac
# The library's mark shows that it was loaded into the program, and that its
# write at exit met what the case set up.
if [[ $name == exit-write-* ]]; then
    mark=$(ls "$work/record")
    [[ -n $mark ]] || fail "the exit-write library left no mark: it was not loaded into the program, or did not write at exit"
    [[ $mark == "$met" ]] || fail "the exit-write library's write at exit met '$mark', not $met"
fi
echo "ok ($name)"
