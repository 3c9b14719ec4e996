#!/usr/bin/env bash
# usage: harness_test.sh
# t.sh judged from outside itself: small scripts of cases, each run by bash,
# and their exit status and report read here, without t.sh's own verdicts.
set -uo pipefail
t_sh=$(cd -- "$(dirname -- "$0")/../harness" && pwd)/t.sh
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
passed=0 failed=0

# verdict <sentence> <status> <regex>: the script of cases on standard input,
# run by bash after t.sh is sourced and followed by finish, must end with the
# status, its report matching.
verdict() {
    local status=0
    { printf 'source %q\n' "$t_sh" && cat && printf 'finish\n'; } > "$work/cases.sh"
    (cd -- "$work" && bash cases.sh < /dev/null > report 2>&1) || status=$?
    if ((status == $2)) && [[ $(< "$work/report") =~ $3 ]]; then
        echo "ok: $1" && passed=$((passed + 1))
    else
        echo "FAIL: $1: expected status $2 and a report matching '$3'; got status $status and:" && sed 's/^/    /' "$work/report"
        failed=$((failed + 1))
    fi
}
# judged <sentence> <status> <regex> <lines of the case>...: the verdict on a
# script of that one case.
judged() {
    local script
    printf -v script 'check "the case" <<%s\n%s\nCASE' "'CASE'" "$(printf '%s\n' "${@:4}")"
    verdict "$@" <<< "$script"
}
printf -v setup 'printf "a\\n" > one && printf "b\\n" > other && printf "a\\n" > same'

judged "a case whose lines pass is ok, and the script passes" 0 $'ok: the case\n1 passed, 0 failed$' true 'echo fine'
judged "a case fails where a line before its last fails" 1 $'FAIL: the case.*0 passed, 1 failed$' false true
judged "a case fails where an && chain fails, though the next line passes" 1 $'FAIL: the case.*0 passed, 1 failed$' \
    'false && echo never' true
judged "a line that ends in && goes on on the next, and fails with it" 1 $'FAIL: the case.*0 passed, 1 failed$' \
    'true &&' '  false' true
judged "a case fails where a line's ! inverts a command that passes" 1 $'FAIL: the case.*0 passed, 1 failed$' '! true' true
judged "a case fails where a function it calls fails before its last line" 1 'FAIL: the case' \
    'f() { false; true; }' f true
judged "a case with no line fails" 1 $'FAIL: the case\n0 passed, 1 failed$'
judged "same_file passes the same bytes" 0 'ok: the case' "$setup" 'same_file one same'
judged "same_file fails other bytes, showing the difference and naming the expectation" 1 \
    $'FAIL: the case.*differs from the expectation \\(.*differ: (byte|char) 1, line 1\\)\\.\n *The expectation: one\n.*-a\\$\n *\\+b\\$' \
    "$setup" 'same_file one other'
judged "refuses passes a command that fails, saying what it must" 0 'ok: the case' 'refuses "the reason" sh -c "echo the reason; exit 1"'
judged "refuses fails where the command passes" 1 "passed, where it must refuse \('no'\)" 'refuses "no" true'
judged "refuses fails where the command fails for another reason" 1 "refused without saying 'the reason'" \
    'refuses "the reason" sh -c "echo another; exit 1"'
judged "a line that ends in | or || goes on on the next" 0 'ok: the case' \
    'printf "a\\n" |' '  grep -qx a' 'false ||' '  true' "echo one \\" '  two | grep -qx "one two"'
judged "snapshot tells a folder whose entry changed its mode" 0 'ok: the case' \
    'mkdir folder && touch folder/file && snapshot folder > before' 'chmod 600 folder/file' \
    '! snapshot folder | cmp -s before -'
judged "snapshot tells a folder whose link points elsewhere" 0 'ok: the case' \
    'mkdir folder && ln -s one folder/link && snapshot folder > before' 'ln -sfn other folder/link' \
    '! snapshot folder | cmp -s before -'
judged "snapshot tells a folder whose file holds other bytes of the same length" 0 'ok: the case' \
    'mkdir folder && echo one > folder/file && snapshot folder > before' 'echo two > folder/file' \
    '! snapshot folder | cmp -s before -'
judged "the case reads nothing of the script's standard input" 0 'ok: the case' '! read -r line'

verdict "a script with no case fails: finish counts what ran" 1 $'^0 passed, 0 failed$' < /dev/null
verdict "a script fails where one case fails and another passes, naming the one that failed" 1 \
    $'^ok: the passing case\nFAIL: the failing case\n.*\n1 passed, 1 failed$' << 'SCRIPT'
check "the passing case" <<'CASE'
true
CASE
check "the failing case" <<'CASE'
false
CASE
SCRIPT

echo "$passed passed, $failed failed"
((failed == 0))
