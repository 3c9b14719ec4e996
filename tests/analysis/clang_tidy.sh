#!/usr/bin/env bash
# usage: clang_tidy.sh <clang-tidy> <compile_commands.json> <file>...
# Runs clang-tidy on the files given, with the checks of .clang-tidy; any
# finding fails. It reads a copy of the compilation database with CMake's
# doubled $ made single, so that a build folder with $ in its path works.
# shellcheck source=../harness/t.sh
source "$(dirname -- "$0")/../harness/t.sh"
# shellcheck disable=SC2034 # the cases, in here-documents, read them
clang_tidy=$1 database=$(realpath -- "$2") files=("${@:3}")
((${#files[@]} > 0)) || { echo "usage: clang_tidy.sh <clang-tidy> <compile_commands.json> <file>..." >&2 && exit 2; }

check "clang-tidy finds nothing in ${#files[@]} file(s) of the project" <<'CASE'
jq '.[].command |= gsub("\\$\\$"; "$")' "$database" > compile_commands.json
"$clang_tidy" -p . --quiet "${files[@]}"
CASE

finish
