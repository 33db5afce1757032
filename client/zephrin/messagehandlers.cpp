/*
 * Carries out the server messages that need a positioned sound, a random place, a reply or a
 * download. Arguments come already split from the dispatcher, as fields or as one text, and a
 * field that is absent counts as 0. The reactions share the client state: its enemies, its sound
 * handles and the names of the player file and area. Player and area names must pass isplainname
 * before they are stored or fetched.
 */
#include "messagehandlers.h"

#include <algorithm>

#include "connection.h"
#include "downloads.h"
#include "files.h"
#include "listmenus.h"
#include "numbers.h"
#include "random.h"
#include "shipmodel.h"
#include "speech.h"

namespace {

void placeandplay(clientstate& c, soundhandle s, int64_t x, int64_t y, int64_t z) {
  c.fsl().fslSoundSetPosition(s, float(x), float(y), float(z));
  c.fsl().fslSoundPlay(s);
}

// Zeroing the handle through the reference makes a second release do nothing.
void release(clientstate& c, soundhandle& s) {
  if (s != 0) c.fsl().fslFreeSound(s, true);
  s = 0;
}

}  // namespace

void onehit(clientstate& c, const messageargs& a) {
  enemy* e = c.enemies.find(a.field(0));
  if (!e) return;
  c.fsl().fslSoundPlay(e->hitsound);
  // The server's figure replaces the health outright; it is not damage to subtract.
  e->health = a.field(1);
}

void onespawn(clientstate& c, const messageargs& a) {
  int64_t x = a.field(0), y = a.field(1), z = a.field(2);
  // A count of 5000 is cut to 1000; a negative or absent one adds nobody.
  int64_t count = std::min(a.field(3), mostspawned);
  // Only the new records are filled: an enemy already in the area keeps its place.
  for (int64_t i = 0; i < count; ++i) {
    enemy& e = c.enemies.append();
    e.x = randomrange(c, x - 20, x + 20);
    e.y = y;
    e.z = z;
    e.movetimer = a.field(4);
    e.health = 100;
  }
}

void onefire(clientstate& c, const messageargs& a) {
  int64_t range = a.field(0), damage = a.field(1);
  // Enemies count from 1, and the same index goes out in the reply. With range 10, damage 25 and
  // the player at x 100, enemy 3 at x 107 on the same y and z is 7 away: its health drops from 100
  // to 75 and "hit ehit3,75" is sent.
  for (int64_t i = 1; i <= c.enemies.size(); ++i) {
    enemy& e = c.enemies[i];
    if (e.dead != 0 || e.y != c.posy || e.z != c.posz) continue;
    int64_t distance = e.x > c.posx ? e.x - c.posx : c.posx - e.x;
    if (distance > range) continue;
    c.fsl().fslSoundPlay(e.hitsound);
    e.health -= damage;
    sendmessage(c, "hit ehit" + inttext(i) + "," + inttext(e.health));
  }
}

void onfire(clientstate& c, const messageargs& a) {
  c.firex = a.field(0);
  c.firey = a.field(1);
  c.firez = a.field(2);
  release(c, c.firesound);
  c.firesound = c.fsl().fslLoadSound(a.fields.size() > 3 ? a.fields[3] : std::string());
  placeandplay(c, c.firesound, c.firex, c.firey, c.firez);
}

void onhit(clientstate& c, const messageargs&) {
  // Needed because randomrange(1, 0) still returns 1, an index an empty list does not have.
  if (c.explodesounds.empty()) return;
  soundhandle s = c.explodesounds[randomrange(c, 1, c.explodesounds.size())];
  int64_t x = randomrange(c, c.posx - 10, c.posx + 10);
  int64_t y = randomrange(c, c.posy - 10, c.posy + 10);
  int64_t z = randomrange(c, c.posz - 10, c.posz + 10);
  placeandplay(c, s, x, y, z);
}

void onnewcons(clientstate& c, const messageargs& a) {
  if (c.consolesounds.empty()) return;
  soundhandle s = c.consolesounds[randomrange(c, 1, c.consolesounds.size())];
  placeandplay(c, s, a.field(0), a.field(1), a.field(2));
}

void onprobe(clientstate& c, const messageargs& a) { placeandplay(c, c.probesound, a.field(0), a.field(1), c.posz); }

void onengine(clientstate& c, const messageargs& a) {
  // Clamped in 64 bits, before the cast to int can cut a huge number. "engine150,0" gives volume
  // 100 and frequency 1.
  int64_t volume = std::clamp<int64_t>(a.field(0), 0, 100);
  int64_t frequency = std::clamp<int64_t>(a.field(1), 1, 1000000);
  c.sounds().setvolume(slotengine, int(volume));
  c.sounds().setfrequency(slotengine, int(frequency));
}

void onfunctionmenu(clientstate& c, const messageargs&) {
  if (c.functionlist.size() == 1) {
    sendmessage(c, "consoleuse " + c.functionlist[1]);
  } else if (c.functionlist.empty()) {
    speak(c, "This console has no functions that you can access at the present time.");
  } else {
    openlistmenu(c, "runfunctionmenu");
  }
}

void onwalk(clientstate& c, const messageargs& a) {
  // Released before the floor is checked, so a refused floor leaves the handle at 0.
  release(c, c.walksound);
  std::string floor = a.fields.size() > 4 ? a.fields[4] : std::string();
  // The floor and our floor type name a sound inside the sounds folder, never a path out of it.
  if (!isplainname(floor) || (!c.floortype.empty() && !isplainname(c.floortype))) return;
  c.walksound = c.fsl().fslLoadSound("sounds/" + c.floortype + "/" + floor + ".ogg");
  placeandplay(c, c.walksound, a.field(0), a.field(1), a.field(2));
}

void onplayerload(clientstate& c, const messageargs& a) {
  if (!isplainname(a.text)) return;  // never a file name outside the download folder
  c.playerfilename = a.text;
  if (!fetchserverfile(c, c.playerfilename)) speak(c, "The player file of " + a.text + " could not be downloaded.");
  if (c.screens.loadplayer) c.screens.loadplayer(c);
}

void ongetship(clientstate& c, const messageargs& a) {
  if (!isplainname(a.text)) return;
  c.loadedship = a.text;
  abandonareafetch(c);  // a file of the area left
  c.mapmissing = !fetchareamap(c, c.loadedship);
  c.filestryat = c.now() + areafilesretry;
  if (c.screens.loadshipmap) c.screens.loadshipmap(c);
  // This must follow loadshipmap, which stops all sounds and may load another engine sound into
  // the slot. The loop then runs silently until an "engine" message raises its volume.
  c.sounds().setvolume(slotengine, 0);
  c.sounds().setfrequency(slotengine, enginestartfrequency);
  c.sounds().play(slotengine, true);
}
