// The search exactly as the algorithm is first described, for comparison
// with the program's Move: at every square each move of Jump is tried in
// order, its target's bounds checked on the spot, and Board read only for
// targets on the board. Include it after main.cpp, whose Board, Jump and size
// it uses.
//
// PlainMove<true> also counts the step numbers it writes in plain_writes.
// How many are written depends on the algorithm and the move order alone,
// not on how Move is written, so this count stands for Move's too.

#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

inline std::int64_t plain_writes = 0;

template <bool kCount> bool PlainMove(int step, int row, int col) // NOLINT(misc-no-recursion): depth-first by design
{
    bool done = false;
    for (std::size_t move = 0; move < std::size(Jump) && !done; ++move) {
        const int to_row = row + Jump[move][0];
        const int to_col = col + Jump[move][1];
        if (to_row < 0 || to_row >= size || to_col < 0 || to_col >= size) {
            continue;
        }
        std::int32_t &square = Board[to_row * size + to_col];
        if (square != 0) {
            continue;
        }
        square = step;
        if constexpr (kCount) {
            ++plain_writes;
        }
        if (step >= size * size || PlainMove<kCount>(step + 1, to_row, to_col)) {
            done = true;
        } else {
            square = 0;
        }
    }
    return done;
}
