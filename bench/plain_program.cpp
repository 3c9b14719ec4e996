// knights_tour with the plain search of plain_search.hpp in place of Move:
// the same output, the same hand-over. bench/measure.sh sets the two whole
// programs side by side.

#define main knights_tour_main
#include "main.cpp" // NOLINT(bugprone-suspicious-include): the program is one file
#undef main

#include "bench/plain_search.hpp"

#include <iostream>

int main()
{
    ignore_write_signals();
    Board[0] = 1;
    if (PlainMove<false>(2, 0, 0)) {
        print();
    } else {
        std::cout << "Nie ma rozwiazania\n";
    }
    pause_console();
    return 0;
}
