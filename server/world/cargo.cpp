/*
 * Fills ships with crates at drawn places and turns a ship's whole cargo into credits for one
 * player.
 */
#include "cargo.h"

#include <algorithm>

#include "world.h"

int32_t addcargo(int32_t shipindex, int32_t amount, std::string_view name, const drawfn& draw) {
  ship* s = ships.find(shipindex);
  if (amount <= 0 || !s || s->cargobays.empty()) return 0;
  // Draws come in the order bay, x, y, which matters to a `draw` that gives fixed values.
  const int64_t bayindex = draw(1, s->cargobays.size());
  const cargobay* bay = s->cargobays.find(bayindex);
  if (!bay) return 0;
  ::cargo crate;
  // A bay stored with minx 9 and maxx 4 is drawn from 4 to 9.
  crate.x = draw(std::min(bay->minx, bay->maxx), std::max(bay->minx, bay->maxx));
  crate.y = draw(std::min(bay->miny, bay->maxy), std::max(bay->miny, bay->maxy));
  crate.z = bay->z;
  crate.amount = amount;
  crate.name = std::string(name);
  s->cargo.append(crate);
  return int32_t(bayindex);
}

// Names are compared exactly, spelling included, so a variant of a listed name fetches 0.
int64_t cargoprice(std::string_view name) {
  struct price {
    std::string_view name;
    int64_t credits;
  };
  static constexpr price prices[] = {
      {"a cargo crate", 30}, {"titanium", 5000},         {"a peace of iron", 3000},
      {"rair metal", 12000}, {"chunk of copper", 16000},
  };
  for (const price& p : prices)
    if (p.name == name) return p.credits;
  return 0;
}

int64_t unloadcargo(int32_t shipindex, int32_t playerindex) {
  ship* s = ships.find(shipindex);
  player* p = players.find(playerindex);
  if (!s || !p) return 0;
  int64_t total = 0;
  // The price counts once per crate and is not multiplied by the amount: titanium with amount 20
  // gives 5020, an unknown name with 20 gives 20.
  for (const ::cargo& crate : s->cargo) total += cargoprice(crate.name) + crate.amount;
  s->cargo.clear();
  p->credits += float(total);
  s->dest.clear();
  return total;
}
