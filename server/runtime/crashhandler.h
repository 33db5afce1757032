// The crash handler: on the first fatal signal (SIGSEGV, SIGFPE, SIGILL, SIGBUS, SIGABRT) in
// either thread it logs the error in "errorlog.log", warns and disconnects the online players,
// saves every player, ship, the asteroids and every bound account, and ends the program with
// exit status 1.
#pragma once
#include <csignal>
#include <cstdint>

#include "crashline.h"

// Installs the handler for the five fatal signals (and prepares the calling thread's stack).
void installerrorhandler();

// The handler itself (the signal number is the error code of the log entry).
void errorhandler(int signal);

// The log entry's two lines, "\r\n" + "Error on line N, with an error code of C" + "\r\n",
// written into `out` (at least 96 bytes); gives the length.
int errorentry(char* out, int32_t line, int code);
