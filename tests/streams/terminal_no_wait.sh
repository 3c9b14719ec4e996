#!/usr/bin/env bash
# usage: terminal_no_wait.sh <tmux> <program> <pause program> <expected board file>
# Runs the program in a real terminal, as a user starts it, and presses no
# key.
#
# The program in a tmux pane (tmux 3.0 or newer), no key pressed: it ends by
# itself, status 0, the board and the shell's word on PAUSE on screen, the
# terminal's settings as it found them.
set -euo pipefail

tmux=$1
program=$2
pause_program=$3
expected_board=$4

work=$(mktemp -d)
socket="$work/tmux.socket"
cleanup() {
    "$tmux" -S "$socket" kill-server 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

screen() { "$tmux" -S "$socket" capture-pane -p -t test; }

fail() {
    {
        echo "FAIL: $*"
        echo "--- expected on the screen: the board ($expected_board) ---"
        cat "$expected_board"
        echo "--- the screen, without its empty lines at the end ---"
        screen 2>&1 | awk 'NF { last = NR } { line[NR] = $0 } END { for (i = 1; i <= last; ++i) print line[i] }' || true
        echo "---"
    } >&2
    exit 1
}

# The pane records the terminal's settings around the run and the program's
# status, then stays open so that its screen can be read.
cat > "$work/pane.sh" << 'PANE'
cd "$1"
stty -g > before
"$2"
echo $? > status.tmp
stty -g > after
mv status.tmp status
exec sleep 600
PANE

# The pane's command is given word by word, so tmux starts it itself, not
# through the login shell ($SHELL, which may be anything, /bin/false even),
# and no path needs quoting.
"$tmux" -S "$socket" -f /dev/null new-session -d -s test -x 100 -y 30 \
    bash --norc --noprofile "$work/pane.sh" "$work" "$program"

for ((i = 0; i < 300; ++i)); do
    [[ -e $work/status ]] && break
    sleep 0.1
done
[[ -e $work/status ]] || fail "the program did not end within 30 s without a key"
[[ $(cat "$work/status") == 0 ]] || fail "exit status $(cat "$work/status"), expected 0"
cmp -s "$work/before" "$work/after" ||
    fail "terminal settings changed: before $(cat "$work/before"), after $(cat "$work/after")"

while IFS= read -r line; do
    [[ -z $line ]] && continue
    screen | grep -qxF -- "$line" || fail "board line missing from the screen: '$line'"
done < "$expected_board"
pause_says=$("$pause_program" 2>&1 < /dev/null)
[[ -n $pause_says ]] || fail "the pause program printed nothing to look for"
screen | grep -qF -- "$pause_says" || fail "'$pause_says' missing from the screen"
echo "ok"
