// The simulation's tick procedures, run by the supervisor once per pass in this order:
// missionopen, missionrun, shipmove, shiphandle, npcrun, consolerun, repairrun, asteroidfix,
// then (after the pause fallback) playertick. Each works on the world tables with the pass's
// context: its clock reading and its random source, so a test can drive a single tick with a
// manual clock and scripted draws. A tick sends with sendtext, which queues in the pass's
// outbox; the supervisor flushes it once the world lock is let go.
#pragma once
#include <cstdint>
#include <functional>

struct tickcontext {
  int64_t clock = 0;  // now() for this pass
  // A whole number from `low` to `high`, both included (the smaller bound first whatever
  // their order).
  std::function<int64_t(int64_t low, int64_t high)> draw;
};

// A context on the server's clock and a seeded random source.
tickcontext livecontext();

// The salvage mission.
void missionopen(const tickcontext& tick);
void missionrun(const tickcontext& tick);
// Ship motion and navigation.
void shipmove(const tickcontext& tick);
// Ship handling, probes and planet surveys.
void shiphandle(const tickcontext& tick);
// Ship combat, damage and system repair.
void npcrun(const tickcontext& tick);
void consolerun(const tickcontext& tick);
void repairrun(const tickcontext& tick);
// Sector upkeep.
void asteroidfix(const tickcontext& tick);
// The per-player tick (it tests the world pause itself).
void playertick(const tickcontext& tick);
