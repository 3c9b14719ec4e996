#!/usr/bin/env bash
# usage: tests/docs/quarantine.sh <archive> <work folder>
# Shows on a Mac that docs/install.md's way round Gatekeeper holds: a program
# unpacked from an archive with a browser's quarantine mark carries the mark,
# and one unpacked after docs/install.md's `xattr -d` command carries none.
set -euo pipefail

if (($# != 2)); then
    echo "usage: tests/docs/quarantine.sh <archive> <work folder>" >&2
    exit 2
fi
root=$(cd -- "$(dirname -- "$0")/../.." && pwd)
# shellcheck source=../harness/markdown.sh
source "$root/tests/harness/markdown.sh"
command=$(markdown_code "$root/docs/install.md" "xattr -d com.apple.quarantine ")
if [[ -z $command ]]; then
    echo "quarantine.sh: docs/install.md gives no 'xattr -d com.apple.quarantine ...' command" >&2
    exit 1
fi
archive=$1
work=$2
name=$(basename -- "$archive")
rm -rf -- "$work"
mkdir -p -- "$work/download" "$work/marked" "$work/cleared"
cp -- "$archive" "$work/download/$name"
xattr -w com.apple.quarantine "0083;$(printf '%x' "$(date +%s)");Safari;" "$work/download/$name"

# marked <folder>: unpacks the downloaded archive there; true where the
# program it holds carries the quarantine mark.
marked() {
    tar -xzf "$work/download/$name" -C "$1"
    xattr -p com.apple.quarantine "$(find "$1" -path '*/bin/knights_tour')" > /dev/null 2>&1
}
if ! marked "$work/marked"; then
    echo "quarantine.sh: this tar unpacked the marked $name into a program without the mark:" \
        "nothing is left for docs/install.md's command to take off, and this check would test nothing" >&2
    exit 1
fi
echo "quarantine.sh: unpacked from the marked archive, the program carries the mark"
(cd -- "$work/download" && eval "$command")
if marked "$work/cleared"; then
    echo "quarantine.sh: after docs/install.md's '$command' on the archive, the program unpacked from it" \
        "still carries the mark" >&2
    exit 1
fi
echo "quarantine.sh: after docs/install.md's '$command', the program carries no mark"
