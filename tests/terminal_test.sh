#!/usr/bin/env bash
# Runs the program in a real terminal (a tmux pane) and checks the wait for a
# key: the board and the prompt are on screen while it waits, the terminal is
# in one-key, no-echo mode only during the wait, and its settings read the
# same before the program starts and after it ends, however it ends.
#
#   terminal_test.sh <program> <expected board file> <case>
#
# Cases: key (one key, no Enter, ends it with status 0), ctrl-c (ends it as
# SIGINT ends any program), ctrl-z (stops it with the terminal restored; a
# key after fg ends it with status 0).
set -euo pipefail

program=$1
expected_board=$2
case=$3

command -v tmux > /dev/null || { echo "FAIL: tmux is needed for this test" >&2; exit 1; }

work=$(mktemp -d)
socket="$work/tmux.socket"
cleanup() {
    tmux -S "$socket" kill-server 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL ($case): $*" >&2
    echo "--- screen ---" >&2
    tmux -S "$socket" capture-pane -p -t test 2> /dev/null >&2 || true
    exit 1
}

# What runs in the pane. Job control lets the ctrl-z case stop and resume the
# program; the trap keeps the shell alive when Ctrl-C ends the program (a
# handler, not an ignored signal, so the program still gets the default).
# Each step leaves a file behind, and the pane stays open so that its screen
# can be read.
cat > "$work/pane.sh" << 'PANE'
set -m
trap : INT
cd "$1"
stty -g > before
"$2"
echo $? > status.tmp && mv status.tmp status
stty -g > between
if [[ $(cat status) == 148 ]]; then
    fg > /dev/null
    echo $? > resumed.tmp && mv resumed.tmp resumed
fi
stty -g > after
touch done
exec sleep 600
PANE

tmux -S "$socket" -f /dev/null new-session -d -s test -x 100 -y 30 \
    "bash --norc --noprofile '$work/pane.sh' '$work' '$program'"
tty=$(tmux -S "$socket" display-message -p -t test '#{pane_tty}')

# Polls for up to 30 s for a condition given as a command.
wait_for() {
    local what=$1
    shift
    for _ in $(seq 300); do
        if "$@"; then return 0; fi
        sleep 0.1
    done
    fail "timed out waiting for $what"
}
screen() { tmux -S "$socket" capture-pane -p -t test; }
prompt_shown() { screen | grep -qF 'Press any key to continue . . .'; }
has_flag() { stty -a < "$tty" | tr ' ;' '\n\n' | grep -qxF -- "$1"; }
in_wait_mode() { has_flag -icanon && has_flag -echo; }
in_line_mode() { has_flag icanon && has_flag echo; }
exists() { [[ -e $work/$1 ]]; }

wait_for "the prompt" prompt_shown
wait_for "one-key mode" in_wait_mode

# The whole board must be on screen above the prompt.
while IFS= read -r line; do
    [[ -z $line ]] && continue
    screen | grep -qxF -- "$line" || fail "board line missing from the screen: '$line'"
done < "$expected_board"

case $case in
key)
    tmux -S "$socket" send-keys -t test -l 'x'
    wait_for "the program to end" exists done
    [[ $(cat "$work/status") == 0 ]] || fail "exit status $(cat "$work/status"), expected 0"
    screen | grep -F 'Press any key' | grep -qF x && fail "the key was echoed"
    ;;
ctrl-c)
    tmux -S "$socket" send-keys -t test C-c
    wait_for "the program to end" exists done
    [[ $(cat "$work/status") == 130 ]] || fail "exit status $(cat "$work/status"), expected 130 (SIGINT)"
    ;;
ctrl-z)
    tmux -S "$socket" send-keys -t test C-z
    wait_for "the program to stop" exists between
    [[ $(cat "$work/status") == 148 ]] || fail "status $(cat "$work/status"), expected 148 (stopped)"
    cmp -s "$work/before" "$work/between" || fail "terminal settings not restored while stopped"
    wait_for "one-key mode after fg" in_wait_mode
    tmux -S "$socket" send-keys -t test -l 'x'
    wait_for "the program to end" exists done
    [[ $(cat "$work/resumed") == 0 ]] || fail "exit status $(cat "$work/resumed") after fg, expected 0"
    ;;
*)
    fail "unknown case"
    ;;
esac

cmp -s "$work/before" "$work/after" ||
    fail "terminal settings changed: before $(cat "$work/before"), after $(cat "$work/after")"
in_line_mode || fail "terminal left out of line mode"
echo "ok ($case)"
