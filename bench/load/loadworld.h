// The prepared world of the load tool: one account holding M characters who all stand on
// deck 0 of one station, and the real server running in it.
#pragma once
#include <sys/types.h>

#include <string>

#include "simworld.h"

struct loadworld {
  std::string folder;  // temporary working folder of the server
  int port = 0;
  pid_t server = 0;
};

// Writes the world for `characters` characters named "walker<i>" (1-based) into a new
// temporary folder. False when a file could not be written.
bool prepareworld(loadworld& world, int characters, const simulation& sim = {});

// Starts `binary` in the world's folder and waits (at most `waitms`) until it answers.
bool startserver(loadworld& world, const std::string& binary, int waitms);

// Stops the server (it saves the world as it goes).
void stopserver(loadworld& world);
// Stops the server and removes the folder.
void removeworld(loadworld& world);

// The server's resident memory (VmRSS) in kB; 0 when it cannot be read.
long serverrss(const loadworld& world);

// The name of character `i`.
std::string walkername(int i);
