// The hook for failures the program does not handle itself (an invalid memory access, an
// arithmetic fault, an abort, an uncaught exception): the handler is called once with the
// failing source line (-1 when it is not known) and is expected to end the program; when it
// returns, the program ends with exit code 1.
#pragma once

using crashhandler = void (*)(int line);

void installcrashhook(crashhandler handler);

// Where the thread is: each step of the frame and of the game's turn marks its source line
// before it runs, and a failure reports the last mark (-1 while nothing has been marked).
void markclientline(int line);
int clientlinehere();
#define CLIENTSTEP() markclientline(__LINE__)
