#!/usr/bin/env bash
# usage: linux.sh <folder of the presets' builds>
# The Linux job's hand-off as ci.yml runs it after .ci/run: exactly the
# packages that the presets made and the suite's package tests checked, with
# their sums.
# shellcheck source=ci.sh
source "$(dirname -- "$0")/ci.sh"
build=$1
tested=("$build"/package-linux/*{-Linux.tar.gz,_amd64.deb,-Source.tar.gz} "$build"/package-windows/*-win64.zip)

# built: the tested packages where their presets leave them in the workspace.
built() {
    local file
    for file in "${tested[@]}"; do
        mkdir -p "$repo/build/$(dirname -- "${file#"$build"/}")" || return
        cp -- "$file" "$repo/build/${file#"$build"/}" || return
    done
}

check "tested-archives hands on the four packages the suite checked, with their sums" <<'CASE'
workspace linux
built
ci_step linux tested-archives
handed_on "$repo/dist" "${tested[@]}"
CASE

check "refused: a hand-off whose Linux archive is not the one the suite tested" <<'CASE'
workspace linux
built
echo "other bytes" > "$repo/build/package-linux/${tested[0]##*/}"
ci_step linux tested-archives
refuses "differ" handed_on "$repo/dist" "${tested[@]}"
CASE

check "tested-archives refuses where the suite made no packages" <<'CASE'
workspace linux
refuses "no build/package-linux/.*: the job that makes and tests it has not run" ci_step linux tested-archives
CASE

finish
