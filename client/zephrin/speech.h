// Every spoken text of the client goes through speak: it waits 1 ms, then hands the text to
// the screen reader queued after what it is saying (never interrupting).
#pragma once
#include <string_view>

#include "clientstate.h"

void speak(clientstate& c, std::string_view text);

// The screen-reader bridge: loaded once at start-up; output with or without interrupting.
void screenreaderload(clientstate& c);
bool screenreaderoutput(clientstate& c, std::string_view text, bool interrupt);
