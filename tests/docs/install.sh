#!/usr/bin/env bash
# usage: install.sh <archive> [<Debian package>]
# Runs docs/install.md's commands for this system's archive as a user pastes
# them, without errexit: on Linux its Linux section in bash, on macOS (CI's
# job there) its macOS section in zsh; on Linux also its Debian commands, on
# the package. From a HOME whose path holds a blank (but for the man check
# on macOS) and whose shell profile is a link to a file of the user's with no
# final line feed: a wrong sum, an install, an upgrade and the removal.
# (CI's Windows job runs Windows'.)
# shellcheck source=../harness/t.sh
source "$(dirname -- "$0")/../harness/t.sh"
docs_tests=$(cd -- "$(dirname -- "$0")" && pwd)
# shellcheck source=../harness/markdown.sh
source "$harness/markdown.sh"
archive=$(realpath -- "$1")
# shellcheck disable=SC2034 # the cases, in here-documents, read it
deb=${2+$(realpath -- "$2")}
board=$source_dir/tests/expected/tour.txt
doc=$source_dir/docs/install.md
version=$(cd -- "$source_dir" && project_version)
# The archive's section of docs/install.md, the language of its blocks, the
# shell a user pastes them into, and the profile that shell reads at login.
if [[ $(uname -s) == Darwin ]]; then
    section=macOS language=zsh shell="zsh -f" profile=.zprofile
else
    section="Linux, from the archive" language=bash shell="bash --noprofile --norc" profile=.profile
fi
# The HOME of the man check. macOS's man (FreeBSD's man.sh) splits a page's
# path at blanks, and so finds no page below one; a Mac's home folder,
# /Users/<short name>, has none.
# shellcheck disable=SC2034 # the cases, in here-documents, read it
if [[ $(uname -s) == Darwin ]]; then man_home=home; else man_home="a home"; fi

