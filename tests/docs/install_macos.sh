#!/usr/bin/env bash
# usage: tests/docs/install_macos.sh <archive> <work folder>
# Runs docs/install.md's macOS commands on a Mac as a user pastes them into
# zsh, from a HOME whose path holds a blank and whose ~/.zprofile is a link
# to a file of the user's with no final line feed: a wrong sum changes
# nothing, in a new HOME or over an earlier install; the commands install
# the program into ~/.knights_tour and run it, and replace an older version
# whole; with the PATH line, zsh finds it and man its page; the removal
# leaves HOME as it was, byte for byte and link for link. Runs on bash 3.2.
set -euo pipefail

if (($# != 2)); then
    echo "usage: tests/docs/install_macos.sh <archive> <work folder>" >&2
    exit 2
fi
root=$(cd -- "$(dirname -- "$0")/../.." && pwd)
# shellcheck source=../harness/markdown.sh
source "$root/tests/harness/markdown.sh"
install=$(markdown_block "$root/docs/install.md" zsh 1 macOS)
path_line=$(markdown_block "$root/docs/install.md" zsh 2 macOS)
removal=$(markdown_block "$root/docs/install.md" zsh 3 macOS)
if [[ -z $install || -z $path_line || -z $removal ]]; then
    echo "install_macos.sh: docs/install.md's macOS section lacks its three zsh blocks: install, PATH line, removal" >&2
    exit 1
fi
name=$(basename -- "$1")
rm -rf -- "$2"
mkdir -p -- "$2/a home/dotfiles" "$2/download" "$2/older"
work=$(cd -- "$2" && pwd)
home=$work/a\ home
cp -- "$1" "$work/$name"
printf '# my own\nexport EDITOR=vi' > "$home/dotfiles/zprofile"
ln -s dotfiles/zprofile "$home/.zprofile"

fail() {
    echo "install_macos.sh: $1" >&2
    exit 1
}
# download <archive> [wrong]: the archive, and its line in SHA256SUMS
# (spoilt, with "wrong"), in $work/download.
download() {
    rm -f -- "$work/download/"*
    cp -- "$1" "$work/download/$name"
    (cd -- "$work/download" && shasum -a 256 -- "$name" > SHA256SUMS)
    if [[ ${2-} == wrong ]]; then
        sed -i.bak 's/^[0-9a-f]\{8\}/00000000/' "$work/download/SHA256SUMS" && rm -f -- "$work/download/SHA256SUMS.bak"
    fi
}
# pasted <folder> <commands>: zsh runs them there, as a new Terminal would,
# with HOME at $home and no standard input.
pasted() {
    (cd -- "$1" && env -i HOME="$home" PATH=/usr/bin:/bin:/usr/sbin:/sbin zsh -f -c "$2" < /dev/null)
}
# snapshot: every entry of HOME with its type, mode and link target, and
# each file's sum.
snapshot() {
    (cd -- "$home" && find . -exec stat -f '%HT %Lp %N %Y' {} + && find . -type f -exec shasum -a 256 {} +) | sort
}
same_home() {
    diff -u <(echo "$1") <(snapshot) || fail "$2 (above: - as it was, + as it is)"
}

before=$(snapshot)
download "$work/$name" wrong
said=$(pasted "$work/download" "$install" 2>&1 || true)
[[ $said == *"$name: FAILED"* ]] || fail "with a wrong sum, the commands did not say so: $said"
same_home "$before" "a wrong sum into a new HOME changed it"
echo "install_macos.sh: a wrong sum into a new HOME stops the commands, saying: $said"

# An older version: another README.md, and a file only it holds.
tar -xzf "$work/$name" -C "$work/older"
top=$(ls "$work/older")
echo "the older README" > "$work/older/$top/share/doc/knights_tour/README.md"
echo "only in the older version" > "$work/older/$top/ONLY-IN-OLDER"
tar -czf "$work/older.tar.gz" -C "$work/older" "$top"
download "$work/older.tar.gz"
pasted "$work/download" "$install" > /dev/null || fail "the install commands failed on the older version"
[[ -f $home/.knights_tour/ONLY-IN-OLDER ]] || fail "the older version did not install"
installed=$(snapshot)
download "$work/$name" wrong
pasted "$work/download" "$install" > /dev/null 2>&1 || true
same_home "$installed" "a wrong sum over an earlier install changed it"
echo "install_macos.sh: a wrong sum over an earlier install leaves it as it was"

download "$work/$name"
pasted "$work/download" "$install" > "$work/install.out" || fail "the install commands failed"
{ echo "$name: OK" && cat -- "$root/tests/expected/tour.txt"; } > "$work/expected.out"
diff -u -- "$work/expected.out" "$work/install.out" ||
    fail "the install commands printed otherwise than the sum's verdict and then tests/expected/tour.txt (above)"
[[ ! -e $home/.knights_tour/ONLY-IN-OLDER ]] || fail "the upgrade left a file of the older version"
echo "install_macos.sh: over the older version, the commands install the program alone, and run it"

wanted=$home/.knights_tour
found=$(pasted "$home" "$path_line"$'\ncommand -v knights_tour && man -w knights_tour' 2>&1 || true)
[[ $found == "$wanted/bin/knights_tour"$'\n'"$wanted/share/man/man1/knights_tour.1" ]] ||
    fail "with docs/install.md's PATH line, zsh and man find: $found"
echo "install_macos.sh: with the PATH line, zsh finds the program and man its page"

pasted "$home" "$removal" || true
same_home "$before" "the removal left HOME otherwise than it was"
echo "install_macos.sh: the removal leaves HOME as it was"
