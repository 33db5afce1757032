// Rooms and sound points: the room the player walks into becomes the current one, and each
// sound point plays while the player is near it on its deck.
#include "surroundings.h"

#include <cstdlib>

#include "clientstate.h"
#include "walking.h"

namespace {

constexpr int64_t soundpointnear = 10;  // a sound point plays within this many units
constexpr int64_t soundpointfar = 11;   // and stops from this many

}  // namespace

void roomsturn(clientstate& c) {
  // Of two rooms that overlap, the current one stays current while the player is inside it.
  if (insideroom(c, c.currentroom)) return;
  for (int64_t n = 1; n <= c.rooms.size(); ++n) {
    if (n != c.currentroom && insideroom(c, n)) {
      enterroom(c, n);
      return;
    }
  }
}

void soundpointsturn(clientstate& c) {
  freesl& fsl = c.fsl();
  for (soundpoint& p : c.soundpoints) {
    if (p.handle == 0) {
      p.handle = fsl.fslLoadSound(p.sound);
      fsl.fslSoundSetPosition(p.handle, float(p.x), float(p.y), float(p.z));
      fsl.fslSoundSetLooping(p.handle, true);
      fsl.fslSoundPlay(p.handle);
    }
    int64_t dx = std::llabs(c.posx - p.x), dy = std::llabs(c.posy - p.y), dz = std::llabs(c.posz - p.z);
    if (c.posz == p.z && dx <= soundpointnear && dy <= soundpointnear && !fsl.fslSoundIsPlaying(p.handle))
      fsl.fslSoundPlay(p.handle);
    if (c.posz != p.z && fsl.fslSoundIsPlaying(p.handle)) fsl.fslSoundStop(p.handle);
    if ((dx >= soundpointfar || dy >= soundpointfar || dz >= soundpointfar) && fsl.fslSoundIsPlaying(p.handle))
      fsl.fslSoundStop(p.handle);
  }
}
