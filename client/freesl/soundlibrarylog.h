// The messages the sound libraries print by themselves. Without a sound card ALSA and OpenAL
// Soft write a dozen error lines to the terminal while the device is opened, although the
// client carries on with its silent device. quietsoundlibraries() keeps them out of the
// terminal: OpenAL Soft's log is turned off (unless ALSOFT_LOGLEVEL asks for it) and ALSA's
// error lines are kept here, the last few of them, for the client's sound log.
#pragma once
#include <string>
#include <vector>

// Call before the first OpenAL call of the process; a second call does nothing.
void quietsoundlibraries();

// ALSA's error lines kept since the start (the last 50).
std::vector<std::string> soundlibrarymessages();

// Appends `why` and the kept lines to `path`. False when it cannot be written.
bool writesoundlog(const std::string& path, const std::string& why);
