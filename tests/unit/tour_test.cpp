// The search, run in process on boards that each test sets up.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

// The program under test, with its entry point out of the way.
#define main knights_tour_main
#include "main.cpp" // NOLINT(bugprone-suspicious-include): the program is one file
#undef main

namespace {

constexpr int kSide = 6;
constexpr int kSquares = kSide * kSide;
using Squares = std::array<std::int32_t, kSquares>;

// The first tour from the top-left corner when every square tries the
// knight's moves in the program's fixed order.
constexpr Squares kTour = {
    1,  16, 7,  26, 11, 14, //
    34, 25, 12, 15, 6,  27, //
    17, 2,  33, 8,  13, 10, //
    32, 35, 24, 21, 28, 5,  //
    23, 18, 3,  30, 9,  20, //
    36, 31, 22, 19, 4,  29, //
};

struct Square {
    int row;
    int col;
};

int Index(Square square) { return square.row * kSide + square.col; }

bool OnBoard(Square square) { return square.row >= 0 && square.row < kSide && square.col >= 0 && square.col < kSide; }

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
            return {i / kSide, i % kSide};
        }
    }
    ADD_FAILURE() << "no square holds step " << step;
    return {0, 0};
}

// The tour's first `last` steps, every later square cleared.
Squares TourUpTo(std::int32_t last)
{
    Squares squares = kTour;
    std::replace_if(squares.begin(), squares.end(), [last](std::int32_t step) { return step > last; }, 0);
    return squares;
}

bool KnightApart(Square here, Square there)
{
    const int rows = here.row > there.row ? here.row - there.row : there.row - here.row;
    const int cols = here.col > there.col ? here.col - there.col : there.col - here.col;
    return (rows == 1 && cols == 2) || (rows == 2 && cols == 1);
}

// Every step from 1 to 36 once, step 1 in the corner, each step a knight's
// move from the one before.
testing::AssertionResult IsTourFromCorner(const Squares &board)
{
    std::vector<int> seen(kSquares + 1, 0);
    for (const std::int32_t step : board) {
        if (step < 1 || step > kSquares) {
            return testing::AssertionFailure() << "step number " << step << " out of range";
        }
        ++seen.at(static_cast<std::size_t>(step));
    }
    for (int step = 1; step <= kSquares; ++step) {
        if (seen.at(static_cast<std::size_t>(step)) != 1) {
            return testing::AssertionFailure()
                   << "step " << step << " appears " << seen.at(static_cast<std::size_t>(step)) << " times";
        }
    }
    if (board[0] != 1) {
        return testing::AssertionFailure() << "the corner holds step " << board[0];
    }
    for (std::int32_t step = 1; step < kSquares; ++step) {
        if (!KnightApart(Find(board, step), Find(board, step + 1))) {
            return testing::AssertionFailure()
                   << "steps " << step << " and " << step + 1 << " are no knight's move apart";
        }
    }
    return testing::AssertionSuccess();
}

/*** The tour from the corner *************************************************/

// The board left must be a knight's tour, and the first one in move order:
// the table above, which the tour check keeps honest.
TEST(Search, FromTheCornerFindsTheFirstTourInMoveOrder)
{
    Load({});
    Board[0] = 1;

    ASSERT_TRUE(Move(2, 0, 0));
    EXPECT_TRUE(IsTourFromCorner(Snapshot()));
    EXPECT_EQ(Snapshot(), kTour);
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

INSTANTIATE_TEST_SUITE_P(Search, Completion, testing::Values(2, 9, 18, 27, 33, 34, 35),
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

INSTANTIATE_TEST_SUITE_P(Search, NoCompletion,
                         testing::Values(
                             // Both squares the corner reaches are taken: nothing to try at all.
                             DeadEnd{"BoxedInCorner", {{2, 1}, {3, 3}, {1, 2}, {0, 0}}},
                             // A wrong turn near the end, refuted after a few placements.
                             DeadEnd{"WrongTurnAfterStep30", TourThenTurn(30, {2, 2})},
                             // A wrong turn earlier, refuted after a few hundred placements.
                             DeadEnd{"WrongTurnAfterStep22", TourThenTurn(22, {3, 1})}),
                         [](const testing::TestParamInfo<DeadEnd> &instance) {
                             return std::string(instance.param.name);
                         });

/*** Which squares a move reaches ************************************************/

// The knight's moves in the order the search must try them.
constexpr int kOffsets[8][2] = {{2, 1}, {1, 2}, {-1, 2}, {-2, 1}, {-2, -1}, {-1, -2}, {1, -2}, {2, -1}};

std::vector<int> OnBoardTargetsInOrder(Square from)
{
    std::vector<int> targets;
    for (const auto &[row_step, col_step] : kOffsets) {
        const Square target{from.row + row_step, from.col + col_step};
        if (OnBoard(target)) {
            targets.push_back(Index(target));
        }
    }
    return targets;
}

// The squares of Board that differ from `before`.
std::vector<int> ChangedSquares(const Squares &before)
{
    std::vector<int> changed;
    for (int square = 0; square < kSquares; ++square) {
        if (Board[square] != before.at(static_cast<std::size_t>(square))) {
            changed.push_back(square);
        }
    }
    return changed;
}

// Stands the knight on `from` as the 35th square of an otherwise empty board,
// then places the last step again and again, leaving each square it lands on
// taken before the next try. Returns the squares it landed on, in order; fails
// the test if a try writes anything but a single 36 on an empty square, or if
// a failed try changes the board. Only squares the search itself chose are
// ever taken, so a target that wraps round the board's edge is empty too, and
// shows up as a landing.
std::vector<int> LandingsOfTheLastStep(Square from)
{
    Squares board{};
    board.at(static_cast<std::size_t>(Index(from))) = kSquares - 1;

    std::vector<int> landed;
    while (landed.size() <= std::size(kOffsets)) {
        Load(board);
        if (!Move(kSquares, from.row, from.col)) {
            EXPECT_EQ(Snapshot(), board) << "a failed last step changed the board";
            break;
        }
        const std::vector<int> written = ChangedSquares(board);
        if (written.size() != 1 || Board[written.front()] != kSquares) {
            ADD_FAILURE() << "a successful last step must write 36 on one square; it wrote " << written.size()
                          << " squares";
            break;
        }
        landed.push_back(written.front());
        board.at(static_cast<std::size_t>(written.front())) = kSquares; // taken: the next try must go on
    }
    return landed;
}

// From every square of an empty board, the last step must land on each of
// its on-board targets in turn, in move order, and nowhere else.
TEST(Search, TriesOnBoardTargetsInMoveOrderFromEverySquare)
{
    for (int row = 0; row < kSide; ++row) {
        for (int col = 0; col < kSide; ++col) {
            EXPECT_EQ(LandingsOfTheLastStep({row, col}), OnBoardTargetsInOrder({row, col}))
                << "from row " << row << ", column " << col;
        }
    }
}

} // namespace
