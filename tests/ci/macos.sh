#!/usr/bin/env bash
# usage: macos.sh <Linux archive> <a program that prints another board>
# The macOS job's archive steps as ci.yml runs them, with lipo and arch stood
# in for and the Linux archive, renamed, standing for the macOS archive.
# shellcheck source=ci.sh
source "$(dirname -- "$0")/ci.sh"
linux_archive=$1
# shellcheck disable=SC2034 # the cases, in here-documents, read it
wrong_program=$2
top=$(basename -- "$linux_archive" -Linux.tar.gz)-macOS

# packed [<program>]: the stand-in archive where the macOS job leaves it,
# with another program in it where one is given.
packed() {
    workspace macos
    mkdir -p "$here/tree" "$repo/build/package-macos" &&
        tar -C "$here/tree" -xzf "$linux_archive" &&
        mv "$here/tree/"*-Linux "$here/tree/$top" || return
    [[ -z ${1:-} ]] || cp -- "$1" "$here/tree/$top/bin/knights_tour" || return
    tar -C "$here/tree" --owner=0 --group=0 --numeric-owner -czf "$repo/build/package-macos/$top.tar.gz" "$top"
}

check "the archive's program is both architectures, and runs as each" <<'CASE'
packed
ci_step macos check-archive ARCH_CALLS="$here/calls"
grep "^arm64 .*/bin/knights_tour\$" "$here/calls"
grep "^x86_64 .*/bin/knights_tour\$" "$here/calls"
CASE

check "a Mac that cannot run x86_64 fails the check, naming it" <<'CASE'
packed
refuses "x86_64: this Mac cannot run it" ci_step macos check-archive REFUSED_ARCHITECTURES=x86_64
CASE

check "an archive whose program prints another board is refused" <<'CASE'
packed "$wrong_program"
refuses "standard output differs from the expectation" ci_step macos check-archive
CASE

check "tested-archives hands on the archive with its sum" <<'CASE'
packed
ci_step macos tested-archives
handed_on "$repo/dist" "$repo/build/package-macos/$top.tar.gz"
CASE

finish
