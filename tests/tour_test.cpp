// The search, run in process on boards that each test sets up.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <cstdint>
#include <string>
#include <vector>

// The program under test, with its entry point out of the way.
#define main knights_tour_main
#include "main.cpp" // NOLINT(bugprone-suspicious-include): the program is one file
#undef main

namespace {

constexpr int kSquares = 36;
using Squares = std::array<std::int32_t, kSquares>;

// The first tour from the top-left corner when every square tries the
// knight's moves in the program's fixed order.
constexpr Squares kTour = {
    1,  16, 7,  26, 11, 14,  //
    34, 25, 12, 15, 6,  27,  //
    17, 2,  33, 8,  13, 10,  //
    32, 35, 24, 21, 28, 5,   //
    23, 18, 3,  30, 9,  20,  //
    36, 31, 22, 19, 4,  29,  //
};

struct Square {
    int row;
    int col;
};

int Index(Square square) { return square.row * 6 + square.col; }

Squares Snapshot()
{
    Squares squares{};
    for (int i = 0; i < kSquares; ++i) {
        squares.at(static_cast<std::size_t>(i)) = Board[i];
    }
    return squares;
}

void Load(const Squares &squares)
{
    for (int i = 0; i < kSquares; ++i) {
        Board[i] = squares.at(static_cast<std::size_t>(i));
    }
}

Square Find(const Squares &squares, std::int32_t step)
{
    for (int i = 0; i < kSquares; ++i) {
        if (squares.at(static_cast<std::size_t>(i)) == step) {
            return {i / 6, i % 6};
        }
    }
    ADD_FAILURE() << "no square holds step " << step;
    return {0, 0};
}

// The tour's first `last` steps, every later square cleared.
Squares TourUpTo(std::int32_t last)
{
    Squares squares = kTour;
    for (auto &step : squares) {
        if (step > last) {
            step = 0;
        }
    }
    return squares;
}

bool KnightApart(Square a, Square b)
{
    const int rows = a.row > b.row ? a.row - b.row : b.row - a.row;
    const int cols = a.col > b.col ? a.col - b.col : b.col - a.col;
    return (rows == 1 && cols == 2) || (rows == 2 && cols == 1);
}

/*** The tour from the corner *************************************************/

TEST(Search, FromTheCornerFindsTheFirstTourInMoveOrder)
{
    Load({});
    Board[0] = 1;

    ASSERT_TRUE(Move(2, 0, 0));
    EXPECT_EQ(Snapshot(), kTour);
}

// Checked on what the search left, not on the table above: every step from
// 1 to 36 once, each a knight's move from the one before.
TEST(Search, FromTheCornerLeavesAKnightsTourOfTheWholeBoard)
{
    Load({});
    Board[0] = 1;
    ASSERT_TRUE(Move(2, 0, 0));
    const Squares board = Snapshot();

    std::vector<int> seen(kSquares + 1, 0);
    for (const std::int32_t step : board) {
        ASSERT_GE(step, 1);
        ASSERT_LE(step, kSquares);
        ++seen.at(static_cast<std::size_t>(step));
    }
    for (int step = 1; step <= kSquares; ++step) {
        EXPECT_EQ(seen.at(static_cast<std::size_t>(step)), 1) << "step " << step;
    }
    EXPECT_EQ(board[0], 1);
    for (std::int32_t step = 1; step < kSquares; ++step) {
        EXPECT_TRUE(KnightApart(Find(board, step), Find(board, step + 1))) << "steps " << step << " and " << step + 1;
    }
}

/*** Completing a partial tour ************************************************/

class Completion : public testing::TestWithParam<std::int32_t> {};

// With the tour's tail cleared, the search must find that same tail again;
// from step 35 it only has the last square to fill, without recursing.
TEST_P(Completion, RestoresTheClearedTail)
{
    const std::int32_t last = GetParam();
    Load(TourUpTo(last));
    const Square here = Find(kTour, last);

    ASSERT_TRUE(Move(last + 1, here.row, here.col));
    EXPECT_EQ(Snapshot(), kTour);
}

INSTANTIATE_TEST_SUITE_P(Search, Completion, testing::Values(1, 2, 9, 18, 27, 33, 34, 35),
                         [](const testing::TestParamInfo<std::int32_t> &instance) {
                             return "AfterStep" + std::to_string(instance.param);
                         });

/*** Positions without a completion ********************************************/

struct DeadEnd {
    const char *name;
    // Steps 1, 2, ... in order. (Read through GetParam(), which cppcheck misses.)
    // cppcheck-suppress unusedStructMember
    std::vector<Square> path;
};

// Names the position in gtest's messages.
void PrintTo(const DeadEnd &dead_end, std::ostream *out) { *out << dead_end.name; }

class NoCompletion : public testing::TestWithParam<DeadEnd> {};

// A failed search must take back everything it wrote.
TEST_P(NoCompletion, ReturnsFalseAndLeavesTheBoardAsItWas)
{
    const std::vector<Square> &path = GetParam().path;
    Squares before{};
    for (std::size_t i = 0; i < path.size(); ++i) {
        before.at(static_cast<std::size_t>(Index(path[i]))) = static_cast<std::int32_t>(i + 1);
    }
    Load(before);
    const Square here = path.back();

    EXPECT_FALSE(Move(static_cast<int>(path.size()) + 1, here.row, here.col));
    EXPECT_EQ(Snapshot(), before);
}

// The tour's first `last` squares, then one other square reached from there.
std::vector<Square> TourThenTurn(std::int32_t last, Square turn)
{
    std::vector<Square> path;
    for (std::int32_t step = 1; step <= last; ++step) {
        path.push_back(Find(kTour, step));
    }
    path.push_back(turn);
    return path;
}

INSTANTIATE_TEST_SUITE_P(
    Search, NoCompletion,
    testing::Values(
        // Both squares the corner reaches are taken: nothing to try at all.
        DeadEnd{"BoxedInCorner", {{2, 1}, {3, 3}, {1, 2}, {0, 0}}},
        // A wrong turn near the end, refuted after a few placements.
        DeadEnd{"WrongTurnAfterStep30", TourThenTurn(30, {2, 2})},
        // A wrong turn earlier, refuted after a few hundred placements.
        DeadEnd{"WrongTurnAfterStep22", TourThenTurn(22, {3, 1})}),
    [](const testing::TestParamInfo<DeadEnd> &instance) { return std::string(instance.param.name); });

/*** Which squares a move reaches ************************************************/

// The knight's moves in the order the search must try them.
constexpr int kOffsets[8][2] = {{2, 1}, {1, 2}, {-1, 2}, {-2, 1}, {-2, -1}, {-1, -2}, {1, -2}, {2, -1}};

// From every square, with only that square's on-board targets free, the last
// step must land on each target in turn, in move order, and nowhere else.
TEST(Search, TriesOnBoardTargetsInMoveOrderFromEverySquare)
{
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 6; ++col) {
            std::vector<int> expected;
            for (const auto &[row_step, col_step] : kOffsets) {
                const Square target{row + row_step, col + col_step};
                if (target.row >= 0 && target.row < 6 && target.col >= 0 && target.col < 6) {
                    expected.push_back(Index(target));
                }
            }

            Squares board{};
            board.fill(1);
            for (const int target : expected) {
                board.at(static_cast<std::size_t>(target)) = 0;
            }

            std::vector<int> landed;
            for (std::size_t tries = 0; tries <= expected.size(); ++tries) {
                Load(board);
                if (!Move(36, row, col)) {
                    EXPECT_EQ(Snapshot(), board) << "a failed last step changed the board";
                    break;
                }
                int written = -1;
                for (int i = 0; i < kSquares; ++i) {
                    if (Board[i] != board.at(static_cast<std::size_t>(i))) {
                        EXPECT_EQ(written, -1) << "more than one square written";
                        EXPECT_EQ(Board[i], 36);
                        written = i;
                    }
                }
                ASSERT_NE(written, -1) << "a successful last step wrote nothing";
                landed.push_back(written);
                board.at(static_cast<std::size_t>(written)) = 1; // taken: the next try must go on
            }
            EXPECT_EQ(landed, expected) << "from row " << row << ", column " << col;
        }
    }
}

} // namespace
