#!/bin/sh
# usage: sh cmake/uninstall.sh <build folder>
# Takes away what the last `cmake --install <build folder>` put in place:
# each file that CMake's install_manifest.txt names, then each folder that
# install_folders.txt (cmake/InstallFolders.cmake) says the installs into
# that prefix made, deepest first, where it is empty. The prefix must be an
# absolute path, and every other path inside it: where a list is missing,
# not whole, or holds another line, nothing is removed, and it says why.
set -eu

if [ "$#" -ne 1 ]; then
    echo "usage: sh cmake/uninstall.sh <build folder>" >&2
    exit 2
fi
manifest=$1/install_manifest.txt
record=$1/install_folders.txt
fail() {
    echo "uninstall: $1; nothing removed" >&2
    exit 1
}
if [ ! -f "$manifest" ] || [ ! -f "$record" ]; then
    fail "no $manifest or $record: nothing was installed from $1"
fi
prefix=$(sed -n 1p "$record")
case $prefix in
/?*) ;;
*) fail "$record does not begin with the install's prefix, an absolute path" ;;
esac
# Both lists whole, and each path in them inside the prefix, before anything
# is removed.
[ -z "$(tail -c 1 "$record")" ] || fail "$record does not end with a line feed, so it may not be whole"
stray=$({ cat "$manifest" && echo && sed 1d "$record"; } | prefix=$prefix awk '
    BEGIN { p = ENVIRON["prefix"] }
    $0 != "" && $0 != p && substr($0, 1, length(p) + 1) != p "/"' | head -n 1)
[ -z "$stray" ] || fail "the line '$stray' does not lie inside $prefix"

while IFS= read -r file || [ -n "$file" ]; do
    if [ -f "$file" ] || [ -L "$file" ]; then
        rm -f -- "$file"
    fi
done < "$manifest"
# Deepest first, so that a folder's folders go before it; a folder that
# holds anything the install did not make stays.
sed 1d "$record" | awk '{ print length($0) "\t" $0 }' | sort -rn | cut -f 2- |
    while IFS= read -r folder; do
        if [ -d "$folder" ] && [ ! -L "$folder" ]; then
            rmdir -- "$folder" 2> /dev/null || true
        fi
    done
rm -f -- "$record"
