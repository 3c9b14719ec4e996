// The program with both squares that the knight can reach from the top-left
// corner already taken, so that its search cannot find a tour.

#define main knights_tour_main
#include "main.cpp" // NOLINT(bugprone-suspicious-include): the program is one file
#undef main

int main()
{
    Board[1 * size + 2] = -1;
    Board[2 * size + 1] = -1;
    return knights_tour_main();
}
