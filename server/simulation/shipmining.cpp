// The end of a mining run: every degree the chosen beam angle lies below the hidden best one
// yields one unit of each ore the asteroid still holds, loaded into the ship's free cargo
// space one crate per ore. The run ends with the asteroid forgotten: the next run needs the
// beam's console again, and with it a new hidden angle.
#include <algorithm>
#include <string>

#include "cargo.h"
#include "messaging.h"
#include "numbers.h"
#include "shiphandling.h"
#include "world.h"

namespace {

// Loads one crate when the hold has room and a bay; gives what was loaded.
int32_t loadore(int32_t shipindex, int32_t amount, std::string_view name, const tickcontext& tick, bool& full) {
  if (amount < 1) return 0;
  const ship& s = ships[shipindex];
  if (s.cargo.size() >= s.maxcargospace) {
    full = true;
    return 0;
  }
  return addcargo(shipindex, amount, name, tick.draw) != 0 ? amount : 0;
}

}  // namespace

void endmining(int32_t shipindex, const tickcontext& tick) {
  ship& s = ships[shipindex];
  const int32_t yield = std::max(0, s.targetminingangle - s.miningangle);
  asteroid none;
  asteroid& rock = asteroids.valid(s.newasteroid) ? asteroids[s.newasteroid] : none;
  bool full = false;
  const int32_t titanium = loadore(shipindex, std::min(yield, rock.titanium), "titanium", tick, full);
  const int32_t iron = loadore(shipindex, std::min(yield, rock.iron), "a peace of iron", tick, full);
  const int32_t copper = loadore(shipindex, std::min(yield, rock.copper), "chunk of copper", tick, full);
  const int32_t rair = loadore(shipindex, std::min(yield, rock.rair), "rair metal", tick, full);
  tellship(shipindex, "You've mined " + inttext(iron) + " iron, " + inttext(copper) + " copper, " + inttext(titanium) +
                          " titanium, and " + inttext(rair) + " rair metal.");
  if (full) tellship(shipindex, "Your cargo hold is full.");
  ships[shipindex].mining = 0;
  ships[shipindex].newasteroid = 0;
  rock.iron -= iron;
  rock.copper -= copper;
  rock.titanium -= titanium;
  rock.rair -= rair;
}
