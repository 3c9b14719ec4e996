#!/usr/bin/env bash
# usage: readme.sh <pause program> <Linux archive>
# Runs README.md's commands as it writes them, in copies of the source with
# a HOME of their own, and checks what each promises; follows the links of
# the documents that the archives pack.
# shellcheck source=../harness/t.sh
source "$(dirname -- "$0")/../harness/t.sh"
# shellcheck source=../harness/markdown.sh
source "$harness/markdown.sh"
readme=$source_dir/README.md
board=$source_dir/tests/expected/tour.txt
pause=$(realpath -- "$1")
# shellcheck disable=SC2034 # the cases, in here-documents, read it
archive=$(realpath -- "$2")

# What the hand-over prints where a shell has no PAUSE; the run command's
# output ends with the board and that.
"$pause" < /dev/null > "$scratch/pause.out" 2> "$scratch/pause.err"
cat -- "$board" "$scratch/pause.out" > "$scratch/board-and-pause.out"
# shellcheck disable=SC2034 # the cases, in here-documents, read it
shown="$board, then what $pause printed"
# A HOME whose path holds ', $, a blank and a non-ASCII letter, with no
# ~/.local yet.
home="$scratch/it's \$x é home"
mkdir -p -- "$home"

# as_written <tag> <folder> <command> [<NAME=value>...]: runs the command
# with sh in the folder, HOME at $home, the other variables given, and no
# standard input, its output in $here/<tag>.out and .err; fails unless it
# ends with status 0.
as_written() {
    local status=0
    (cd -- "$2" && env HOME="$home" "${@:4}" sh -c "$3" < /dev/null > "$here/$1.out" 2> "$here/$1.err") || status=$?
    ((status == 0)) || { echo "README.md's command, run in $2, failed ($status): $3" && cat -- "$here/$1.err" && return 1; }
    echo "ran as README.md writes it: $3"
}

# ends_with <expected file> <actual file> <what> <where the expectation comes
# from>: the actual file's last bytes are the expected file's (before them
# comes the build's own output).
ends_with() {
    tail -c "$(wc -c < "$1")" -- "$2" > "$2.tail"
    same_file "$1" "$2.tail" "$3" "$4"
}

# shell_block <n> <start>: README.md's n-th shell block, which must begin with <start>.
shell_block() {
    local block
    block=$(markdown_block "$readme" sh "$1")
    [[ $block == "$2"* ]] || { echo "README.md's shell block $1 does not begin with '$2': $block" >&2 && return 1; }
    printf '%s\n' "$block"
}

# release_build: the run command, run once in a copy of the source in
# $scratch/release, its output in $scratch/run.out and .err; the later
# cases install from its build.
release_build() {
    [[ -x $scratch/release/build/release/knights_tour ]] && return
    copy_source "$scratch/release"
    here=$scratch as_written run "$scratch/release" "$(shell_block 1 "cmake --workflow --preset release && ")"
}

check "the run command, the first shell block, ends with the board and the hand-over, status 0" <<'CASE'
release_build
ends_with "$scratch/board-and-pause.out" "$scratch/run.out" "the end of the run command's standard output" "$shown"
ends_with "$scratch/pause.err" "$scratch/run.err" "the end of the run command's standard error" "what $pause printed on standard error"
CASE

check "the example, the text block under Example, is the board, then what the hand-over prints on a terminal" <<'CASE'
markdown_block "$readme" text 1 Example > example
[[ -s example ]] || { echo "README.md has no example (a text block under '## Example')" && false; }
cat -- "$scratch/board-and-pause.out" "$scratch/pause.err" > expected
same_file expected example "README.md's example" "$board, then what $pause printed on standard output and standard error"
CASE

check "the compiler command builds, from main.cpp alone, a program that prints the board" <<'CASE'
mkdir compiled && cp -- "$source_dir/main.cpp" compiled/
as_written compile compiled "$(shell_block 2 "c++ ")"
status=0 && compiled/knights_tour < /dev/null > out 2> err || status=$?
compare_run "$status" out err "$board" "$scratch/pause.out" "$scratch/pause.err" "the pause program"
CASE

check "cmake --install, twice, puts the program, its page and the README in ~/.local; the removal takes away every file it put there, and nothing else" <<'CASE'
release_build
install=$(markdown_code "$readme" "cmake --install ")
[[ -n $install ]] || { echo "README.md gives no install command ('\`cmake --install ...\`')" && false; }
mkdir -p "$scratch/other" && as_written other "$scratch/release" "$install" HOME="$scratch/other"
mkdir -p "$home/.local/bin" && echo "a program of the user's" > "$home/.local/bin/mine"
snapshot "$scratch/other" > other-before && snapshot "$home" | awk '!/^d /' > before
as_written install "$scratch/release" "$install" && as_written install "$scratch/release" "$install"
for file in bin/knights_tour share/man/man1/knights_tour.1 share/doc/knights_tour/README.md share/doc/knights_tour/docs/tour.svg; do [[ -f $home/.local/$file ]] || { echo "the install command put no $file in ~/.local" && false; }; done
found=$(env -i HOME="$home" PATH="$home/.local/bin:/usr/bin:/bin" sh -c 'command -v knights_tour && man -w knights_tour')
[[ $found == "$home/.local/bin/knights_tour"$'\n'"$home/.local/share/man/man1/knights_tour.1" ]] || { echo "with ~/.local/bin on PATH, the shell and man find: $found" && false; }
snapshot "$scratch/release" > source-before
as_written uninstall "$scratch/release" "$(shell_block 3 "while IFS= read -r file ")"
snapshot "$home" | awk '!/^d /' > after
same_file before after "HOME's files and links after two installs and the removal (type, mode, path, sum)" "HOME's as they were before the installs"
snapshot "$scratch/release" > source-after
same_file source-before source-after "the source folder after the removal" "the source folder before it"
snapshot "$scratch/other" > other-after
same_file other-before other-after "the other prefix's HOME after the removal" "it as it was after its own install"
CASE

check "README.md names no file of one version: its commands take whatever version was downloaded" <<'CASE'
! grep -oE 'knights[_-]tour[-_][0-9][0-9.]*[-_][^ `]*' "$readme"
CASE

check "every relative link of the packed README.md and docs/install.md leads to a file the archive holds" <<'CASE'
tar -xzf "$archive" --strip-components=1 && cd share/doc/knights_tour
markdown_links README.md > links && grep -qx docs/tour.svg links || { echo "the packed README.md does not show docs/tour.svg" && false; }
markdown_dead_links README.md docs/install.md | { grep -v ': \.\./\.\./releases/' || true; } > dead
same_file /dev/null dead "the packed documents' links to files that ${archive##*/} does not hold (the release pages aside)"
CASE

check ".ci/run runs the test command, README.md's last shell block, before the further builds" <<'CASE'
test_command=$(shell_block 4 ".ci/install-deps && ")
grep -vE '^(#|set |cd |$)' "$source_dir/.ci/run" | head -n 1 > runs
printf '%s || exit\n' "$test_command" > expected
same_file expected runs ".ci/run's first command" "README.md's test command"
CASE

check "README.md has four shell blocks, each run by a case above" <<'CASE'
count=$(markdown_block_count "$readme" sh)
((count == 4)) || { echo "README.md has $count shell blocks, where the cases above run four" && false; }
CASE

finish
