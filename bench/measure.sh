#!/usr/bin/env bash
# Measures what the search costs, side by side with a program that only uses
# the same standard streams and PAUSE (tests/empty_program.cpp), in a Release
# build:
#
#   - instructions per written step number, from valgrind's callgrind:
#     (program's count - empty program's count) / step numbers written;
#   - whole-process wall time as a ratio to the empty program's, the median
#     of alternating runs.
#
#   bench/measure.sh [build directory, default build/dev] [runs, default 31]
set -euo pipefail

build=${1:-build/dev}
runs=${2:-31}
program=$build/knights_tour
empty=$build/tests/empty_program
bench=$build/bench/search_bench

for file in "$program" "$empty" "$bench"; do
    [[ -x $file ]] || { echo "measure: $file is missing; build $build first" >&2; exit 1; }
done
grep -q 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt" ||
    echo "measure: warning: $build is not a Release build" >&2

writes=$("$bench" --benchmark_min_time=0.01 --benchmark_format=json |
    sed -n 's/.*"writes": *\([0-9.e+]*\).*/\1/p' | head -1)
writes=$(printf '%.0f' "$writes")

instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" < /dev/null 2>&1 > /dev/null |
        sed -n 's/.*Collected : *\([0-9]*\).*/\1/p'
}
ours=$(instructions "$program")
baseline=$(instructions "$empty")

# Microseconds for one run, input empty and output discarded.
wall() {
    local start=$EPOCHREALTIME
    "$1" < /dev/null > /dev/null
    local end=$EPOCHREALTIME
    echo $(((${end/./} - ${start/./})))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ours_times=()
empty_times=()
for ((i = 0; i < runs; ++i)); do
    ours_times+=("$(wall "$program")")
    empty_times+=("$(wall "$empty")")
done
ours_median=$(printf '%s\n' "${ours_times[@]}" | median)
empty_median=$(printf '%s\n' "${empty_times[@]}" | median)

awk -v w="$writes" -v o="$ours" -v b="$baseline" -v om="$ours_median" -v em="$empty_median" -v n="$runs" 'BEGIN {
    printf "step numbers written:         %d\n", w
    printf "instructions, knights_tour:   %d\n", o
    printf "instructions, empty program:  %d\n", b
    printf "instructions per write:       %.1f\n", (o - b) / w
    printf "wall time, median of %d runs: %d us vs %d us empty, ratio %.2f\n", n, om, em, om / em
}'
