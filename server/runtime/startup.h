// Start-up, in its order: globals and tables, command patterns, the crash handler, settings,
// the UDP socket, what a change cut short left behind (files set aside put back, temporary
// files removed), the web folder (made when missing; one warning on standard error, with its
// full path, when the server cannot write there, or when settings name none) and the world
// files (each one that cannot be read named on standard error); then one line on standard
// output.
#pragma once
#include <string>

// False when the port cannot be opened; nothing of the world has then been loaded.
bool startserver();

// The world files in their order: ships, planets, star systems, skills, asteroids, warp gates,
// bans.
void loadworld();

// The line the server prints once it is up: its UDP port, its world folder (the working
// folder) and its web folder, as a full path ("(none)" when publishing is off).
std::string startline(int udpport, const std::string& world, const std::string& web);
