#!/usr/bin/env bash
# usage: without_copyright.sh <package.deb> <argument of debian_package.sh>...
# Runs debian_package.sh on the package with its copyright file taken out: a
# package that installs, runs and purges as the real one does, which lintian
# alone can tell apart.
set -euo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
as_root=()
((EUID == 0)) || as_root=(fakeroot --)
# shellcheck disable=SC2016 # the $ are the inner shell's
"${as_root[@]}" sh -c 'dpkg-deb -R "$1" "$2/tree" && rm "$2"/tree/usr/share/doc/*/copyright && dpkg-deb -b "$2/tree" "$2/bad.deb"' \
    sh "$1" "$work" > /dev/null
bash "$(dirname "$0")/debian_package.sh" "$work/bad.deb" "${@:2}"
