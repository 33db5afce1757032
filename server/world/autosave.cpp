#include "autosave.h"

#include <mutex>
#include <optional>

#include "playerfile.h"
#include "shipsave.h"
#include "world.h"
#include "worldlists.h"

namespace {
std::mutex heldlock;  // over `held`
std::optional<savebatch> held;
std::mutex writinglock;  // one save written at a time
}  // namespace

savebatch autosavebatch() {
  savebatch batch;
  batch.files.reserve(size_t(ships.size() + players.size()) + 1);
  // Files are taken as this server last left them, without looking at the disk; the writer
  // looks, and takes again what changed.
  for (int32_t i = 1; i <= ships.size(); ++i) addshipfile(batch, i, false);
  addasteroidsfile(batch, false);
  for (int32_t i = 1; i <= players.size(); ++i)
    if (savedwithworld(players[i])) addplayerfile(batch, i, false);
  return batch;
}

void holdautosave(savebatch batch) {
  std::lock_guard<std::mutex> hold(heldlock);
  held = std::move(batch);
}

bool writeautosave() {
  // Taken before the slot is emptied, so that a later batch cannot be written ahead of an earlier
  // one.
  std::lock_guard<std::mutex> writing(writinglock);
  std::optional<savebatch> batch;
  {
    // Held just for the swap, so holdautosave does not wait for the disk.
    std::lock_guard<std::mutex> hold(heldlock);
    batch.swap(held);
  }
  return !batch || writebatch(*batch, true);
}
