#!/usr/bin/env bash
# usage: quarantine.sh
# .ci/check-quarantine as the macOS job runs it, with macOS's xattr and tar
# stood in for, on an archive of the macOS archive's layout.
# shellcheck source=t.sh
source "$(dirname -- "$0")/t.sh"

downloaded() {
    workspace macos
    local top=$here/tree/knights_tour-$version-macOS
    mkdir -p "$top/bin" "$repo/build/package-macos"
    echo "a program" > "$top/bin/knights_tour"
    tar -C "$here/tree" -czf "$repo/build/package-macos/knights_tour-$version-macOS.tar.gz" "${top##*/}"
}
command_clears() {
    downloaded && ci_step macos check-quarantine | tee "$here/said"
    grep -q "from the marked archive, the program carries the mark" "$here/said"
    grep -q "after docs/install.md's 'xattr -d com.apple.quarantine [^']*', the program carries no mark" "$here/said"
}
command_leaves_mark() {
    downloaded
    # shellcheck disable=SC2016 # docs/install.md's backticks
    sed -i 's/`\(xattr -d com\.apple\.quarantine \([^`]*\)\)`/`\1 \&\& xattr -w com.apple.quarantine "0083;1;Safari;" \2`/' "$repo/docs/install.md"
    grep -q 'xattr -w com.apple.quarantine "0083' "$repo/docs/install.md"
    refuses "the program unpacked from it still carries the mark" ci_step macos check-quarantine
}
doc_without_command() { downloaded && sed -i 's/xattr -d com\.apple\.quarantine/xattr -c/' "$repo/docs/install.md" &&
    refuses "docs/install.md gives no 'xattr -d com.apple.quarantine" ci_step macos check-quarantine; }
tar_passes_no_mark() { downloaded &&
    refuses "this check would test nothing" ci_step macos check-quarantine TAR_PASSES_NO_MARK=1; }

check "docs/install.md's xattr command takes the mark off before unpacking" command_clears
check "an install.md command after which the program still carries the mark is refused" command_leaves_mark
check "an install.md without the xattr command is refused" doc_without_command
check "a tar that passes no mark on fails the check, which would test nothing" tar_passes_no_mark
finish
