// A stand-in for the PAUSE command of the Windows command interpreter, for
// systems whose shell has none.
#ifndef KNIGHTS_TOUR_PRESS_ANY_KEY_H
#define KNIGHTS_TOUR_PRESS_ANY_KEY_H

// Flushes standard output, prints "Press any key to continue . . . " and
// waits for one key. On a terminal a single key press ends the wait, without
// Enter and without echo, and the terminal's settings are restored whatever
// ends the wait. Otherwise at most one byte is read, and end of input, a
// closed standard input or an error ends the wait at once.
void press_any_key();

#endif
