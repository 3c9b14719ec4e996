#!/usr/bin/env bash
# usage: linux.sh <dev build folder>
# The Linux job's hand-off as ci.yml runs it after .ci/run: exactly the
# packages that the suite's package tests made and checked, with their sums.
# shellcheck source=t.sh
source "$(dirname -- "$0")/t.sh"
build=$1
tested=("$build"/package-test/first/*{-Linux.tar.gz,_amd64.deb,-Source.tar.gz} "$build"/windows/package-test/first/*-win64.zip)

handed_on() {
    workspace linux
    for file in "${tested[@]}"; do
        mkdir -p "$repo/build/dev/$(dirname -- "${file#"$build"/}")"
        cp -- "$file" "$repo/build/dev/${file#"$build"/}"
    done
    ci_step linux tested-archives
    [[ $(ls "$repo/dist") == $(printf '%s\n' "${tested[@]##*/}" SHA256SUMS | sort) ]] || { ls "$repo/dist" && return 1; }
    for file in "${tested[@]}"; do same_file "$file" "$repo/dist/${file##*/}"; done
    (cd "$repo/dist" && sha256sum -c SHA256SUMS)
}
nothing_made() { workspace linux && refuses "no build/dev/package-test/first/.*: the job that makes and tests it has not run" ci_step linux tested-archives; }

check "tested-archives hands on the four packages the suite checked, with their sums" handed_on
check "tested-archives refuses where the suite made no packages" nothing_made
finish
