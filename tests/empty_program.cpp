// A program that does nothing of its own but use the standard streams as
// knights_tour does: std::cout and printf on standard output, then the wait
// for a key. Whatever it allocates, or whatever instructions it runs, is the
// runtime's share, the baseline that knights_tour is measured against.

#include <cstdio>
#include <iostream>

#ifndef _WIN32
#include "press_any_key.h"
#endif

int main()
{
    std::cout << "\n";
    std::printf("%4i", 0);
    std::cout << "\n";
    std::cout.flush();
    static_cast<void>(std::fflush(stdout));
#ifndef _WIN32
    press_any_key();
#endif
    return 0;
}
