// A program that does nothing of its own but use the standard streams and the
// command interpreter as knights_tour does: std::cout and printf on standard
// output, then PAUSE. Whatever it allocates, or whatever instructions it runs,
// is the runtime's share, the baseline that knights_tour is measured against.

#include <cstdio>
#include <cstdlib>
#include <iostream>

int main()
{
    std::cout << "\n";
    std::printf("%4i", 0);
    std::cout << "\n";
    std::cout.flush();
    static_cast<void>(std::fflush(stdout));
    static_cast<void>(std::system("PAUSE")); // NOLINT(cert-env33-c): the same fixed command as the program's
    return 0;
}
