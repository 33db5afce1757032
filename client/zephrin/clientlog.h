// The client's log, "soundlog.log" in the folder the client was started from: the speech
// engine and sound device chosen at start, why there is no sound device, and every download
// that failed (its address and why). Written fresh at every start.
#pragma once
#include <string>

#include "clientstate.h"

// Appends one line; nothing when the client has no log (tests).
void logline(const clientstate& c, const std::string& line);

// The start lines of the platform (startlines.h): said once on the terminal and logged.
void reportstart(clientstate& c);
