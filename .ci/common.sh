# shellcheck shell=bash
# SHA-256 sums for the scripts of .ci, sourced by them: shasum, which macOS,
# Git for Windows and Debian's perl have, or else GNU sha256sum. Both write
# and check the same "<sum>  <file>" lines.

# sha256 [-c] <file>...
sha256() {
    if command -v shasum > /dev/null; then
        shasum -a 256 "$@"
    else
        sha256sum "$@"
    fi
}
