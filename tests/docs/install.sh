#!/usr/bin/env bash
# usage: install.sh <Linux archive> <Debian package>
# Runs the Debian, Linux and macOS commands of docs/install.md as written, in
# their own shells, from a clean HOME, on the packages the suite made.
# shellcheck source=../ci/t.sh disable=SC2016 # $ and ` in single quotes are sed's and awk's
source "$(dirname -- "$0")/../ci/t.sh"
archive=$(realpath -- "$1")
deb=$(realpath -- "$2")
doc=$source_dir/docs/install.md
board=$source_dir/tests/expected/tour.txt

# block <heading> <language> <n>: the n-th block of that language under the heading.
block() {
    awk -v h="## $1" -v fence="\`\`\`$2" -v n="$3" '
        /^## / { section = ($0 == h) }
        inside && /^```$/ { exit }
        inside { print }
        section && $0 == fence && ++k == n { inside = 1 }' "$doc"
}

# download <file> <name>: the file as <name>, and a SHA256SUMS with its line
# and another's, in $here/download; stand-ins for what Linux lacks or a test
# may not do, in $here/tools.
download() {
    mkdir -p download tools
    cp -- "$1" "download/$2"
    { echo "0000  knights_tour-0-Other.tar.gz" && (cd download && sha256sum -- "$2"); } > download/SHA256SUMS
    ln -s "$ci_tests/stand-ins/shasum" "$ci_tests/stand-ins/sudo" tools/
}

# snapshot: every entry of $home with its type, mode and content.
snapshot() { (cd -- "$home" && find . -printf '%y %m %p\n' -type f -exec sha256sum {} + | sort); }

# in_shell <shell> <folder> <script>: the script run by the shell, as pasted
# in a terminal, with HOME at $home and nothing on standard input.
in_shell() {
    local words
    read -ra words <<< "$1"
    (cd -- "$2" && HOME=$home PATH="$here/tools:$PATH" "${words[@]}" -c "$3" < /dev/null)
}

# installs <shell> <heading> <language> <archive name> <profile>: the section's
# commands install the program, run it, and are undone by its removal.
installs() {
    local shell=$1 heading=$2 language=$3 name=$4 profile=$5 before
    download "$archive" "$name"
    before=$(snapshot)
    for time in first second; do
        in_shell "$shell" download "$(block "$heading" "$language" 1)" > "$time.out" 2> "$time.err" ||
            { echo "the $time run of the install commands failed:" && cat "$time.err" && return 1; }
        { echo "$name: OK" && cat -- "$board"; } > expected.out
        same_file expected.out "$time.out"
    done
    [[ $(grep -c knights_tour "$home/$profile") == 1 ]] || { echo "$profile after two runs:" && cat "$home/$profile" && return 1; }
    # A new login finds the program, and man its page, through PATH.
    local wanted=$home/.local/opt/knights_tour found
    found=$(env -i HOME="$home" PATH=/usr/bin:/bin "${shell%% *}" -l -c 'command -v knights_tour && man -w knights_tour' 2>&1)
    [[ $found == "$wanted/bin/knights_tour"$'\n'"$wanted/share/man/man1/knights_tour.1" ]] ||
        { echo "a new ${shell%% *} login finds: $found" && return 1; }
    in_shell "$shell" "$home" "$(block "$heading" "$language" 2)" || true
    diff -u <(echo "$before") <(snapshot) || { echo "the removal left HOME otherwise than it was (above)" && return 1; }
}

# Three HOMEs: a new one; one with a profile and a ~/.local of the user's
# own (0700); one where bash reads ~/.bash_profile.
new_home() { home=$here/home && mkdir -p "$home"; }
own_home() {
    new_home && mkdir "$home/.local" && mkdir -m 700 "$home/.local/share" && echo "# the user's own line" > "$home/$1"
}
linux() { installs "bash --noprofile --norc" "Linux, from the archive" bash "knights_tour-$version-Linux.tar.gz" "$1"; }
macos() { installs "zsh -f" macOS zsh "knights_tour-$version-macOS.tar.gz" .zprofile; }

linux_new() { new_home && linux .profile; }
linux_own() { own_home .profile && linux .profile; }
linux_bash_profile() { own_home .bash_profile && linux .bash_profile && [[ ! -e $home/.profile ]]; }
macos_new() { new_home && macos; }
macos_own() { own_home .zprofile && macos; }

wrong_sum() {
    new_home && download "$archive" "knights_tour-$version-Linux.tar.gz"
    sed -i 's/^[0-9a-f]\{8\}/00000000/' download/SHA256SUMS
    in_shell bash download "$(block "Linux, from the archive" bash 1)" > out 2>&1 || true
    [[ ! -e $home/.local/opt ]] || { echo "with a wrong sum, the commands unpacked:" && cat out && return 1; }
}

debian() {
    new_home && download "$deb" "$(basename -- "$deb")"
    export SUDO_CALLED=$here/sudo.called
    in_shell sh download "$(block "Debian and Ubuntu" sh 1)"
    in_shell sh download "$(block "Debian and Ubuntu" sh 2)"
    printf 'apt install ./%s\napt remove %s\n' "$(basename -- "$deb")" "$(dpkg-deb --field "$deb" Package)" > expected
    same_file expected "$SUDO_CALLED"
}

# Each check above, on a copy of docs/install.md with a known fault.
faulty() { sed "$1" "$source_dir/docs/install.md" > "$here/install.md" && doc=$here/install.md; }
linux_in_macos() { faulty '/^```zsh/,/^```/s/-macOS/-Linux/' && refuses "the first run of the install commands failed" macos_new; }
no_sum_gate() { faulty 's/sha256sum -c &&$/sha256sum -c/' && refuses "with a wrong sum, the commands unpacked" wrong_sum; }
profile_left() { faulty '/^\[ -s ~\/\.profile \]/d' && refuses "the removal left HOME" linux_new; }
local_left() { faulty 's/ && rmdir ~\/.local\/opt ~\/.local 2> \/dev\/null$//' && refuses "the removal left HOME" macos_new; }

check "the Linux commands install into a new HOME, run, and their removal leaves nothing" linux_new
check "the Linux commands keep the user's own profile and folders, and their removal restores them" linux_own
check "the Linux commands write to ~/.bash_profile where bash reads it, and make no ~/.profile" linux_bash_profile
check "a wrong sum stops the Linux commands before they unpack" wrong_sum
check "the macOS commands, under zsh, install into a new HOME, run, and their removal leaves nothing" macos_new
check "the macOS commands keep the user's own ~/.zprofile and folders" macos_own
check "the Debian commands check the package, then ask sudo to install and remove it by name" debian
check "refused: the macOS commands naming the Linux archive" linux_in_macos
check "refused: the Linux commands unpacking without the sum's verdict" no_sum_gate
check "refused: a removal that leaves the ~/.profile that the install made" profile_left
check "refused: a removal that leaves the ~/.local that the install made" local_left
finish
