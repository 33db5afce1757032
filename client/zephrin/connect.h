// The connect procedure: the server address and port prompts, then "connecting" every 400 ms
// until the server's "connected" enters the account menu, or 61,000 ms without it return to
// the title menu. Never returns.
#pragma once
#include <string>

#include "clientstate.h"

void connectserver(clientstate& c);

// One line of the connect prompts (frames without the dispatcher): Backspace speaks and
// removes the last character, Enter ends the field, Escape speaks "canceled" and enters the
// title menu; typed characters are appended unspoken.
std::string connectfield(clientstate& c);

// How long the client waits for "connected", and how often it asks again.
constexpr int64_t connecttimeout = 61000;
constexpr int64_t connectresend = 400;
