#!/usr/bin/env bash
# usage: debian_check_rejects_no_copyright.sh <package.deb> <argument of debian_package.sh>...
# debian_package.sh must refuse the package without its copyright file, which
# installs, runs and purges as well as the real one: lintian alone sees it.
set -euo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
as_root=()
((EUID == 0)) || as_root=(fakeroot --)
# shellcheck disable=SC2016 # the $ are the inner shell's
"${as_root[@]}" sh -c 'dpkg-deb -R "$1" "$2/tree" && rm "$2"/tree/usr/share/doc/*/copyright && dpkg-deb -b "$2/tree" "$2/bad.deb"' \
    sh "$1" "$work" > /dev/null
status=0
said=$(bash "$(dirname "$0")/debian_package.sh" "$work/bad.deb" "${@:2}" 2>&1) || status=$?
printf '%s\n' "$said"
if ((status == 0)); then
    echo "FAIL: debian_package.sh passed a package without its copyright file" >&2
    exit 1
elif ! grep -q 'no-copyright-file' <<< "$said"; then
    echo "FAIL: debian_package.sh refused a package without its copyright file, but not for that" >&2
    exit 1
fi
echo "ok: debian_package.sh refuses a package without its copyright file (lintian: no-copyright-file)"
