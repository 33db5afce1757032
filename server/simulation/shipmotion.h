// Ship motion, split by concern: the pass and the short steps (shipmotion.cpp), the autopilot
// (autopilot.cpp), the move interval with fusion travel (moveinterval.cpp) and the sector
// crossing (sectorcrossing.cpp). Each step works on one ship by its index and fetches the
// record afresh, since sector generation may add ships (and move the table) under it.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "tick.h"

// Who hears one ship during a pass: the crew of every ship, gathered once per pass (the
// online players whose curship holds the ship's index).
class crewindex {
 public:
  // Gathers the crews of the ships now in the table.
  void gather();
  // Sends `text` to each crew member of ship `shipindex`, in player order.
  void send(int32_t shipindex, std::string_view text) const;

 private:
  std::vector<int32_t> first_;  // by ship: the first crew member's player index, 0 none
  std::vector<int32_t> next_;   // by player: the next crew member of the same ship, 0 none
};

struct motionpass {
  const tickcontext& tick;
  crewindex crew;
};

// Sends `text` to each online player whose area is the ship's name.
void sendtoarea(int32_t shipindex, std::string_view text);
// "engine<volume>,<frequency>" to the crew.
void sendengine(const motionpass& pass, int32_t shipindex);

// Is the ship in open space (neither on a planet nor in another ship)?
bool inspace(int32_t shipindex);
// Does any sector coordinate lie outside the charted range -100 to 100?
bool uncharted(int64_t secx, int64_t secy, int64_t secz);

void autopilot(const motionpass& pass, int32_t shipindex);
void moveinterval(const motionpass& pass, int32_t shipindex);
void sectorcrossing(const motionpass& pass, int32_t shipindex);
