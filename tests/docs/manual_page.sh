#!/usr/bin/env bash
# usage: manual_page.sh <mandoc>
# Checks the manual page, docs/knights_tour.1, as man shows it: what mandoc
# -Tlint says of it, the sections a reader looks for, its .Os line, the
# board of its example and the message of its DIAGNOSTICS; and that each check refuses a page with its fault.
# shellcheck source=../harness/t.sh
source "$(dirname -- "$0")/../harness/t.sh"
# shellcheck source=../harness/markdown.sh
source "$harness/markdown.sh"
mandoc=$1
page=$source_dir/docs/knights_tour.1
# shellcheck disable=SC2034 # the cases, in here-documents, read them
board=$source_dir/tests/expected/tour.txt version=$(cd -- "$source_dir" && project_version)

# lint_clean <page>: mandoc -Tlint finds nothing in the page but the one
# finding that is the page's on purpose: mandoc's style would leave .Os
# empty for the system's own pages, and the page of an added program names
# it there. What mandoc says of the machine is not the page's: a note on its
# manual database, which names no page, and a reference to a page that the
# machine happens to lack (system(3) without Debian's manpages-dev).
lint_clean() {
    local status=0
    "$mandoc" -Tlint "$1" > lint 2>&1 || status=$?
    grep -F -- "$1:" lint | grep -v -e ': STYLE: operating system explicitly specified: Os knights_tour ' \
        -e ': STYLE: referenced manual not found: ' > findings || true
    if ((status > 1)) || [[ -s findings ]]; then
        echo "mandoc -Tlint (status $status):" && cat lint && return 1
    fi
}
# has_sections <page>: the sections a reader looks for (mandoc asks for NAME alone).
has_sections() {
    local section
    for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLES "SEE ALSO"; do
        grep -qxF ".Sh $section" "$1" || { echo "$1 has no section $section ('.Sh $section')" && return 1; }
    done
}
# example_board <page>: the board of the example run, the lines between the
# command and the shell's word on PAUSE.
example_board() {
    awk '/^sh: / { exit } inside { print } $0 == "$ knights_tour < /dev/null" { inside = 1 }' "$1"
}
# diagnostics <page>: the message that DIAGNOSTICS gives (its .It line), as
# the program prints it: a line of its own.
diagnostics() {
    awk '/^\.Sh / { inside = $0 == ".Sh DIAGNOSTICS" } inside && sub(/^\.It /, "")' "$1"
}
# with_example_board <board>: the page with that board in its example, in
# $here/page.1. The cases make their wrong board, and wrong message, from
# the expected ones, so that they hold the program's output, whatever it is.
with_example_board() {
    awk -v board="$1" '
        /^sh: / { inside = 0 }
        !inside { print }
        $0 == "$ knights_tour < /dev/null" { inside = 1; print board }' "$page" > page.1
    ! cmp -s page.1 "$page" || { echo "tests/docs/manual_page.sh: the page has no example board to change" && return 1; }
}
# with_diagnostics <message>: the page with that message under DIAGNOSTICS,
# in $here/page.1, made from the expected one as the wrong board is.
with_diagnostics() {
    awk -v message="$1" '/^\.Sh / { inside = $0 == ".Sh DIAGNOSTICS" } inside && /^\.It / { $0 = ".It " message } 1' \
        "$page" > page.1
    ! cmp -s page.1 "$page" || { echo "tests/docs/manual_page.sh: the page has no message under DIAGNOSTICS to change" && return 1; }
}
# without <section>: the page without that section, in $here/page.1.
without() {
    awk -v drop=".Sh $1" '/^\.Sh / { dropping = $0 == drop } !dropping' "$page" > page.1
    ! cmp -s page.1 "$page" || { echo "tests/docs/manual_page.sh: the page has no section $1 to take out" && return 1; }
}

check "mandoc -Tlint finds nothing in the page" <<'CASE'
lint_clean "$page"
CASE

check "the page has the sections a reader looks for" <<'CASE'
has_sections "$page"
CASE

check ".Os names the program and the project's VERSION" <<'CASE'
grep '^\.Os' "$page" > os
echo ".Os knights_tour $version" > expected
same_file expected os "the page's .Os line" "the project's VERSION, in CMakeLists.txt"
CASE

check "the example shows the program's board, byte for byte" <<'CASE'
example_board "$page" > example
same_file "$board" example "the example board in docs/knights_tour.1"
CASE

check "DIAGNOSTICS gives the program's no-solution message, byte for byte" <<'CASE'
diagnostics "$page" > message
same_file "$source_dir/tests/expected/no_solution.txt" message "the message under DIAGNOSTICS in docs/knights_tour.1" "the message in tests/expected/no_solution.txt"
CASE

check "refused: a page without its SYNOPSIS section" <<'CASE'
without SYNOPSIS
refuses "has no section SYNOPSIS" has_sections page.1
CASE

check "refused: a page without its EXIT STATUS section" <<'CASE'
without "EXIT STATUS"
refuses "has no section EXIT STATUS" has_sections page.1
CASE

check "refused: a page that mandoc finds a fault in" <<'CASE'
sed 's/^\.Sh DESCRIPTION$/.Sh DESCRIPTION\n.Bl -tag/' "$page" > page.1
refuses "mandoc -Tlint \(status [0-9]+\)" lint_clean "$PWD/page.1"
CASE

check "refused: an example whose board is not the program's" <<'CASE'
with_example_board "$(awk 'NR == 2 { second = $0; next } { print } NR == 3 { print second }' "$board")"
example_board page.1 > example
refuses "the example board in docs/knights_tour.1 differs" same_file "$board" example "the example board in docs/knights_tour.1"
CASE

check "refused: a DIAGNOSTICS message that is not the program's" <<'CASE'
with_diagnostics "$(cat "$source_dir/tests/expected/no_solution.txt")!"
diagnostics page.1 > message
refuses "the message under DIAGNOSTICS differs" same_file "$source_dir/tests/expected/no_solution.txt" message "the message under DIAGNOSTICS"
CASE

finish
