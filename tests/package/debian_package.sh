#!/usr/bin/env bash
# usage: debian_package.sh <package.deb> <pause program> <expected board> <manual page source>
# Checks the Debian package as apt users meet it: lintian, its contents,
# then installed and purged by dpkg in a root folder of its own (under
# fakeroot where this is not root).
# shellcheck source=../harness/t.sh
source "$(dirname -- "$0")/../harness/t.sh"
# shellcheck source=../harness/markdown.sh
source "$harness/markdown.sh"
# shellcheck disable=SC2034 # the cases, in here-documents, read them
deb=$(realpath -- "$1") pause=$(realpath -- "$2") board=$(realpath -- "$3") manual=$(realpath -- "$4")

root=$scratch/root
mkdir -p -- "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: > "$root/var/lib/dpkg/status"
as_root=()
((EUID == 0)) || as_root=(fakeroot --)
# dpkg_here <argument>...: dpkg on $root, where it finds its helpers
# (ldconfig, start-stop-daemon) on PATH, and logs into the test's folder,
# not the system's /var/log.
dpkg_here() {
    PATH="/usr/local/sbin:/usr/sbin:/sbin:$PATH" "${as_root[@]}" dpkg --root="$root" --log="$scratch/dpkg.log" --force-not-root "$@"
}
# installed: the package, installed in $root once.
installed() {
    [[ -e $root/var/lib/dpkg/info/knights-tour.list ]] || dpkg_here --install "$deb"
}

check "lintian finds no error and no warning" <<'CASE'
lintian --fail-on error,warning "$deb"
CASE

check "it holds these files, with these modes, all root's, and nothing else" <<'CASE'
dpkg-deb --contents "$deb" | awk '{ print $1, $2, $6 }' > contents
same_file "$source_dir/tests/expected/debian_contents.txt" contents "the package's contents (mode, owner, path)"
CASE

check "installed, the program prints the board and the hand-over, status 0" <<'CASE'
installed
"$pause" > pause.out 2> pause.err || true
status=0 && "$root/usr/bin/knights_tour" > out 2> err || status=$?
compare_run "$status" out err "$board" pause.out pause.err "the pause program ($pause)"
CASE

check "installed, man finds its page, the manual page's source" <<'CASE'
installed
page=$(MANPATH=$root/usr/share/man man -w knights_tour)
[[ $page == "$root/usr/share/man/man1/knights_tour.1.gz" ]] || { echo "man finds $page" && false; }
gzip -dc -- "$page" > page
same_file "$manual" page "the installed manual page"
CASE

check "installed, its README.md is the source's, with only its links to what the package lacks made plain text" <<'CASE'
installed
doc=$root/usr/share/doc/knights-tour
cp -- "$source_dir/README.md" expected
markdown_links expected | sort -u > links
while read -r target; do [[ $target =~ ^[a-z]+: || -e $doc/$target ]] || sed -Ei "s#\[([^]]*)\]\(${target//./\\.}[^)]*\)#\1#g" expected; done < links
same_file expected "$doc/README.md" "the installed README.md" "README.md, its links to files the package lacks made plain text"
CASE

check "installed, every relative link of its documents leads to a file it holds" <<'CASE'
installed
markdown_dead_links "$root"/usr/share/doc/knights-tour/{,docs/}*.md > dead
same_file /dev/null dead "the installed documents' links to files that the package does not hold"
CASE

check "purged, it leaves only dpkg's records" <<'CASE'
installed
dpkg_here --purge knights-tour
(cd -- "$root" && find . -mindepth 1 ! -path './var' ! -path './var/lib' ! -path './var/lib/dpkg' ! -path './var/lib/dpkg/*') > left
same_file /dev/null left "what the purge left"
CASE

finish
