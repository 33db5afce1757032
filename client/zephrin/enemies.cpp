// The enemies of the area: their sounds, their chase along x and the close fight when one
// stands on the player. A fight runs its own frames, which may reload the map or release
// other enemies: every enemy is looked up again after it.
#include "enemies.h"

#include "clientstate.h"
#include "connection.h"
#include "frame.h"
#include "gameplace.h"
#include "input.h"

namespace {

constexpr int64_t closefightpresses = 10;  // Enter presses that end a close fight
constexpr int64_t fightknockback = 10;     // units the enemy is thrown back along x

void atenemy(clientstate& c, soundhandle h, const enemy& e) {
  if (h != 0) c.fsl().fslSoundSetPosition(h, float(e.x), float(e.y), float(e.z));
}

void loadenemysounds(clientstate& c, enemy& e) {
  freesl& fsl = c.fsl();
  e.idlesound = fsl.fslLoadSound("sounds/enemy1.ogg");
  e.spawnsound = fsl.fslLoadSound("sounds/enemy1spawn.ogg");
  e.diesound = fsl.fslLoadSound("sounds/enemy1die.ogg");
  e.attacksound = fsl.fslLoadSound("sounds/enemy1attack.ogg");
  e.hitsound = fsl.fslLoadSound("sounds/enemy1hit.ogg");
  atenemy(c, e.spawnsound, e);
  fsl.fslSoundSetLooping(e.idlesound, true);
  fsl.fslSoundPlay(e.spawnsound);
  fsl.fslSoundPlay(e.idlesound);
}

// A dead enemy's sounds are released once none of them sounds any more.
void releasedead(clientstate& c, enemy& e) {
  soundhandle* all[] = {&e.idlesound, &e.spawnsound, &e.diesound, &e.attacksound, &e.hitsound};
  for (soundhandle* h : all)
    if (*h == 0 || c.fsl().fslSoundIsPlaying(*h)) return;
  for (soundhandle* h : all) {
    c.fsl().fslFreeSound(*h, true);
    *h = 0;
  }
}

// The enemy of a fight, while it is still the same one: a map reload empties the list and a
// later release may fill the same index with another enemy (whose sounds are other handles).
enemy* fightenemy(clientstate& c, int64_t n, soundhandle attack) {
  enemy* e = c.enemies.find(n);
  return e && e->attacksound == attack ? e : nullptr;
}

void enemyturn(clientstate& c, int64_t n) {
  enemy* e = c.enemies.find(n);
  if (!e) return;
  if (e->dead != 0) {
    releasedead(c, *e);
    return;
  }
  if (e->idlesound == 0) loadenemysounds(c, *e);
  atenemy(c, e->idlesound, *e);
  atenemy(c, e->hitsound, *e);
  atenemy(c, e->diesound, *e);
  atenemy(c, e->attacksound, *e);
  if (e->health < 1) {
    c.fsl().fslSoundStop(e->idlesound);
    c.fsl().fslSoundPlay(e->diesound);
    e->dead = 1;
  }
  if (!passed(c, e->movetimer, e->movetimer2)) return;
  if (e->x == c.posx && e->y == c.posy && e->z == c.posz) {
    soundhandle attack = e->attacksound;
    closefight(c, n);
    e = fightenemy(c, n, attack);
    if (!e) return;
  }
  e->x = toward(e->x, c.posx);
  e->movetimer2 = c.now();
}

}  // namespace

void closefight(clientstate& c, int64_t n) {
  enemy* e = c.enemies.find(n);
  if (!e) return;
  soundhandle attack = e->attacksound;
  c.fsl().fslSoundStop(e->idlesound);
  c.fsl().fslSoundSetLooping(e->attacksound, true);
  c.fsl().fslSoundPlay(e->attacksound);
  c.fightcount = 0;
  screenloop(c, framekind::full, [&] {
    enemy* f = fightenemy(c, n, attack);
    if (!f) return false;  // the enemy is gone: so is the fight
    if (passed(c, f->movetimer, f->movetimer2)) {
      sendmessage(c, "phit 10");
      f->movetimer2 = c.now();
    }
    if (keypressed(c, key_enter) && ++c.fightcount >= closefightpresses) return false;
    return true;
  });
  e = fightenemy(c, n, attack);
  if (!e) return;
  e->x -= fightknockback;
  c.fsl().fslSoundStop(e->attacksound);
  c.fsl().fslSoundPlay(e->idlesound);
}

void enemiesturn(clientstate& c) {
  for (int64_t n = 1; n <= c.enemies.size(); ++n) enemyturn(c, n);
}
