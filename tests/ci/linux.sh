#!/usr/bin/env bash
# usage: linux.sh <dev build folder>
# The Linux job's hand-off as ci.yml runs it after .ci/run: exactly the
# packages that the suite's package tests made and checked, with their sums.
# shellcheck source=ci.sh
source "$(dirname -- "$0")/ci.sh"
build=$1
tested=("$build"/package-test/first/*{-Linux.tar.gz,_amd64.deb,-Source.tar.gz} "$build"/windows/package-test/first/*-win64.zip)

# built: the tested packages where the suite leaves them in the workspace.
built() {
    local file
    for file in "${tested[@]}"; do
        mkdir -p "$repo/build/dev/$(dirname -- "${file#"$build"/}")" || return
        cp -- "$file" "$repo/build/dev/${file#"$build"/}" || return
    done
}
handed_on_all() {
    [[ $(ls "$repo/dist") == $(printf '%s\n' "${tested[@]##*/}" SHA256SUMS | sort) ]] || { ls "$repo/dist" && return 1; }
    local file
    for file in "${tested[@]}"; do same_file "$file" "$repo/dist/${file##*/}" || return; done
}

check "tested-archives hands on the four packages the suite checked, with their sums" <<'CASE'
workspace linux
built
ci_step linux tested-archives
handed_on_all
(cd "$repo/dist" && sha256sum -c SHA256SUMS)
CASE

check "tested-archives refuses where the suite made no packages" <<'CASE'
workspace linux
refuses "no build/dev/package-test/first/.*: the job that makes and tests it has not run" ci_step linux tested-archives
CASE

finish
