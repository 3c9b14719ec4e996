// knights_tour: the first knight's tour of a 6 x 6 board from its top-left
// corner, found by plain depth-first search with backtracking.
//
// The program reads nothing. It prints the board with the step number on
// which the knight reaches each square, then hands PAUSE to the command
// interpreter, so that a console window opened just for it stays on screen
// until a key is pressed. The exit status is always 0.

#include <array>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <limits>

/*** Board and moves **********************************************************/

constexpr int size = 6;

// Step number of each square, row by row (row r, column c is r * size + c);
// 0 while the square is not on the knight's path.
std::int32_t Board[size * size];

// The knight's moves as (row offset, column offset), in the order the search
// tries them. This order decides which tour is found first.
constexpr std::int32_t Jump[8][2] = {
    {+2, +1}, {+1, +2}, {-1, +2}, {-2, +1}, {-2, -1}, {-1, -2}, {+1, -2}, {+2, -1},
};

// For each square, the squares its on-board moves reach, in Jump order and
// ended by -1. Worked out once at compile time, so that the search, which
// tries a quarter of a million placements, does no bounds arithmetic.
constexpr std::size_t square_count = std::size_t{size} * size;
using Targets = std::array<std::array<std::int8_t, std::size(Jump) + 1>, square_count>;
static_assert(square_count - 1 <= static_cast<std::size_t>(std::numeric_limits<std::int8_t>::max()),
              "a square index must fit a target entry");

constexpr Targets MakeTargets()
{
    Targets targets{};
    for (std::size_t square = 0; square < square_count; ++square) {
        std::size_t count = 0;
        for (const auto &[row_step, col_step] : Jump) {
            const int row = static_cast<int>(square) / size + row_step;
            const int col = static_cast<int>(square) % size + col_step;
            if (row >= 0 && row < size && col >= 0 && col < size) {
                targets[square][count++] = static_cast<std::int8_t>(row * size + col);
            }
        }
        targets[square][count] = -1;
    }
    return targets;
}

constexpr Targets Reach = MakeTargets();

/*** Search *******************************************************************/

// Extends the path whose last square, numbered step - 1, is (row, col).
// Returns true once all squares are numbered, leaving the tour in Board;
// returns false, with Board exactly as it was, when no tour completes it.
bool Move(int step, int row, int col) // NOLINT(misc-no-recursion): depth-first by design, at most 35 deep
{
    const int from = row * size + col;
    for (const std::int8_t *next = Reach[static_cast<std::size_t>(from)].data(); *next >= 0; ++next) {
        std::int32_t &square = Board[*next];
        if (square != 0) {
            continue;
        }
        square = step;
        // The last square completes the tour: there is nothing to recurse into.
        if (step >= size * size || Move(step + 1, *next / size, *next % size)) {
            return true;
        }
        square = 0;
    }
    return false;
}

/*** Output *******************************************************************/

// Each row starts on a fresh line; printf's field width keeps the columns
// aligned. std::cout stays synchronised with stdio, so the two interleave in
// order.
void print()
{
    for (int row = 0; row < size; ++row) {
        std::cout << "\n";
        for (int col = 0; col < size; ++col) {
            std::printf("%4i", Board[row * size + col]);
        }
    }
    std::cout << "\n";
}

/*** Failed writes ************************************************************/

// On POSIX systems a write to a pipe whose reader has gone raises SIGPIPE, and
// a write past the file-size limit raises SIGXFSZ; by default either ends the
// program with a status other than 0. Ignored, each is one more failed write.
#if defined(SIGPIPE) && defined(SIGXFSZ)

constexpr std::array write_signals{SIGPIPE, SIGXFSZ};

// What each of write_signals was set to when the program started.
std::array<void (*)(int), write_signals.size()> saved_handlers{};

// Saves the dispositions it replaces, so that restore_write_signals can put
// them back.
void ignore_write_signals()
{
    for (std::size_t i = 0; i < write_signals.size(); ++i) {
        saved_handlers[i] = std::signal(write_signals[i], SIG_IGN);
    }
}

// Puts back what ignore_write_signals changed, so that the command
// interpreter, and whatever it runs, starts as the program itself did.
void restore_write_signals()
{
    for (std::size_t i = 0; i < write_signals.size(); ++i) {
        if (saved_handlers[i] != SIG_ERR) {
            static_cast<void>(std::signal(write_signals[i], saved_handlers[i]));
        }
    }
}

#else

// Windows raises no signal for a failed write: there is nothing to change.
void ignore_write_signals() {}
void restore_write_signals() {}

#endif

/*** Pause ********************************************************************/

// Keeps a console window opened just for the program on screen until a key is
// pressed, through the PAUSE command of Windows' command interpreter. A POSIX
// shell has no such command unless one is on PATH: it says so on standard
// error, and the program goes on to its end. The program writes nothing
// after it.
void pause_console()
{
    // The board must be on screen before the interpreter takes the console.
    std::cout.flush();
    static_cast<void>(std::fflush(stdout));
    restore_write_signals();
    // A fixed command for the interpreter; whether it ran changes nothing.
    static_cast<void>(std::system("PAUSE")); // NOLINT(cert-env33-c): running it is the job
    // Some C libraries (Apple's) keep the bytes of a failed write and write
    // them again when the program exits: that write must fail quietly too.
    ignore_write_signals();
}

/*** Entry ********************************************************************/

// The whole run with the given search: Move here, another in the benchmark's
// plain program, which must print the same.
int run(bool (*search)(int step, int row, int col))
{
    ignore_write_signals();

    Board[0] = 1;
    if (search(2, 0, 0)) {
        print();
    } else {
        std::cout << "Nie ma rozwiazania\n";
    }
    pause_console();
    return 0;
}

int main() { return run(Move); }
