// The audiences of ship motion, gathered once a pass (see shipmotion.h).
#include <algorithm>
#include <string>

#include "messaging.h"
#include "protocol.h"
#include "shipmotion.h"
#include "world.h"
#include "worldqueries.h"

uint64_t audiences::sectorkey(int64_t secx, int64_t secy, int64_t secz) {
  uint64_t key = uint64_t(secx) * 0x9E3779B97F4A7C15ull;
  key = (key ^ uint64_t(secy)) * 0xC2B2AE3D27D4EB4Full;
  key = (key ^ uint64_t(secz)) * 0x165667B19E3779F9ull;
  return key | 1;  // never 0
}

uint64_t audiences::keyof(int32_t shipindex) {
  const ship& s = shipof(shipindex);
  return inspace(s) ? sectorkey(s.secx, s.secy, s.secz) : 0;
}

void audiences::gather() {
  crews_ = ships.size();
  first_.assign(size_t(crews_) + 1, 0);
  next_.assign(size_t(players.size()) + 1, 0);
  // Backwards, so that each crew comes out in player order.
  for (long i = players.size(); i >= 1; --i) {
    const player& p = players[i];
    if (p.id == 0 || p.curship < 1 || p.curship > crews_) continue;
    next_[size_t(i)] = first_[size_t(p.curship)];
    first_[size_t(p.curship)] = int32_t(i);
  }
  sectors_ = false;
}

// The ships as they are now: those done with their steps as they ended them, the others as
// they began the pass (the ship in its steps is never its own audience).
void audiences::gathersectors() {
  sectors_ = true;
  indexed_ = ships.size();
  keys_.assign(size_t(indexed_) + 1, 0);
  bykey_.clear();
  moved_.clear();
  for (int32_t i = 1; i <= indexed_; ++i) {
    keys_[size_t(i)] = keyof(i);
    if (keys_[size_t(i)] != 0) bykey_.push_back({keys_[size_t(i)], i});
  }
  std::sort(bykey_.begin(), bykey_.end());
}

void audiences::settle(int32_t shipindex) {
  if (!sectors_ || shipindex < 1 || shipindex > indexed_) return;
  const uint64_t key = keyof(shipindex);
  if (key == keys_[size_t(shipindex)] || key == 0) return;
  // Kept in order, as the gathered ones: each ship settles once a pass, and few move.
  const std::pair<uint64_t, int32_t> entry{key, shipindex};
  moved_.insert(std::upper_bound(moved_.begin(), moved_.end(), entry), entry);
}

void audiences::sendcrew(int32_t shipindex, std::string_view text) const {
  if (shipindex < 1 || shipindex > crews_) {
    ::sendtocrew(shipindex, text);  // a ship added during the pass: its crew looked for the long way
    return;
  }
  for (int32_t i = first_[size_t(shipindex)]; i != 0; i = next_[size_t(i)]) sendtext(players[i].id, text);
}

void audiences::tellship(int32_t shipindex, std::string_view text) const {
  sendcrew(shipindex, "status " + std::string(text));
}

void audiences::tellsystem(int32_t shipindex, std::string_view text) {
  if (shipindex < 1 || shipindex > ships.size()) return;
  if (!sectors_) gathersectors();
  const ship& from = shipof(shipindex);
  const uint64_t key = sectorkey(from.secx, from.secy, from.secz);
  // Those under this key when gathered and those settled under it since, merged in table
  // order, then those added since; each is taken only if it is in this sector in space now.
  auto bykey = [](const std::pair<uint64_t, int32_t>& a, const std::pair<uint64_t, int32_t>& b) {
    return a.first < b.first;
  };
  const std::pair<uint64_t, int32_t> probe{key, 0};
  auto gathered = std::equal_range(bykey_.begin(), bykey_.end(), probe, bykey);
  auto settled = std::equal_range(moved_.begin(), moved_.end(), probe, bykey);
  found_.clear();
  auto a = gathered.first, b = settled.first;
  while (a != gathered.second || b != settled.second) {
    if (b == settled.second || (a != gathered.second && a->second < b->second)) found_.push_back((a++)->second);
    else found_.push_back((b++)->second);
  }
  for (long i = indexed_ + 1; i <= ships.size(); ++i) found_.push_back(int32_t(i));
  const std::string line = "status " + std::string(text);
  for (int32_t other : found_) {
    if (other == shipindex) continue;
    const ship& s = shipof(other);
    if (inspace(s) && samesector(s, from)) sendcrew(other, line);
  }
}
