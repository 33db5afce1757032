// Where each thread is, for the crash handler's "Error on line N" entry, and whether the
// server is going down after a fatal error. Every layer marks its steps here; the handler
// itself belongs to the running server.
#pragma once
#include <cstdint>

// The location the running thread is in: each step of the supervisor and each link of the
// command chain sets it before it runs.
void setcrashline(int32_t line);
int32_t crashlinehere();
#define CHECKPOINT() setcrashline(__LINE__)

// Lets another thread know that the server is going down: no further command or pass runs.
bool crashing();
// Marks the server as going down; true when it already was (a second fatal error).
bool startcrashing();

// Gives the calling thread an alternate signal stack, so that the handler also runs when the
// thread has overflowed its own stack. Each server thread calls it once.
void prepareerrorstack();
