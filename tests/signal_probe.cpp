// Shows the signal dispositions that a program hands on to the commands it
// runs, and what std::system returns (POSIX systems only).
//
//   signal_probe report
//       prints one line per signal: "<name> default", "<name> ignored" or
//       "<name> handled", with " blocked" added where it is blocked; the
//       name is SIGPIPE and the like, or "signal <number>" for a signal
//       without a POSIX name (Linux's real-time signals);
//   signal_probe <default|ignored> <program> [<argument>...]
//       runs the program with SIGPIPE and SIGXFSZ at their default, or
//       ignored, and both unblocked, whatever this process was given;
//   signal_probe system
//       hands PAUSE to the command interpreter as the program does, and
//       prints what std::system returned: "exited <status>", "killed by
//       <signal name>", or "no shell".

// <sys/wait.h> comes first: glibc's <stdlib.h> defines WIFSIGNALED and the
// like itself unless <sys/wait.h> already has.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

namespace {

#ifdef NSIG
constexpr int kSignalLimit = NSIG;
#else
constexpr int kSignalLimit = 65;
#endif

// POSIX declares sigset_t in <signal.h>; clang-tidy would name a header
// internal to glibc.
using SignalSet = sigset_t; // NOLINT(misc-include-cleaner)

// The signals that POSIX names, and SIGWINCH, which Linux and macOS have too.
struct NamedSignal {
    int number;
    // cppcheck-suppress unusedStructMember ; SignalName reads it through find_if
    const char *name;
};
constexpr NamedSignal kNamedSignals[] = {
    {SIGABRT, "SIGABRT"},   {SIGALRM, "SIGALRM"}, {SIGBUS, "SIGBUS"},   {SIGCHLD, "SIGCHLD"}, {SIGCONT, "SIGCONT"},
    {SIGFPE, "SIGFPE"},     {SIGHUP, "SIGHUP"},   {SIGILL, "SIGILL"},   {SIGINT, "SIGINT"},   {SIGKILL, "SIGKILL"},
    {SIGPIPE, "SIGPIPE"},   {SIGPROF, "SIGPROF"}, {SIGQUIT, "SIGQUIT"}, {SIGSEGV, "SIGSEGV"}, {SIGSTOP, "SIGSTOP"},
    {SIGSYS, "SIGSYS"},     {SIGTERM, "SIGTERM"}, {SIGTRAP, "SIGTRAP"}, {SIGTSTP, "SIGTSTP"}, {SIGTTIN, "SIGTTIN"},
    {SIGTTOU, "SIGTTOU"},   {SIGURG, "SIGURG"},   {SIGUSR1, "SIGUSR1"}, {SIGUSR2, "SIGUSR2"}, {SIGVTALRM, "SIGVTALRM"},
    {SIGWINCH, "SIGWINCH"}, {SIGXCPU, "SIGXCPU"}, {SIGXFSZ, "SIGXFSZ"},
};

std::string SignalName(int signal)
{
    const auto *const found = std::find_if(std::begin(kNamedSignals), std::end(kNamedSignals),
                                           [signal](const NamedSignal &named) { return named.number == signal; });
    return found != std::end(kNamedSignals) ? std::string(found->name) : "signal " + std::to_string(signal);
}

// The status of a command that could not be started, as a shell gives it.
constexpr int kCannotRun = 127;

// The signals that a failed write raises.
constexpr int kWriteSignals[] = {SIGPIPE, SIGXFSZ};

int Report()
{
    SignalSet blocked;
    sigemptyset(&blocked);
    sigprocmask(SIG_BLOCK, nullptr, &blocked);
    for (int signal = 1; signal < kSignalLimit; ++signal) {
        struct sigaction action = {};
        // Numbers that are no signal here, or that the C library keeps for
        // itself, have nothing to report.
        if (sigaction(signal, nullptr, &action) != 0) {
            continue;
        }
        const char *disposition = "handled";
        if (action.sa_handler == SIG_DFL) {
            disposition = "default";
        } else if (action.sa_handler == SIG_IGN) {
            disposition = "ignored";
        }
        std::printf("%s %s%s\n", SignalName(signal).c_str(), disposition,
                    sigismember(&blocked, signal) == 1 ? " blocked" : "");
    }
    return 0;
}

int ReportSystem()
{
    const int status = std::system("PAUSE"); // NOLINT(cert-env33-c): the same fixed command as the program's
    if (status == -1) {
        std::puts("no shell");
    } else if (WIFSIGNALED(status)) {
        std::printf("killed by %s\n", SignalName(WTERMSIG(status)).c_str());
    } else {
        std::printf("exited %d\n", WEXITSTATUS(status));
    }
    return 0;
}

int Launch(const char *mode, char **command)
{
    void (*handler)(int) = SIG_DFL;
    if (std::strcmp(mode, "ignored") == 0) {
        handler = SIG_IGN;
    } else if (std::strcmp(mode, "default") != 0) {
        static_cast<void>(std::fprintf(stderr, "signal_probe: '%s' is neither default nor ignored\n", mode));
        return 2;
    }
    SignalSet unblock;
    sigemptyset(&unblock);
    for (const int signal : kWriteSignals) {
        static_cast<void>(std::signal(signal, handler));
        sigaddset(&unblock, signal);
    }
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    execvp(command[0], command);
    std::perror("signal_probe: exec");
    return kCannotRun;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "report") == 0) {
        return Report();
    }
    if (argc == 2 && std::strcmp(argv[1], "system") == 0) {
        return ReportSystem();
    }
    if (argc >= 3) {
        return Launch(argv[1], argv + 2);
    }
    static_cast<void>(std::fputs(
        "usage: signal_probe report | signal_probe system | signal_probe <default|ignored> <program> [<argument>...]\n",
        stderr));
    return 2;
}
