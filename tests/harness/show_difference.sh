#!/bin/sh
# usage: show_difference.sh <what> <expected file> <actual file> <where the expectation comes from>
# Shows how a failed comparison's bytes differ, every byte that matters
# visible.
# Not a check: the report of a failed comparison, as CONTRIBUTING.md shows
# one, for compare.sh and run_program.cmake. Needs a POSIX shell with cat,
# cmp, diff and mktemp.
what=$1
expected=$2
actual=$3
source=$4

work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
cat -vet "$expected" > "$work/expected"
cat -vet "$actual" > "$work/actual"
echo "$what differs from the expectation ($(cmp "$expected" "$actual" 2>&1))."
echo "The expectation: $source"
diff -u -L expected -L actual "$work/expected" "$work/actual"
exit 0
