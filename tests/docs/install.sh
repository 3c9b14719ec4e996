#!/usr/bin/env bash
# usage: install.sh <Linux archive> <Debian package>
# Runs the Debian and Linux commands of docs/install.md (and the README's
# Debian removal) as written, from a clean HOME, on the packages the suite
# made: install, upgrade and removal. (The macOS and Windows commands run in
# CI's macOS and Windows jobs.)
# shellcheck source=../harness/t.sh disable=SC2016 # $ and ` in single quotes are sed's and awk's
source "$(dirname -- "$0")/../harness/t.sh"
docs_tests=$(cd -- "$(dirname -- "$0")" && pwd)
# shellcheck source=../../.ci/common.sh
source "$source_dir/.ci/common.sh"
version=$(cd -- "$source_dir" && project_version)
archive=$(realpath -- "$1")
deb=$(realpath -- "$2")
doc=$source_dir/docs/install.md
board=$source_dir/tests/expected/tour.txt

# download <file> <name>: the file as <name>, and a SHA256SUMS with its line
# and another's, in $here/download; a sudo that may not install into the
# system, in $here/tools.
download() {
    mkdir -p download tools
    cp -- "$1" "download/$2"
    { echo "0000  knights_tour-0-Other.tar.gz" && (cd download && sha256sum -- "$2"); } > download/SHA256SUMS
    ln -s "$docs_tests/stand-ins/sudo" tools/
}

# restored <profile>: the snapshot that the removal must leave: HOME as it is
# now, but for the line feed that the install adds to a profile without one.
restored() {
    rm -rf -- "$here/restored" && cp -a -- "$home" "$here/restored"
    if [[ -s $here/restored/$1 && -n $(tail -c 1 -- "$here/restored/$1") ]]; then echo >> "$here/restored/$1"; fi
    snapshot "$here/restored"
}

# older <archive> <version>: the archive as a release of another version
# packs it (its folder named for that version), with a file that only that
# version has, in $here/older.
older() {
    local name renamed
    name=$(tar -tzf "$1" | awk -F / 'NR == 1 { print $1 }') && renamed=${name/-$version-/-$2-}
    rm -rf older && mkdir -p older/unpacked
    tar -xzf "$1" -C older/unpacked
    mv -- "older/unpacked/$name" "older/unpacked/$renamed"
    echo "only in $2" > "older/unpacked/$renamed/share/doc/knights_tour/ONLY-IN-$2"
    tar -czf "older/$renamed.tar.gz" -C older/unpacked "$renamed"
}

# in_shell <shell> <folder> <script>: the script run by the shell, as pasted
# in a terminal, with HOME at $home and nothing on standard input.
in_shell() {
    local words
    read -ra words <<< "$1"
    (cd -- "$2" && HOME=$home PATH="$here/tools:$PATH" "${words[@]}" -c "$3" < /dev/null)
}

