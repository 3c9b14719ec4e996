#!/usr/bin/env bash
# usage: bench/measure.sh [build directory, default build/dev] [runs, default 31] [other knights_tour]
# Sets the program side by side with the same program on the plain search
# (bench/plain_program.cpp) and with a program that only uses the same
# standard streams and PAUSE (tests/fixtures/baseline_program.cpp), in one build:
#
#   - instructions, from valgrind's callgrind, which repeat exactly from run
#     to run: each whole program's count, and per written step number the
#     count less the baseline program's, divided by the step numbers written;
#   - whole-process wall time, the median of runs taken in turn, as ratios:
#     noisy on a shared machine, and moved by code layout from one build to
#     the next, so compare several builds before reading anything into it.
#
# An other knights_tour, such as the static one of the package-linux preset,
# is set beside this build's in the same way.
#
# Needs bash 5 (EPOCHREALTIME), valgrind, awk, sed and sort, and a build with
# the benchmark (Release, as the dev preset makes it).
set -euo pipefail

build=${1:-build/dev}
runs=${2:-31}
other=${3:-}
program=$build/knights_tour
plain=$build/bench/plain_program
empty=$build/tests/baseline_program
bench=$build/bench/search_bench

for file in "$program" "$plain" "$empty" "$bench" ${other:+"$other"}; do
    [[ -x $file ]] || { echo "measure: $file is missing; build $build first" >&2; exit 1; }
done
grep -q 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt" ||
    echo "measure: warning: $build is not a Release build" >&2

writes=$("$bench" --benchmark_filter=PlainSearchFromCorner --benchmark_min_time=0.01 --benchmark_format=json |
    sed -n 's/.*"writes": *\([0-9.e+]*\).*/\1/p' | head -1)
writes=$(printf '%.0f' "$writes")

# Instructions of one whole run, input empty, output and PAUSE's word dropped.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" < /dev/null 2>&1 > /dev/null |
        sed -n 's/.*Collected : *\([0-9]*\).*/\1/p'
}
ours=$(instructions "$program")
plain_count=$(instructions "$plain")
baseline=$(instructions "$empty")
other_count=0
[[ -z $other ]] || other_count=$(instructions "$other")

# Microseconds for one run, input empty, output and PAUSE's word dropped.
wall() {
    local start=$EPOCHREALTIME
    "$1" < /dev/null > /dev/null 2>&1
    local end=$EPOCHREALTIME
    echo $((${end/./} - ${start/./}))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ours_times=()
plain_times=()
empty_times=()
other_times=()
for ((i = 0; i < runs; ++i)); do
    ours_times+=("$(wall "$program")")
    plain_times+=("$(wall "$plain")")
    empty_times+=("$(wall "$empty")")
    [[ -z $other ]] || other_times+=("$(wall "$other")")
done
ours_median=$(printf '%s\n' "${ours_times[@]}" | median)
plain_median=$(printf '%s\n' "${plain_times[@]}" | median)
empty_median=$(printf '%s\n' "${empty_times[@]}" | median)
other_median=0
[[ -z $other ]] || other_median=$(printf '%s\n' "${other_times[@]}" | median)

awk -v w="$writes" -v o="$ours" -v p="$plain_count" -v b="$baseline" -v x="$other_count" \
    -v om="$ours_median" -v pm="$plain_median" -v em="$empty_median" -v xm="$other_median" -v n="$runs" 'BEGIN {
    printf "step numbers written:             %d\n", w
    printf "instructions, knights_tour:       %d (%.1f per write)\n", o, (o - b) / w
    printf "instructions, plain program:      %d (%.1f per write)\n", p, (p - b) / w
    printf "instructions, empty program:      %d\n", b
    printf "instructions, knights_tour/plain: %.2f whole, %.2f search\n", o / p, (o - b) / (p - b)
    printf "wall time, median of %d runs:     %d us knights_tour, %d us plain, %d us empty\n", n, om, pm, em
    printf "wall time, knights_tour/plain:    %.2f\n", om / pm
    printf "wall time, knights_tour/empty:    %.2f\n", om / em
    if (x > 0) {
        printf "other knights_tour:               %d instructions, %d us\n", x, xm
        printf "other/this knights_tour:          %.2f instructions, %.2f wall time\n", x / o, xm / om
    }
}'
