// Times the whole search from the top-left corner, as the program runs it.
//
// Counters: `writes`, the step numbers the search writes on the way (nearly
// all of them taken back), and `per_write`, the time each one costs.
// PlainSearchFromCorner runs, for comparison, the search as first written,
// which checks the bounds of every move as it goes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

// The program under measurement, with its entry point out of the way.
#define main knights_tour_main
#include "main.cpp" // NOLINT(bugprone-suspicious-include): the program is one file
#undef main

namespace {

// The search exactly as first described: every move of Jump tried in order,
// its bounds checked on the spot, every write counted. How many step numbers
// are written depends on the algorithm and the move order alone, not on how
// tightly Move is written, so this plain version counts them for it; and it
// must find the same tour.
struct Counted {
    std::int32_t board[size * size];
    std::int64_t writes;
};

bool CountedMove(Counted &run, int step, int row, int col) // NOLINT(misc-no-recursion)
{
    for (const auto &[row_step, col_step] : Jump) {
        const int to_row = row + row_step;
        const int to_col = col + col_step;
        if (to_row < 0 || to_row >= size || to_col < 0 || to_col >= size) {
            continue;
        }
        std::int32_t &square = run.board[to_row * size + to_col];
        if (square != 0) {
            continue;
        }
        square = step;
        ++run.writes;
        if (step >= size * size || CountedMove(run, step + 1, to_row, to_col)) {
            return true;
        }
        square = 0;
    }
    return false;
}

// Runs the counting search afresh from the corner.
bool CountedSearchFromCorner(Counted &run)
{
    run = Counted{};
    run.board[0] = 1;
    return CountedMove(run, 2, 0, 0);
}

void ClearBoard()
{
    std::fill(std::begin(Board), std::end(Board), 0);
    Board[0] = 1;
}

void ReportWrites(benchmark::State &state, std::int64_t count)
{
    const auto writes = static_cast<double>(count);
    state.counters["writes"] = writes;
    state.counters["per_write"] =
        benchmark::Counter(writes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void SearchFromCorner(benchmark::State &state)
{
    Counted counted{};
    const bool counted_found = CountedSearchFromCorner(counted);

    ClearBoard();
    if (!counted_found || !Move(2, 0, 0) ||
        !std::equal(std::begin(Board), std::end(Board), std::begin(counted.board))) {
        state.SkipWithError("Move and the counting search disagree on the tour");
        return;
    }

    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores,readability-identifier-length): the benchmark loop idiom
    for (auto _ : state) {
        ClearBoard();
        benchmark::DoNotOptimize(Move(2, 0, 0));
        benchmark::ClobberMemory();
    }
    ReportWrites(state, counted.writes);
}

void PlainSearchFromCorner(benchmark::State &state)
{
    Counted counted{};
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores,readability-identifier-length): the benchmark loop idiom
    for (auto _ : state) {
        benchmark::DoNotOptimize(CountedSearchFromCorner(counted));
        benchmark::ClobberMemory();
    }
    ReportWrites(state, counted.writes);
}

} // namespace

BENCHMARK(SearchFromCorner)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainSearchFromCorner)->Unit(benchmark::kMicrosecond);
