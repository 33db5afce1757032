// The fatal-error handler: every failure the program does not handle itself (an invalid
// memory access, an abort, an uncaught exception) ends here. It writes "Error on line <n>"
// into "errorlog.log" in the work folder (the whole file: nothing of an older text is left),
// tells the server "disconnectacc" when a connection is open, shows the error message box and
// ends the program. The box is shown by a child process that is given a bounded time: a fault
// inside the window system may have left it unusable, and the program must end all the same.
#pragma once
#include <string>

#include "clientstate.h"

// Installs clienterror as the handler of fatal errors for this client.
void installclienterror(clientstate& c);
// The handler; `line` is the failing source line, -1 when it is not known.
void clienterror(int line);

// How long the error box may stay before the program ends anyway (ms; 30 s unless set).
void setcrashboxwait(int ms);

// Writes the error log whole. Safe inside a signal handler. False when it cannot be written.
bool writeerrorlog(const char* path, int line);

extern const char* const clienterrortext;
