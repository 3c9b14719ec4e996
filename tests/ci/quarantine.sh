#!/usr/bin/env bash
# usage: quarantine.sh
# .ci/check-quarantine as the macOS job runs it, with macOS's xattr and tar
# stood in for, on an archive of the macOS archive's layout.
# shellcheck source=ci.sh disable=SC2016 # docs/install.md's backquotes in single quotes
source "$(dirname -- "$0")/ci.sh"

# downloaded: an archive of the macOS layout where the macOS job makes it.
downloaded() {
    workspace macos
    local top=$here/tree/knights_tour-$version-macOS
    mkdir -p "$top/bin" "$repo/build/package-macos" && echo "a program" > "$top/bin/knights_tour" &&
        tar -C "$here/tree" -czf "$repo/build/package-macos/knights_tour-$version-macOS.tar.gz" "${top##*/}"
}

check "docs/install.md's xattr command takes the mark off before unpacking" <<'CASE'
downloaded
ci_step macos check-quarantine > "$here/said"
grep "from the marked archive, the program carries the mark" "$here/said"
grep "after docs/install.md's 'xattr -d com.apple.quarantine [^']*', the program carries no mark" "$here/said"
CASE

check "an install.md command after which the program still carries the mark is refused" <<'CASE'
downloaded
sed -i 's/`\(xattr -d com\.apple\.quarantine \([^`]*\)\)`/`\1 \&\& xattr -w com.apple.quarantine "0083;1;Safari;" \2`/' "$repo/docs/install.md"
grep 'xattr -w com.apple.quarantine "0083' "$repo/docs/install.md"
refuses "the program unpacked from it still carries the mark" ci_step macos check-quarantine
CASE

check "an install.md without the xattr command is refused" <<'CASE'
downloaded
sed -i 's/xattr -d com\.apple\.quarantine/xattr -c/' "$repo/docs/install.md"
refuses "docs/install.md gives no 'xattr -d com.apple.quarantine" ci_step macos check-quarantine
CASE

check "a tar that passes no mark on fails the check, which would test nothing" <<'CASE'
downloaded
refuses "this check would test nothing" ci_step macos check-quarantine TAR_PASSES_NO_MARK=1
CASE

finish
