#!/usr/bin/env bash
# usage: debian_package.sh <package.deb> <pause program> <expected board> <manual page source>
# Checks the Debian package as apt users meet it: lintian, then installed
# and purged by dpkg in a root folder of its own.
#
# lintian finds no error and no warning; installed by dpkg into a root folder
# of its own (under fakeroot where this is not root), the program prints the
# board and the hand-over, status 0, man finds its page (docs/knights_tour.1),
# and each relative link of its documents leads to a file it holds; purged, it
# leaves only dpkg's records.
set -euo pipefail

deb=$1
pause_program=$2
expected_board=$3
manual=$4

# shellcheck source=../harness/compare.sh
source "$(dirname "$0")/../harness/compare.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

lintian --fail-on error,warning "$deb" || fail "lintian finds errors or warnings in $deb (above)"
echo "ok: lintian finds no error and no warning"

root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: > "$root/var/lib/dpkg/status"
as_root=()
((EUID == 0)) || as_root=(fakeroot --)
# dpkg looks for its helpers (ldconfig, start-stop-daemon) on PATH, and logs
# into the test's folder, not the system's /var/log.
dpkg_here() {
    PATH="/usr/local/sbin:/usr/sbin:/sbin:$PATH" "${as_root[@]}" dpkg --root="$root" --log="$work/dpkg.log" --force-not-root "$@"
}
dpkg_here --install "$deb" || fail "dpkg could not install $deb"

program=$root/usr/bin/knights_tour
[[ -x $program ]] || fail "the package put no program in /usr/bin/knights_tour"
"$pause_program" < /dev/null > "$work/pause.out" 2> "$work/pause.err" || true
status=0
"$program" < /dev/null > "$work/out" 2> "$work/err" || status=$?
compare_run "$status" "$work/out" "$work/err" "$expected_board" "$work/pause.out" "$work/pause.err" \
    "the pause program ($pause_program)" || fail "the installed program's run is not the board, then the hand-over"
echo "ok: the installed program prints the board"

page=$(MANPATH=$root/usr/share/man man -w knights_tour) || fail "man finds no page knights_tour in $root"
[[ $page == "$root/usr/share/man/man1/knights_tour.1.gz" ]] || fail "man finds $page"
gzip -dc "$page" > "$work/page"
compare_bytes "the installed manual page" "$manual" "$work/page" "$manual" || fail "the installed page is not $manual"
echo "ok: man finds its page: $page"

# Each relative link of its documents leads to a file the package holds.
docdir=$root/usr/share/doc/knights-tour
for page in "$docdir"/*.md "$docdir"/docs/*.md; do
    while read -r target; do
        [[ $target =~ ^[a-z]+: || -e $(dirname "$page")/$target ]] ||
            fail "${page#"$root"} links $target, which the package does not hold"
    done < <(grep -oE '\]\([^)#]+' "$page" | cut -c3-)
done
echo "ok: every link of its documents leads to a file it holds"

dpkg_here --purge knights-tour || fail "dpkg could not purge knights-tour"
left=$(cd "$root" && find . ! -type d ! -path './var/lib/dpkg/*')
[[ -z $left ]] || fail "purging knights-tour left files behind:"$'\n'"$left"
left=$(cd "$root" && find . -mindepth 1 -type d ! -path './var' ! -path './var/lib' ! -path './var/lib/dpkg*')
[[ -z $left ]] || fail "purging knights-tour left folders behind:"$'\n'"$left"
echo "ok: purged, it leaves nothing"
