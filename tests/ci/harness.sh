#!/usr/bin/env bash
# usage: harness.sh
# t.sh itself: a case fails on any failing line, not only its last, and the
# closing line counts what ran.
# shellcheck source=t.sh
source "$(dirname -- "$0")/t.sh"

# reported <case body>: what t.sh says of a script with that one case.
reported() {
    printf 'source %q\ncheck "the case" body\nfinish\n' "$ci_tests/t.sh" > "$here/cases.sh"
    sed -i "1i body() { $1; }" "$here/cases.sh"
    bash "$here/cases.sh" 2>&1 || true
}
middle_line_fails() { [[ $(reported 'false; true') == *"FAIL: the case"*"0 passed, 1 failed" ]]; }
refusal_must_refuse() { [[ $(reported 'refuses "no" true; true') == *"passed, where it must refuse"*"0 passed, 1 failed" ]]; }
refusal_must_say_why() { [[ $(reported 'refuses "the reason" false; true') == *"refused without saying 'the reason'"*"0 passed, 1 failed" ]]; }
passing_case() { [[ $(reported 'true') == *"ok: the case"*"1 passed, 0 failed" ]]; }

check "a case fails where a line before its last fails" middle_line_fails
check "refuses fails where the command passes" refusal_must_refuse
check "refuses fails where the command fails without saying why" refusal_must_say_why
check "a case that passes is reported by its sentence" passing_case
finish
