// Start-up, in its order: globals and tables, command patterns, the crash handler, settings,
// the UDP socket and the world files.
#pragma once

// False when the port cannot be opened; nothing of the world has then been loaded.
bool startserver();

// The world files in their order: ships, planets, star systems, skills, asteroids, warp gates,
// bans.
void loadworld();
