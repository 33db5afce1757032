/*
 * Picks the players a text is for by scanning the player table and calls sendtext for those that
 * match. The spoken texts pass through statusline first; tellsystem walks the ships and goes
 * through tellship, which hands the finished line to sendtocrew. A text given to tellship or
 * tellsystem must therefore not carry the "status " prefix already.
 */
#include "messaging.h"

#include <string>

#include "protocol.h"
#include "world.h"
#include "worldqueries.h"

namespace {
std::string statusline(std::string_view text) { return "status " + std::string(text); }
}  // namespace

void sendtoall(std::string_view text) {
  const std::string line = statusline(text);
  // This table is indexed from 1 to size() inclusive; id 0 marks a record with nobody online.
  for (long i = 1; i <= players.size(); ++i)
    if (players[i].id != 0) sendtext(players[i].id, line);
}

void tellship(int32_t ship, std::string_view text) { sendtocrew(ship, statusline(text)); }

void tellsystem(int32_t ship, std::string_view text) {
  const struct ship* from = ships.find(ship);
  if (!from) return;
  for (long other = 1; other <= ships.size(); ++other) {
    if (other == ship) continue;
    const struct ship& s = ships[other];
    // Ships on a planet or inside another ship are passed over. The sending ship's own state is
    // not tested, so a landed one still reaches those flying in its sector.
    if (s.secx == from->secx && s.secy == from->secy && s.secz == from->secz && s.curplanet.empty() &&
        s.curship.empty())
      tellship(int32_t(other), text);
  }
}

void sendtocrew(int32_t ship, std::string_view text) {
  for (const player& p : players)
    if (p.id != 0 && p.curship == ship) sendtext(p.id, text);
}

void sendtoarea(std::string_view area, std::string_view text) {
  for (const player& p : players)
    if (inarea(p, area)) sendtext(p.id, text);
}

void sendtodeck(const player& p, std::string_view text) {
  for (const player& other : players)
    if (ondeck(other, p)) sendtext(other.id, text);
}

void relaytoarea(const player& p, std::string_view text) {
  // The sender is told apart by address, not id, so `p` must be the record in `players` itself; a
  // copy would get its own message back.
  for (const player& other : players)
    if (&other != &p && inarea(other, p.area)) sendtext(other.id, text);
}

void relaytodeck(const player& p, std::string_view text) {
  for (const player& other : players)
    if (&other != &p && ondeck(other, p)) sendtext(other.id, text);
}
