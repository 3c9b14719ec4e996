#!/usr/bin/env bash
# usage: shellcheck.sh <shellcheck>
# Every shell script of the project, as git holds or would hold it (a .sh
# file, or one whose first line names sh or bash or says "# shellcheck
# shell="), checked by shellcheck for that shell, with the files it sources.
set -euo pipefail
cd -- "$(dirname -- "$0")/../.."
git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' file; do
    if [[ -f $file && ! -L $file ]] && { [[ $file == *.sh ]] || head -n 1 -- "$file" | grep -qE '^#!.*[/ ](ba)?sh( |$)|^# shellcheck shell='; }; then
        printf '%s\0' "$file"
    fi
done | xargs -0 "$1" --external-sources --source-path=SCRIPTDIR
