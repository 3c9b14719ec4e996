// Does nothing but hand PAUSE to the command interpreter, as knights_tour
// does at its end. What it leaves on standard output and standard error, and
// the surroundings the interpreter gets, are the platform's own hand-over:
// the reference the program's tests compare with.

#include <cstdlib>

int main()
{
    static_cast<void>(std::system("PAUSE")); // NOLINT(cert-env33-c): the same fixed command as the program's
    return 0;
}
