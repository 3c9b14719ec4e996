#!/usr/bin/env bash
# usage: windows_zip.sh <zip> <wine-run>
# The windows-zip job's steps as ci.yml runs them, on the zip the suite made,
# its programs run by Wine.
# shellcheck source=ci.sh
source "$(dirname -- "$0")/ci.sh"
zip=$1
# shellcheck disable=SC2034 # the cases, in here-documents, read it
wine_run=$2

# downloaded: the zip and its SHA256SUMS where the job downloads them.
downloaded() {
    workspace windows-zip
    mkdir -p "$repo/dist" && cp -- "$zip" "$repo/dist/" && (cd "$repo/dist" && sha256sum -- * > SHA256SUMS)
}

check "check-sums passes the Linux job's artifact" <<'CASE'
downloaded
ci_step windows-zip check-sums
CASE

check "check-sums refuses a zip that is not the one summed" <<'CASE'
downloaded
echo "other bytes" >> "$repo/dist/${zip##*/}"
refuses "a sum is wrong" ci_step windows-zip check-sums
CASE

check "the zip unpacks, and its program prints the board against cmd.exe's own PAUSE" <<'CASE'
downloaded
ci_step windows-zip check-archive KNIGHTS_TOUR_EMULATOR="$wine_run"
CASE

finish
