# shellcheck shell=bash
# What the scripts of .ci share, sourced by them.

# project_version: the VERSION that CMakeLists.txt, in the working folder,
# gives the project.
project_version() {
    sed -n 's/^ *VERSION \([0-9][0-9.]*\)$/\1/p' CMakeLists.txt
}

# SHA-256 sums: shasum, which macOS, Git for Windows and Debian's perl have,
# or else GNU sha256sum. Both write and check the same "<sum>  <file>" lines.

# sha256 [-c] <file>...
sha256() {
    if command -v shasum > /dev/null; then
        shasum -a 256 "$@"
    else
        sha256sum "$@"
    fi
}

# readme_release: the version that README.md, in the working folder, names
# as the newest release ("The newest release is [<version>]"); nothing
# where it names none ("There is no release yet").
readme_release() {
    sed -n 's/^The newest release is \[\([0-9][0-9.]*\)\].*/\1/p' README.md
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
    changelog_headings | sed -n "s/^## \[${1//./\\.}\] - \([0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\}\|Unreleased\)\$/\1/p"
}

# changelog_section <version>: the text of the version's section, without
# its heading: up to the next section.
changelog_section() {
    awk -v heading="## [$1] - " 'index($0, "## ") == 1 { inside = index($0, heading) == 1; next } inside' CHANGELOG.md
}
