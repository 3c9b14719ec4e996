#!/bin/sh
# Shows, for a comparison that failed, how the actual bytes differ from the
# expected: cmp's word on the first differing byte, the file or program the
# expectation comes from, and diff -u of the two as `cat -vet` shows them,
# every byte that matters visible: $ ends each line (a last line without $
# lacks its line feed), ^M is a carriage return, ^@ a NUL, ^I a tab, M- a
# byte above 127. Prints on standard output. Used by compare.sh and
# compare.cmake.
#
#   show_difference.sh <what> <expected file> <actual file> <where the expectation comes from>
#
# Needs a POSIX shell, cat, cmp, diff and mktemp, as Linux, macOS and Git for
# Windows have them.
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
