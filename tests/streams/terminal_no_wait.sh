#!/usr/bin/env bash
# usage: terminal_no_wait.sh <tmux> <program> <pause program> <expected board file>
# Runs the program in a real terminal, a tmux pane (tmux 3.0 or newer), as a
# user starts it, and presses no key.
# shellcheck source=../harness/t.sh
source "$(dirname -- "$0")/../harness/t.sh"
# shellcheck disable=SC2034 # the cases, in here-documents, read them
tmux=$1 program=$(realpath -- "$2") pause_program=$(realpath -- "$3") expected_board=$(realpath -- "$4")
socket=$scratch/tmux.socket
trap '"$tmux" -S "$socket" kill-server 2> /dev/null; rm -rf -- "$scratch"' EXIT

# screen: what the pane shows, without its empty lines at the end.
screen() {
    "$tmux" -S "$socket" capture-pane -p -t test |
        awk 'NF { last = NR } { line[NR] = $0 } END { for (i = 1; i <= last; ++i) print line[i] }'
}
# on_screen <line>: the line is on the screen, whole.
on_screen() {
    screen | grep -qxF -- "$1" || { echo "'$1' missing from the screen:" && screen && return 1; }
}

# The pane records the terminal's settings around the run and the program's
# status, then stays open so that its screen can be read. Its command is
# given word by word, so tmux starts it itself, not through the login shell
# ($SHELL, which may be anything, /bin/false even), and no path needs quoting.
pane=$scratch/pane
mkdir -p -- "$pane"
cat > "$pane/pane.sh" << 'PANE'
cd "$1"
stty -g > before
"$2"
echo $? > status.tmp
stty -g > after
mv status.tmp status
exec sleep 600
PANE
"$tmux" -S "$socket" -f /dev/null new-session -d -s test -x 100 -y 30 bash --norc --noprofile "$pane/pane.sh" "$pane" "$program"
# Waits for the status by the clock (bash's SECONDS, from the script's start).
while [[ ! -e $pane/status ]] && ((SECONDS < 30)); do
    sleep 0.1
done

check "with no key pressed, the program ends within 30 s, status 0" <<'CASE'
[[ -e $pane/status ]] || { echo "the program did not end within 30 s without a key; the screen:" && screen && false; }
echo 0 > expected && same_file expected "$pane/status" "the program's exit status"
CASE
# The other cases read what the run left at its end: without one, the
# failure above is the whole story.
[[ -e $pane/status ]] || { finish; exit; }

check "the terminal's settings are as the program found them" <<'CASE'
same_file "$pane/before" "$pane/after" "the terminal's settings after the run (stty -g)" "the settings before it"
CASE

check "the board is on the screen, then the shell's word on PAUSE" <<'CASE'
grep -v '^$' "$expected_board" > board
while IFS= read -r line; do on_screen "$line"; done < board
"$pause_program" < /dev/null > /dev/null 2> pause.err || true
[[ -s pause.err ]] || { echo "the pause program printed nothing to look for" && false; }
on_screen "$(cat pause.err)"
CASE

finish
