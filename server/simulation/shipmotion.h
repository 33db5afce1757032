// Ship motion, split by concern: the pass and the short steps (shipmotion.cpp), the autopilot
// (autopilot.cpp), the move interval with fusion travel (moveinterval.cpp) and the sector
// crossing (sectorcrossing.cpp). Each step works on one ship by its index and fetches the
// record afresh, since sector generation may add ships (and move the table) under it.
#pragma once
#include <cstdint>
#include <utility>
#include <string_view>
#include <vector>

#include "tick.h"
#include "world.h"

// The ship at `index`; the steps ask for it often, so the usual case is kept short (an index
// out of range still gets the table's blank element).
inline ship& shipof(int64_t index) {
  ship* s = ships.find(index);
  return s ? *s : ships[index];
}

// Who hears a ship during a pass, found without scanning the whole world for each message:
// the crew of every ship (the online players whose curship holds its index, in player order),
// gathered when the pass begins, and the ships in open space by sector (in table order),
// gathered at the pass's first message to a sector. The audiences are exactly those of
// tellship and tellsystem; only the finding is faster.
class audiences {
 public:
  // Gathers the crews of the ships now in the table; the sectors wait for their first use.
  void gather();
  // Ship `shipindex` has finished its steps: a ship whose sector or whose being in space
  // changed since the sectors were gathered is looked at afresh by every later message.
  void settle(int32_t shipindex);
  // A "status" text to the crew of ship `shipindex` (tellship).
  void tellship(int32_t shipindex, std::string_view text) const;
  // A "status" text to the crews of every other ship in open space in the sector of ship
  // `shipindex` (tellsystem).
  void tellsystem(int32_t shipindex, std::string_view text);
  // A message as it is to each crew member of ship `shipindex`.
  void sendcrew(int32_t shipindex, std::string_view text) const;

 private:
  // A sector folded into one number; different sectors may share one, so every ship found
  // under a key is still checked against the sector itself. 0 stands for "not in space".
  static uint64_t sectorkey(int64_t secx, int64_t secy, int64_t secz);
  static uint64_t keyof(int32_t shipindex);
  void gathersectors();
  long crews_ = 0;                                   // ships in the table when crews were gathered
  std::vector<int32_t> first_;                       // by ship: its first crew member, 0 none
  std::vector<int32_t> next_;                        // by player: the next of the same crew
  bool sectors_ = false;                             // sectors gathered in this pass
  long indexed_ = 0;                                 // ships in the table when they were
  std::vector<uint64_t> keys_;                       // by ship: its key then
  std::vector<std::pair<uint64_t, int32_t>> bykey_;  // ships in space then, by key and index
  std::vector<std::pair<uint64_t, int32_t>> moved_;  // ships settled under another key since
  std::vector<int32_t> found_;                       // scratch for one sector's ships
};

struct motionpass {
  const tickcontext& tick;
  audiences& heard;
};

// "engine<volume>,<frequency>" to the crew.
void sendengine(const motionpass& pass, int32_t shipindex);

// Is the ship in the sector its autopilot is bound for?
inline bool indestinationsector(const ship& s) {
  return s.secx == s.destsecx && s.secy == s.destsecy && s.secz == s.destsecz;
}

// Does any sector coordinate lie outside the charted range -100 to 100?
bool uncharted(int64_t secx, int64_t secy, int64_t secz);

void autopilot(motionpass& pass, int32_t shipindex);
void moveinterval(motionpass& pass, int32_t shipindex);
void sectorcrossing(motionpass& pass, int32_t shipindex);
