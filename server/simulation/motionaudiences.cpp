// The audiences of ship motion, gathered once per pass (see shipmotion.h).
#include <algorithm>
#include <string>

#include "protocol.h"
#include "shipmotion.h"
#include "world.h"

audiences::place audiences::placeof(int32_t shipindex) {
  const ship& s = shipof(shipindex);
  return {s.secx, s.secy, s.secz, s.curplanet.empty() && s.curship.empty()};
}

void audiences::gather() {
  gathered_ = ships.size();
  first_.assign(size_t(gathered_) + 1, 0);
  next_.assign(size_t(players.size()) + 1, 0);
  // Backwards, so that each crew comes out in player order.
  for (long i = players.size(); i >= 1; --i) {
    const player& p = players[i];
    if (p.id == 0 || p.curship < 1 || p.curship > gathered_) continue;
    next_[size_t(i)] = first_[size_t(p.curship)];
    first_[size_t(p.curship)] = int32_t(i);
  }
  places_.assign(size_t(gathered_) + 1, place{});
  bysector_.clear();
  moved_.clear();
  for (int32_t i = 1; i <= gathered_; ++i) {
    places_[size_t(i)] = placeof(i);
    if (places_[size_t(i)].inspace) bysector_.push_back({places_[size_t(i)], i});
  }
  std::sort(bysector_.begin(), bysector_.end());
}

void audiences::settle(int32_t shipindex) {
  if (shipindex < 1 || shipindex > gathered_) return;
  const place now = placeof(shipindex);
  if (now == places_[size_t(shipindex)] || !now.inspace) return;
  // Kept in order, as the gathered ones: each ship settles once a pass, and few move.
  const std::pair<place, int32_t> entry{now, shipindex};
  moved_.insert(std::upper_bound(moved_.begin(), moved_.end(), entry), entry);
}

void audiences::sendcrew(int32_t shipindex, std::string_view text) const {
  if (shipindex < 1 || shipindex > gathered_) {
    // A ship added during the pass: its crew is looked for the long way.
    for (long i = 1; i <= players.size(); ++i)
      if (players[i].id != 0 && players[i].curship == shipindex) sendtext(players[i].id, text);
    return;
  }
  for (int32_t i = first_[size_t(shipindex)]; i != 0; i = next_[size_t(i)]) sendtext(players[i].id, text);
}

void audiences::tellship(int32_t shipindex, std::string_view text) const {
  sendcrew(shipindex, "status " + std::string(text));
}

void audiences::tellsystem(int32_t shipindex, std::string_view text) {
  if (shipindex < 1 || shipindex > ships.size()) return;
  const place here{shipof(shipindex).secx, shipof(shipindex).secy, shipof(shipindex).secz, true};
  // Those in this sector when gathered, those that have settled here since (a ship that came
  // back to where it was is among the first) and those added since, in table order; each is
  // taken only if it is in this sector in space now.
  auto bysector = [](const std::pair<place, int32_t>& a, const std::pair<place, int32_t>& b) { return a.first < b.first; };
  const std::pair<place, int32_t> key{here, 0};
  auto gathered = std::equal_range(bysector_.begin(), bysector_.end(), key, bysector);
  auto settled = std::equal_range(moved_.begin(), moved_.end(), key, bysector);
  found_.clear();
  auto index = [](const std::pair<place, int32_t>& e) { return e.second; };
  std::vector<int32_t>& merged = found_;
  auto a = gathered.first, b = settled.first;
  while (a != gathered.second || b != settled.second) {
    if (b == settled.second || (a != gathered.second && index(*a) < index(*b)))
      merged.push_back(index(*a++));
    else
      merged.push_back(index(*b++));
  }
  for (long i = gathered_ + 1; i <= ships.size(); ++i) merged.push_back(int32_t(i));
  const std::string line = "status " + std::string(text);
  for (int32_t other : found_)
    if (other != shipindex && placeof(other) == here) sendcrew(other, line);
}
