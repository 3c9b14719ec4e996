// The stand-in for PAUSE: a prompt, and one key read from standard input.
//
// On a terminal the wait needs non-canonical mode without echo, so that one
// key is enough and does not show. That mode must never outlive the wait:
// the settings found on entry are put back on every way out, including the
// signals that end or stop the process while it waits.

#include "press_any_key.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iterator>

#include <termios.h>
#include <unistd.h>

namespace {

/*** Terminal state ***********************************************************/

// Written before any handler below is installed and only read afterwards, so
// the handlers can use them safely.
termios found_mode;
termios wait_mode;

// The signals that end the process, for which the terminal is restored before
// it dies, and SIGTSTP, which stops it: restored, then set up again on resume.
constexpr int handled_signals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGTSTP};

struct sigaction previous_actions[std::size(handled_signals)];

/*** Signal handlers **********************************************************/

// Only async-signal-safe calls in here: tcsetattr, sigaction, raise, sigprocmask.

extern "C" void end_on_signal(int signal_number)
{
    static_cast<void>(tcsetattr(STDIN_FILENO, TCSAFLUSH, &found_mode));
    // Die of the same signal, so the parent sees what happened.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    static_cast<void>(sigaction(signal_number, &fallback, nullptr));
    static_cast<void>(raise(signal_number));
}

extern "C" void stop_on_signal(int signal_number)
{
    const int saved_errno = errno;
    static_cast<void>(tcsetattr(STDIN_FILENO, TCSAFLUSH, &found_mode));

    // Stop for real: the default action, let through while the handler runs.
    struct sigaction ours {};
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    static_cast<void>(sigaction(signal_number, &fallback, &ours));
    static_cast<void>(raise(signal_number));
    sigset_t stop_only;
    sigemptyset(&stop_only);
    sigaddset(&stop_only, signal_number);
    static_cast<void>(sigprocmask(SIG_UNBLOCK, &stop_only, nullptr));

    // Continued: still waiting for the key.
    static_cast<void>(sigprocmask(SIG_BLOCK, &stop_only, nullptr));
    static_cast<void>(sigaction(signal_number, &ours, nullptr));
    static_cast<void>(tcsetattr(STDIN_FILENO, TCSAFLUSH, &wait_mode));
    errno = saved_errno;
}

/*** Waiting ******************************************************************/

// A signal that was ignored when the program started stays ignored.
void install_handlers()
{
    for (std::size_t index = 0; index < std::size(handled_signals); ++index) {
        const int signal_number = handled_signals[index];
        struct sigaction action {};
        action.sa_handler = signal_number == SIGTSTP ? stop_on_signal : end_on_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        previous_actions[index] = {};
        static_cast<void>(sigaction(signal_number, nullptr, &previous_actions[index]));
        if (previous_actions[index].sa_handler != SIG_IGN) {
            static_cast<void>(sigaction(signal_number, &action, nullptr));
        }
    }
}

void remove_handlers()
{
    for (std::size_t index = 0; index < std::size(handled_signals); ++index) {
        static_cast<void>(sigaction(handled_signals[index], &previous_actions[index], nullptr));
    }
}

// Returns once one byte has been read, or at end of input or on an error.
void read_one_byte()
{
    unsigned char key = 0;
    while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
    }
}

// Switches the terminal to one unechoed key at a time. Flushing drops keys
// typed before the prompt appears: the wait is for a key pressed once the
// board is on screen.
void enter_wait_mode()
{
    wait_mode = found_mode;
    wait_mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    wait_mode.c_cc[VMIN] = 1;
    wait_mode.c_cc[VTIME] = 0;

    install_handlers();
    static_cast<void>(tcsetattr(STDIN_FILENO, TCSAFLUSH, &wait_mode));
}

// Flushing again drops the rest of a key that sends several bytes, so that
// none of it lands in the shell.
void leave_wait_mode()
{
    static_cast<void>(tcsetattr(STDIN_FILENO, TCSAFLUSH, &found_mode));
    remove_handlers();
}

} // namespace

/*** Entry point **************************************************************/

void press_any_key()
{
    // The terminal is set up before the prompt shows, so that no key pressed
    // after it can be lost.
    const bool on_terminal = isatty(STDIN_FILENO) != 0 && tcgetattr(STDIN_FILENO, &found_mode) == 0;
    if (on_terminal) {
        enter_wait_mode();
    }

    static_cast<void>(std::fputs("Press any key to continue . . . ", stdout));
    static_cast<void>(std::fflush(stdout));
    read_one_byte();

    if (on_terminal) {
        leave_wait_mode();
    }

    // Whatever comes next on screen starts on a line of its own.
    static_cast<void>(std::fputs("\n", stdout));
    static_cast<void>(std::fflush(stdout));
}
