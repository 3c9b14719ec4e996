# shellcheck shell=bash
# usage: source tests/harness/markdown.sh
# The readers that the tests' bash scripts share, so that each file is read
# one way: CMakeLists.txt's version, CHANGELOG.md's sections, Markdown's
# blocks, code and links; and the one writer of CHANGELOG.md's dates, for
# the tests' copies. Sourced by the scripts of docs/ and
# analysis/workflow.sh, and by CI's workflow (the Windows job's install
# blocks, the release job's check). Needs bash 3.2 or newer (macOS's).

# project_version: the VERSION that CMakeLists.txt, in the working folder,
# gives the project.
project_version() {
    sed -n 's/^ *VERSION \([0-9][0-9.]*\)$/\1/p' CMakeLists.txt
}

# newest_release <file>: the version that the file (README.md or
# docs/install.md) names as the newest release, on a line "The newest
# release is <version>, ..."; nothing where it names none ("There is no
# release yet: ...").
newest_release() {
    sed -n 's/^The newest release is \([0-9][0-9.]*[0-9]\)[^0-9.].*/\1/p' "$1"
}

# CHANGELOG.md, in the working folder, has a section a version, newest first,
# each under a heading "## [<version>] - <YYYY-MM-DD or Unreleased>".

# changelog_headings: the headings of its sections, newest first.
changelog_headings() {
    grep '^## ' CHANGELOG.md
}

# changelog_date <version>: the date or "Unreleased" that the version's
# heading gives; nothing where it has no section.
changelog_date() {
    changelog_headings | sed -n -E "s/^## \[${1//./\\.}\] - ([0-9]{4}-[0-9]{2}-[0-9]{2}|Unreleased)\$/\1/p"
}

# changelog_released <version>: true where the version's heading gives a
# date: its release commit dated it.
changelog_released() {
    [[ $(changelog_date "$1") =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]]
}
# set_changelog_date <version> <date>: CHANGELOG.md, in the working folder,
# rewritten with the version's section dated <date> (or "Unreleased"), as a
# release commit dates it: for the tests' copies. Fails where the version
# has no section.
set_changelog_date() {
    sed "s/^## \[${1//./\\.}\] - .*\$/## [$1] - $2/" CHANGELOG.md > CHANGELOG.md.new &&
        mv CHANGELOG.md.new CHANGELOG.md && [[ $(changelog_date "$1") == "$2" ]]
}

# Markdown, as README.md and docs/ write it: fenced blocks open with a line
# "```<language>" and close with a line "```"; sections open with "## ".

# markdown_block <file> <language> <n> [<heading>]: the text of the n-th
# block of that language, in the file or in its section "## <heading>".
markdown_block() {
    awk -v fence="\`\`\`$2" -v n="$3" -v heading="${4+## $4}" '
        /^## / { section = $0 == heading }
        inside && /^```$/ { exit }
        inside { print }
        (heading == "" || section) && $0 == fence && ++k == n { inside = 1 }' "$1"
}

# markdown_block_count <file> <language>: how many blocks of that language it has.
markdown_block_count() {
    grep -c "^\`\`\`$2\$" "$1"
}

# markdown_code <file> <start>: each span of inline code, `...` on one line,
# that begins with the text <start>.
markdown_code() {
    # shellcheck disable=SC2016 # the backquotes are Markdown's
    grep -o '`[^`]*`' "$1" | awk -v start="$2" '{ code = substr($0, 2, length($0) - 2) } index(code, start) == 1 { print code }'
}

# markdown_links <file>: the target of each link [text](target), a line each,
# without its #fragment or title; links within the page (#...) are left out.
markdown_links() {
    grep -oE '\]\([^)]*\)' "$1" | sed -E 's/^\]\(([^) #]*).*$/\1/' | awk NF
}

# markdown_dead_links <file>...: "<file>: <target>" for each relative link of
# the pages whose target is not there, beside the page; web addresses
# (<scheme>:...) are left out.
markdown_dead_links() {
    local page target
    for page in "$@"; do
        markdown_links "$page" | while IFS= read -r target; do
            [[ $target =~ ^[a-z]+: || -e $(dirname -- "$page")/$target ]] || printf '%s: %s\n' "$page" "$target"
        done
    done
}
