// Preloaded into a program (LD_PRELOAD), writes one more byte to standard
// output as the process exits, after everything of the program's own: the
// model of a C library that keeps the bytes of a failed write and writes them
// again from exit()'s cleanup, as Apple's does. Where standard output is a
// broken pipe, or a file past its size limit, that write fails; it must not
// end the program with a signal.
//
// It takes itself out of the environment as it loads, so that only the
// program itself is affected, not the command interpreter it starts.

#include <stdlib.h> // unsetenv, which POSIX declares there and C++'s <cstdlib> need not
#include <unistd.h>

namespace {

__attribute__((constructor)) void ForgetThePreload() { static_cast<void>(unsetenv("LD_PRELOAD")); }

__attribute__((destructor)) void WriteAtExit() { static_cast<void>(write(STDOUT_FILENO, "x", 1)); }

} // namespace
