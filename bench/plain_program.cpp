// knights_tour with the plain search of plain_search.hpp in place of Move:
// the same output, the same hand-over. bench/measure.sh sets the two whole
// programs side by side.

#define main knights_tour_main
#include "main.cpp" // NOLINT(bugprone-suspicious-include): the program is one file
#undef main

#include "bench/plain_search.hpp"

int main() { return run(PlainMove<false>); }