# installs <shell> <heading> <language> <archive name> <profile> [<older version>]:
# the section's commands install the program (over that older version's,
# installed by the same commands), run it, and are undone by its removal.
installs() {
    local shell=$1 heading=$2 language=$3 name=$4 profile=$5 older=${6:-} before
    before=$(restored "$profile")
    if [[ -n $older ]]; then
        older "$archive" "$older" && mkdir -p download-older && cp -- older/*.tar.gz "download-older/${name/-$version-/-$older-}"
        (cd download-older && sha256sum -- * > SHA256SUMS)
        in_shell "$shell" download-older "$(markdown_block "$doc" "$language" 1 "$heading")" > older.out 2>&1 ||
            { echo "the install commands failed on version $older:" && cat older.out && return 1; }
        [[ -f $home/.local/opt/knights_tour/share/doc/knights_tour/ONLY-IN-$older ]] || { echo "version $older was not installed" && return 1; }
    fi
    download "$archive" "$name"
    for time in first second; do
        in_shell "$shell" download "$(markdown_block "$doc" "$language" 1 "$heading")" > "$time.out" 2> "$time.err" ||
            { echo "the $time run of the install commands failed:" && cat "$time.err" && return 1; }
        { echo "$name: OK" && cat -- "$board"; } > expected.out
        same_file expected.out "$time.out"
    done
    [[ -z $older || ! -e $home/.local/opt/knights_tour/share/doc/knights_tour/ONLY-IN-$older ]] ||
        { echo "the upgrade left a file of version $older" && return 1; }
    local line='export PATH="$HOME/.local/opt/knights_tour/bin:$PATH"'
    [[ $(grep -cxF "$line" "$home/$profile") == 1 ]] || { echo "$profile after two runs:" && cat "$home/$profile" && return 1; }
    [[ $(tail -n 1 "$home/$profile") == "$line" ]] ||
        { echo "$profile does not end with the PATH line on a line of its own:" && cat -A "$home/$profile" && return 1; }
    # The user's own lines are there as they were.
    touch "$here/restored/$profile"
    grep -vxF "$line" "$home/$profile" > own-lines || true # none of the user's own
    same_file "$here/restored/$profile" own-lines || { echo "the install changed the user's own lines of $profile" && return 1; }
    # A new login finds the program, and man its page, through PATH.
    local wanted=$home/.local/opt/knights_tour found
    found=$(env -i HOME="$home" PATH=/usr/bin:/bin "${shell%% *}" -l -c 'command -v knights_tour && man -w knights_tour' 2>&1)
    [[ $found == "$wanted/bin/knights_tour"$'\n'"$wanted/share/man/man1/knights_tour.1" ]] ||
        { echo "a new ${shell%% *} login finds: $found" && return 1; }
    in_shell "$shell" "$home" "$(markdown_block "$doc" "$language" 2 "$heading")" || true
    diff -u <(echo "$before") <(snapshot "$home") || { echo "the removal left HOME otherwise than it was (above)" && return 1; }
}
# A login shell's view of a variable that the user's profile sets.
login_has() { [[ $(env -i HOME="$home" PATH=/usr/bin:/bin "$1" -l -c "echo \"\$$2\"") == "$3" ]] ||
    { echo "a new $1 login has $2 other than '$3'" && return 1; }; }

# Three HOMEs: a new one; one with a profile and a ~/.local of the user's
# own (0700); one where bash reads ~/.bash_profile.
new_home() { home=$here/home && mkdir -p "$home"; }
own_home() {
    new_home && mkdir "$home/.local" && mkdir -m 700 "$home/.local/share" && echo "# the user's own line" > "$home/$1"
}
# A profile of the user's own that names the program too, and whose last line
# has no line feed, as printf and some editors leave it.
unended_home() { new_home && printf '# knights_tour, my way\nexport EDITOR=vi' > "$home/$1"; }
linux() { installs "bash --noprofile --norc" "Linux, from the archive" bash "${archive##*/}" "$@"; }

linux_new() { new_home && linux .profile; }
linux_unended() { unended_home .profile && linux .profile && login_has bash EDITOR vi; }
linux_upgrade() { own_home .profile && linux .profile 0.9.0; }

# spoiled <file> <name> <shell> <heading> <language>: the section's install
# commands, run on the file downloaded as <name> with a wrong sum in
# SHA256SUMS; what they wrote is in out.
spoiled() {
    new_home && download "$1" "$2"
    sed -i 's/^[0-9a-f]\{8\}/00000000/' download/SHA256SUMS
    in_shell "$3" download "$(markdown_block "$doc" "$5" 1 "$4")" > out 2>&1 || true
}
# stopped_saying <name>: what the commands wrote says that <name>'s sum is wrong.
stopped_saying() { grep -q "$1: FAILED" out || { echo "the commands said nothing of the wrong sum:" && cat out && return 1; }; }

# wrong_sum <shell> <heading> <language> <archive name>: the install commands
# on a download whose sum is wrong unpack nothing, and say why.
wrong_sum() {
    spoiled "$archive" "$4" "$1" "$2" "$3"
    [[ ! -e $home/.local/opt ]] || { echo "with a wrong sum, the commands unpacked:" && cat out && return 1; }
    stopped_saying "$4"
}
linux_wrong_sum() { wrong_sum bash "Linux, from the archive" bash "${archive##*/}"; }

