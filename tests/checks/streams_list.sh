#!/usr/bin/env bash
# usage: streams_list.sh
# streams.sh --list, which the streams tests are made of, judged on copies
# of streams.sh with an arm changed: it lists every name of every arm, and
# refuses, naming it, a name that a test's cannot be.
# shellcheck source=../harness/t.sh
source "$(dirname -- "$0")/../harness/t.sh"
streams=$source_dir/tests/streams/streams.sh

# with_arm <arm>: a copy of streams.sh, in $here, whose first arm is <arm>.
with_arm() {
    sed "s/^stdin-null)\$/$1)/" "$streams" > streams.sh && ! cmp -s streams.sh "$streams"
}

check "every name of an arm is listed, digits and _ too, where more than one name shares it" <<'CASE'
with_arm "stdin-null | case-2_b"
bash streams.sh --list > list
grep -qx stdin-null list && grep -qx case-2_b list || { echo "streams.sh --list gave:" && cat list && false; }
CASE

check "the exit-write cases are listed on Linux, from the arms they share with the stdout cases" <<'CASE'
bash "$streams" --list > list
[[ $(uname -s) != Linux ]] || { grep -qx exit-write-broken-pipe list && grep -qx exit-write-file-size-limit list; } ||
    { echo "streams.sh --list gave:" && cat list && false; }
grep -qx stdout-broken-pipe list && grep -qx stdout-file-size-limit list
CASE

check "refused: a name that a test's cannot be, named" <<'CASE'
with_arm "stdin-null | odd.name"
refuses "a case name can only hold lower-case letters, digits, - and _: odd.name" bash streams.sh --list
CASE

finish