# new_home [<name>]: $home, "a home" in the case's folder unless named, as a
# dotfile manager leaves it.
new_home() {
    home="$here/${1-a home}" && mkdir -p "$home/dotfiles" &&
        printf '# my own\nexport EDITOR=vi' > "$home/dotfiles/profile" && ln -s dotfiles/profile "$home/$profile"
}
# download <file> [wrong]: the file, in $here/download, beside a SHA256SUMS
# shaped like a release's: a line for each file of the release (the other
# files, which were not downloaded, with the sums of other bytes), sorted by
# name, as sha256sum writes it. With "wrong", the file's own line spoilt.
download() {
    local name=${1##*/} other
    rm -rf download && mkdir download && cp -- "$1" download/ || return
    {
        printf '%s\n' "knights-tour_${version}_amd64.deb" "knights_tour-$version-"{Linux.tar.gz,Source.tar.gz,macOS.tar.gz,win64.zip} |
            grep -vxF -- "$name" | while IFS= read -r other; do printf '%s  %s\n' "$(echo "$other" | sha256)" "$other"; done
        printf '%s  %s\n' "$(sha256 < "$1")" "$name"
    } | LC_ALL=C sort -k 2 > download/SHA256SUMS
    [[ ${2-} != wrong ]] || { awk -v name="$name" -v OFS='  ' '$2 == name { $1 = "00000000" substr($1, 9) } 1' \
        download/SHA256SUMS > sums && mv sums download/SHA256SUMS; }
}
# pasted <folder> <shell> <block>: the commands of docs/install.md's block
# (<language> <n> <heading>, as markdown_block reads it) pasted into a new
# <shell> in that folder, with HOME at $home, tools/ first on PATH, and
# nothing on standard input.
pasted() {
    local commands
    commands=$(markdown_block "$doc" "${@:3}") || return
    if [[ -z $commands ]]; then
        echo "docs/install.md has no block ${*:3}" && return 1
    fi
    in_shell "$1" "$2" "$commands"
}
# in_shell <folder> <shell> <commands>: the commands, as pasted runs them.
in_shell() {
    local words
    read -ra words <<< "$2"
    (cd -- "$1" && env HOME="$home" PATH="$here/tools:$PATH" "${words[@]}" -c "$3" < /dev/null)
}
from_archive() { pasted "$1" "$shell" "$language" "$2" "$section"; }
installed() {
    from_archive download 1 > install.out 2> install.err ||
        { echo "docs/install.md's install commands failed, printing:" && cat install.out install.err && return 1; }
}
# runs: the install printed the sum's verdict, then the board.
runs() {
    { echo "${archive##*/}: OK" && cat -- "$board"; } > expected.out
    same_file expected.out install.out "what the install commands printed" "the sum's verdict, then $board"
}
# faulty <sed script>: the cases read a copy of docs/install.md with that fault.
faulty() {
    sed "$1" "$source_dir/docs/install.md" > "$here/install.md" && doc=$here/install.md
    ! cmp -s -- "$source_dir/docs/install.md" "$doc" || { echo "'$1' changed nothing in docs/install.md" && return 1; }
}

# The archive.
# wrong_sum <where>: the install commands, on a download with a wrong sum,
# say so, and leave HOME as it was.
wrong_sum() {
    snapshot "$home" > before && download "$archive" wrong || return
    from_archive download 1 > out 2>&1 || true
    grep -q "${archive##*/}: FAILED" out || { echo "the commands said nothing of the wrong sum:" && cat out && return 1; }
    snapshot "$home" > after && same_file before after "HOME after a wrong sum $1" "HOME as it was"
}
# older_installed: the archive as an older release packs it, installed by
# the same commands: another README.md, and a file that only it holds.
older_installed() {
    local top
    rm -rf older && mkdir older && tar -xzf "$archive" -C older && top=$(ls older) &&
        echo "the older README" > "older/$top/share/doc/knights_tour/README.md" &&
        echo "only in the older version" > "older/$top/ONLY-IN-OLDER" &&
        mkdir -p packed && tar -czf "packed/${archive##*/}" -C older "$top" && download "packed/${archive##*/}" && installed || return
    [[ -f $home/.knights_tour/ONLY-IN-OLDER ]] || { echo "the older version did not install:" && cat install.out install.err && return 1; }
}
upgrade() {
    older_installed && download "$archive" && installed && runs || return
    [[ ! -e $home/.knights_tour/ONLY-IN-OLDER ]] || { echo "the upgrade left a file of the older version" && return 1; }
}

check "a wrong sum into a new HOME: the commands say so, and change nothing" <<'CASE'
new_home && wrong_sum "into a new HOME"
CASE

check "the commands install into ~/.knights_tour, and run the program, which prints the board; nothing else in HOME changes" <<'CASE'
new_home && snapshot "$home" > before && download "$archive"
installed
runs
snapshot "$home" | grep -v ' \./\.knights_tour' > after && same_file before after "HOME but ~/.knights_tour after the install" "HOME as it was"
CASE

check "with docs/install.md's PATH line, a login finds the program, and man its page, in ~/.knights_tour" <<'CASE'
new_home "$man_home" && download "$archive" && installed
path_line=$(markdown_block "$doc" "$language" 2 "$section")
found=$(env -i HOME="$home" PATH=/usr/bin:/bin:/usr/sbin:/sbin $shell -c "$path_line"$'\ncommand -v knights_tour && man -w knights_tour')
[[ $found == "$home/.knights_tour/bin/knights_tour"$'\n'"$home/.knights_tour/share/man/man1/knights_tour.1" ]] || { echo "with the PATH line, the shell and man find: $found" && false; }
CASE

check "a wrong sum over an earlier install: the commands say so, and leave it as it was" <<'CASE'
new_home && older_installed && wrong_sum "over an earlier install"
CASE

check "run on a newer version's archive, the commands replace the older one whole" <<'CASE'
new_home && upgrade
CASE

check "after two installs and an upgrade, the removal leaves HOME as it was, byte for byte and link for link" <<'CASE'
new_home && snapshot "$home" > before && upgrade && installed
from_archive "$home" 3 || true
snapshot "$home" > after && same_file before after "HOME after the removal" "HOME as it was before the installs"
CASE

check "refused: an install that unpacks whatever the sum's verdict" <<'CASE'
faulty "/^\`\`\`$language/,/^\`\`\`/s/ -c &&\$/ -c;/"
new_home && refuses "HOME after a wrong sum into a new HOME differs" wrong_sum "into a new HOME"
CASE

check "refused: an install whose tar goes on after a wrong sum, over an earlier install" <<'CASE'
faulty "/^\`\`\`$language/,/^\`\`\`/s/mkdir ~\/.knights_tour &&\$/mkdir ~\/.knights_tour/"
new_home && older_installed && refuses "HOME after a wrong sum over an earlier install differs" wrong_sum "over an earlier install"
CASE

check "refused: an upgrade that unpacks over the older version" <<'CASE'
faulty 's/rm -rf ~\/.knights_tour && mkdir ~\/.knights_tour/mkdir -p ~\/.knights_tour/'
new_home && refuses "the upgrade left a file of the older version" upgrade
CASE

# The Debian package, on Linux.
if [[ -n $deb ]]; then
# The Debian package. tools/ holds a sudo and an apt that record how they
# were called, a line each in $here/called, and install nothing: sudo runs
# the rest of its command, which finds tools/apt.
tools() {
    mkdir -p tools && cp -- "$docs_tests/stand-ins/sudo" "$docs_tests/stand-ins/apt" tools/ &&
        export KNIGHTS_TOUR_CALLED=$here/called
}
debian() { pasted download sh sh "$1" "Debian and Ubuntu"; }
# debian_wrong_sum: the install commands, on a package with a wrong sum,
# say so, and call neither sudo nor apt.
debian_wrong_sum() {
    download "$deb" wrong || return
    debian 1 > out 2>&1 || true
    grep -q "${deb##*/}: FAILED" out || { echo "the commands said nothing of the wrong sum:" && cat out && return 1; }
    [[ ! -e called ]] || { echo "with a wrong sum, the commands called:" && cat called && return 1; }
}

check "with sudo, the Debian commands check the package, then install it and remove it through sudo" <<'CASE'
package=$(dpkg-deb --field "$deb" Package)
new_home && tools && download "$deb"
debian 1 && debian 2
printf 'sudo apt install ./%s\napt install ./%s\nsudo apt remove %s\napt remove %s\n' "${deb##*/}" "${deb##*/}" "$package" "$package" > expected
same_file expected called "what sudo and apt were asked"
CASE

check "as root without sudo, the Debian commands call apt itself" <<'CASE'
new_home && tools && rm tools/sudo && download "$deb"
for tool in sh grep sha256sum; do ln -s "$(command -v "$tool")" tools/; done
(cd download && env HOME="$home" PATH="$here/tools" sh -c "$(markdown_block "$doc" sh 1 "Debian and Ubuntu")" < /dev/null)
printf 'apt install ./%s\n' "${deb##*/}" > expected
same_file expected called "what apt was asked, with no sudo on PATH"
CASE

check "a wrong sum stops the Debian commands before apt, saying so" <<'CASE'
new_home && tools && debian_wrong_sum
CASE

check "refused: the Debian commands installing whatever the sum's verdict" <<'CASE'
faulty 's/sha256sum -c && \$(command -v sudo) apt/sha256sum -c; $(command -v sudo) apt/'
new_home && tools && refuses "with a wrong sum, the commands called:" debian_wrong_sum
CASE

fi

finish