# The README's own command to remove the Debian package, in its running text.
readme_removal() { markdown_code "$readme" "sudo apt remove "; }
readme=$source_dir/README.md
debian() {
    local package removal
    package=$(dpkg-deb --field "$deb" Package) && removal=$(readme_removal) || return
    new_home && download "$deb" "${deb##*/}"
    export SUDO_CALLED=$here/sudo.called
    in_shell sh download "$(markdown_block "$doc" sh 1 "Debian and Ubuntu")"
    in_shell sh download "$(markdown_block "$doc" sh 2 "Debian and Ubuntu")"
    [[ -n $removal ]] || { echo "README.md has no \`sudo apt remove ...\` to run" && return 1; }
    in_shell sh download "$removal"
    printf 'apt install ./%s\napt remove %s\napt remove %s\n' "${deb##*/}" "$package" "$package" > expected
    same_file expected "$SUDO_CALLED"
}
debian_wrong_sum() {
    export SUDO_CALLED=$here/sudo.called
    spoiled "$deb" "${deb##*/}" sh "Debian and Ubuntu" sh
    [[ ! -e $SUDO_CALLED ]] || { echo "with a wrong sum, the commands called sudo:" && cat "$SUDO_CALLED" && return 1; }
    stopped_saying "${deb##*/}"
}

# faulty <sed script>: the cases read a copy of docs/install.md with that fault.
faulty() {
    sed "$1" "$source_dir/docs/install.md" > "$here/install.md" && doc=$here/install.md
    ! cmp -s -- "$source_dir/docs/install.md" "$doc" || { echo "'$1' changed nothing in docs/install.md" && return 1; }
}

check "the Linux commands install into a new HOME, run, and their removal leaves nothing" <<'CASE'
linux_new
CASE

check "the Linux commands keep the user's own profile and folders, and their removal restores them" <<'CASE'
own_home .profile
linux .profile
CASE

check "the Linux commands write to ~/.bash_profile where bash reads it, and make no ~/.profile" <<'CASE'
own_home .bash_profile
linux .bash_profile
[[ ! -e $home/.profile ]]
CASE

check "the Linux commands end a profile's unended last line first, and their removal takes only their line" <<'CASE'
linux_unended
CASE

check "the Linux commands, run on a newer version, leave it alone in place of the older" <<'CASE'
linux_upgrade
CASE

check "a wrong sum stops the Linux commands before they unpack, saying so" <<'CASE'
linux_wrong_sum
CASE

check "the Debian commands, and the README's removal, check the package, then ask sudo to install and remove it by name" <<'CASE'
debian
CASE

check "a wrong sum stops the Debian commands before sudo, saying so" <<'CASE'
debian_wrong_sum
CASE

check "refused: the Linux commands unpacking without the sum's verdict" <<'CASE'
faulty 's/sha256sum -c &&$/sha256sum -c/'
refuses "with a wrong sum, the commands unpacked" linux_wrong_sum
CASE

check "refused: the Debian commands installing without the sum's verdict" <<'CASE'
faulty 's/sha256sum -c && sudo apt/sha256sum -c; sudo apt/'
refuses "with a wrong sum, the commands called sudo" debian_wrong_sum
CASE

check "refused: a removal that leaves the ~/.profile that the install made" <<'CASE'
faulty '/^\[ -s ~\/\.profile \]/d'
refuses "the removal left HOME" linux_new
CASE

check "refused: a removal that leaves the ~/.local that the install made" <<'CASE'
faulty 's/ && rmdir ~\/.local\/opt ~\/.local 2> \/dev\/null$//'
refuses "the removal left HOME" linux_new
CASE

check "refused: an install that joins its line to a profile's unended last line" <<'CASE'
faulty 's/\[ -n "$(tail -c 1 "$profile" 2> \/dev\/null)" \] && echo >> "$profile"; //'
refuses "\+export EDITOR=viexport PATH=.*the install changed the user's own lines of .profile" linux_unended
CASE

check "refused: a removal that takes the user's own line with its own" <<'CASE'
faulty "s|^sed -i '.*' ~/.bash_profile|sed -i '/knights_tour/d' ~/.bash_profile|"
refuses "the removal left HOME" linux_unended
CASE

check "refused: an upgrade that unpacks over the older version" <<'CASE'
faulty '/^```bash/,/^```/s/rm -rf ~\/.local\/opt\/knights_tour && mkdir/mkdir/'
refuses "the upgrade left a file of version 0.9.0" linux_upgrade
CASE

check "refused: a README that removes the Debian package by another name" <<'CASE'
sed 's/`sudo apt remove knights-tour`/`sudo apt remove knights_tour`/' "$readme" > "$here/README.md"
readme=$here/README.md
refuses "\+apt remove knights_tour" debian
CASE

finish
