// Prints each of its arguments on a line of its own, between brackets: run
// the way a test runs the program, it shows which arguments the program got.

#include <cstdio>

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        std::printf("[%s]\n", argv[i]);
    }
    return 0;
}
