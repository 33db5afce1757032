// The orderly end of the server: every online player is told and saved, then the asteroids
// and the ships, and the supervisor ends the program at the end of its pass.
#pragma once

// Tells every online player "status The server is going down for a restart." and
// "disconnected", saves each of them, the asteroids and every ship, and sets `booting`.
// False when a save failed (each failure is logged on standard error).
bool shutdownworld();

// SIGTERM and SIGINT (an operator's kill or Ctrl+C) and "bootall" ask for that same end; the supervisor's
// next pass carries it out under the world lock, so no command is cut off halfway.
void installstopsignals();
bool stoprequested();
