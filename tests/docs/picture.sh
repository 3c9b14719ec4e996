#!/usr/bin/env bash
# usage: picture.sh <program> <python3>
# Draws the picture of the tour again from the built program's output and
# compares it with the committed one, docs/tour.svg, byte for byte.
# shellcheck source=../harness/t.sh
source "$(dirname -- "$0")/../harness/t.sh"
# shellcheck disable=SC2034 # the case, in a here-document, reads them
program=$(realpath -- "$1") python=$2

check "docs/tour.svg is what docs/draw_tour.py draws from the program's output" <<'CASE'
"$program" 2> /dev/null | "$python" "$source_dir/docs/draw_tour.py" > tour.svg
same_file "$source_dir/docs/tour.svg" tour.svg "the picture drawn from the program's output" "docs/tour.svg (where the output changed on purpose, draw it again as CONTRIBUTING.md says under \"When the output changes\")"
CASE

finish
