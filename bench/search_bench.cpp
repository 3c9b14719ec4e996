// Times the whole search from the top-left corner, as the program runs it
// (SearchFromCorner), and the plain search of plain_search.hpp beside it
// (PlainSearchFromCorner), both on the program's Board.
//
// Counters: `writes`, the step numbers the search writes on the way (nearly
// all of them taken back), and `per_write`, the time each one costs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

// The program under measurement, with its entry point out of the way.
#define main knights_tour_main
#include "main.cpp" // NOLINT(bugprone-suspicious-include): the program is one file
#undef main

#include "bench/plain_search.hpp"

namespace {

void ClearBoard()
{
    std::fill(std::begin(Board), std::end(Board), 0);
    Board[0] = 1;
}

// The tour that each search leaves, and how many step numbers the plain one
// writes on the way.
struct Reference {
    bool agree;
    std::int64_t writes;
};

Reference CheckSearches()
{
    ClearBoard();
    plain_writes = 0;
    const bool plain_found = PlainMove<true>(2, 0, 0);
    std::array<std::int32_t, std::size(Board)> plain_tour{};
    std::copy(std::begin(Board), std::end(Board), plain_tour.begin());

    ClearBoard();
    const bool found = Move(2, 0, 0);
    return {plain_found && found && std::equal(std::begin(Board), std::end(Board), plain_tour.begin()), plain_writes};
}

// Times one search from a freshly marked corner per iteration.
template <typename Search> void TimeSearch(benchmark::State &state, Search search)
{
    const Reference reference = CheckSearches();
    if (!reference.agree) {
        state.SkipWithError("Move and the plain search disagree on the tour");
        return;
    }
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores,readability-identifier-length): the benchmark loop idiom
    for (auto _ : state) {
        ClearBoard();
        benchmark::DoNotOptimize(search());
        benchmark::ClobberMemory();
    }
    const auto writes = static_cast<double>(reference.writes);
    state.counters["writes"] = writes;
    state.counters["per_write"] =
        benchmark::Counter(writes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void SearchFromCorner(benchmark::State &state)
{
    TimeSearch(state, [] { return Move(2, 0, 0); });
}

void PlainSearchFromCorner(benchmark::State &state)
{
    TimeSearch(state, [] { return PlainMove<false>(2, 0, 0); });
}

} // namespace

BENCHMARK(SearchFromCorner)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainSearchFromCorner)->Unit(benchmark::kMicrosecond);
