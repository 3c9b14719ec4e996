#!/usr/bin/env bash
# usage: windows_zip.sh <zip> <wine-run>
# The windows-zip job's steps as ci.yml runs them, on the zip the suite made,
# its programs run by Wine.
# shellcheck source=t.sh
source "$(dirname -- "$0")/t.sh"
zip=$1
wine_run=$2

downloaded() {
    workspace windows-zip
    mkdir -p "$repo/dist" && cp -- "$zip" "$repo/dist/"
    (cd "$repo/dist" && sha256sum -- * > SHA256SUMS)
}
summed() { downloaded && ci_step windows-zip check-sums; }
wrong_sum() { downloaded && echo "other bytes" >> "$repo/dist/${zip##*/}" &&
    refuses "a sum is wrong" ci_step windows-zip check-sums; }
runs() { downloaded && ci_step windows-zip check-archive KNIGHTS_TOUR_EMULATOR="$wine_run"; }

check "check-sums passes the Linux job's artifact" summed
check "check-sums refuses a zip that is not the one summed" wrong_sum
check "the zip unpacks, and its program prints the board against cmd.exe's own PAUSE" runs
finish
