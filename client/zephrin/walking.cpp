// Walking, doors, trams and rooms.
#include "walking.h"

#include <cstdlib>

#include "clientstate.h"
#include "connection.h"
#include "files.h"
#include "frame.h"
#include "numbers.h"
#include "random.h"
#include "speech.h"

namespace {

int64_t toward(int64_t from, int64_t to) { return from < to ? from + 1 : from > to ? from - 1 : from; }

std::string position(const clientstate& c) { return inttext(c.posx) + "," + inttext(c.posy) + "," + inttext(c.posz); }

void place(clientstate& c) { sendmessage(c, "place" + position(c)); }

// Up and down climb ladders only; every ladder that fits moves the player, so at the joint of
// two ladders one step climbs two units.
bool climb(clientstate& c, int step) {
  bool moved = false;
  for (const ladder& l : c.ladders) {
    if (c.posx != l.x || c.posz != l.z) continue;
    bool fits = step > 0 ? c.posy >= l.y && c.posy < l.length : c.posy > l.y && c.posy <= l.length;
    if (fits) {
      c.posy += step;
      moved = true;
    }
  }
  return moved;
}

// A sideways step, checked against ladders, closed doors and walls in that order: true when it
// is taken.
bool sidestep(clientstate& c, int step) {
  bool stopped = false;
  c.posx += step;
  // Nobody steps off a ladder sideways except at its bottom or top.
  for (const ladder& l : c.ladders) {
    if (std::llabs(c.posx - l.x) == 1 && c.posz == l.z && c.posy > l.y && c.posy < l.length) {
      c.posx = l.x;
      stopped = true;
    }
  }
  for (const door& d : c.doors) {
    if (d.open == 0 && d.side == 1 && d.x == c.posx && d.y == c.posy && d.z == c.posz) {
      c.posx -= step;
      stopped = true;
    }
  }
  for (const wall& w : c.walls) {
    if (w.side == 1 && w.x == c.posx && w.z == c.posz && c.posy >= w.y && c.posy <= w.length) {
      c.posx -= step;
      stopped = true;
    }
  }
  return !stopped;
}

void footstep(clientstate& c) {
  table<int64_t> loaded;
  for (int64_t i = 1; i <= c.stepsounds.size(); ++i)
    if (c.stepsounds[i] != 0) loaded.append(i);
  int64_t number = 0;
  if (!loaded.empty()) {
    number = loaded[randomrange(c, 1, loaded.size())];
    c.stepsound = c.stepsounds[number];
    c.fsl().fslSoundPlay(c.stepsound);
  }
  sendmessage(c, "walk" + position(c) + "," + inttext(number) + "," + c.floortype);
}

void seteffect(clientstate& c, const std::string& path, float x, float y, float z) {
  if (c.effectsound != 0) c.fsl().fslFreeSound(c.effectsound, true);
  c.effectsound = c.fsl().fslLoadSound(path);
  c.fsl().fslSoundSetPosition(c.effectsound, x, y, z);
  c.fsl().fslSoundPlay(c.effectsound);
}

void effectatplayer(clientstate& c, const std::string& path) {
  seteffect(c, path, float(c.posx), float(c.posy), float(c.posz));
}

void setenvironment(clientstate& c, const std::string& name) {
  c.listenerenv = c.fsl().fslLoadListenerEnvironment("env_scripts/" + name + ".sndshader");
  c.fsl().fslSetListenerEnvironment(&c.listenerenv);
}

// Frames of window events and server messages only, until `done`.
template <class Done>
void waitframes(clientstate& c, Done done) {
  screenloop(c, framekind::nokeyboard, [&] { return !done(); });
}

void setlifts(clientstate& c, int64_t active) {
  for (cargolift& l : c.cargolifts) l.active = active;
}

void stopambience(clientstate& c) {
  if (c.roomambience != noslot) c.sounds().stop(c.roomambience);
}

}  // namespace

void walkstep(clientstate& c, const std::string& direction) {
  bool sideways = direction == "right" || direction == "left";
  if (!sideways) {
    if (direction != "up" && direction != "down") return;
    if (!climb(c, direction == "up" ? 1 : -1)) return;  // no ladder: nothing happens, silently
  } else if (!sidestep(c, direction == "right" ? 1 : -1)) {
    c.fsl().fslSoundPlay(c.bumpsound);
    return;
  }
  if (sideways) {
    for (const ladder& l : c.ladders)
      if (c.posx == l.x && c.posz == l.z && c.posy >= l.y && c.posy <= l.length) speak(c, "their is a ladder here");
  }
  footstep(c);
}

void opendoor(clientstate& c, int64_t n) {
  door* d = c.doors.find(n);
  if (!d) return;
  seteffect(c, d->opensound, float(d->x), float(d->y), float(d->z));
  d->open = 1;
}

void closedoor(clientstate& c, int64_t n) {
  door* d = c.doors.find(n);
  if (!d) return;
  d->open = 0;
  seteffect(c, d->closesound, float(d->x), float(d->y), float(d->z));
}

void ridetram(clientstate& c, int64_t x, int64_t y, int64_t z) {
  setlifts(c, 0);  // Enter on a lift does nothing during the ride
  effectatplayer(c, "sounds/dooropen8fx.ogg");
  waitframes(c, [&] { return !c.fsl().fslSoundIsPlaying(c.effectsound); });
  stopambience(c);
  setenvironment(c, "plain");
  effectatplayer(c, "sounds/doorclose8fx.ogg");
  c.sounds().play(slottramstart);
  waitframes(c, [&] { return !c.sounds().isplaying(slottramstart); });
  c.sounds().play(slottram, true);

  // One unit on every axis that is not there yet, every 200 ms.
  while (c.posx != x || c.posy != y || c.posz != z) {
    framestart(c, framekind::nokeyboard);
    c.fsl().fslSetListenerPosition(float(c.posx), float(c.posy), float(c.posz));
    if (c.now() - c.tramtimer2 > c.tramtimer) {
      c.posx = toward(c.posx, x);
      c.posy = toward(c.posy, y);
      c.posz = toward(c.posz, z);
      place(c);
      c.tramtimer2 = c.now();
    }
    frameend(c);
  }

  c.sounds().stop(slottram);
  c.sounds().play(slottramstop);
  waitframes(c, [&] { return !c.sounds().isplaying(slottramstop); });
  c.posx = x;
  c.posy = y;
  c.posz = z;
  c.targetz = z;
  effectatplayer(c, "sounds/dooropen8fx.ogg");
  setlifts(c, 1);
}

bool insideroom(const clientstate& c, int64_t n) {
  const room* r = c.rooms.find(n);
  return r && c.posx >= r->x && c.posx <= r->lengthx && c.posy >= r->y && c.posy <= r->lengthy && c.posz == r->z;
}

void enterroom(clientstate& c, int64_t n) {
  const room* r = c.rooms.find(n);
  if (!r) return;
  c.currentroom = n;
  if (r->type != c.floortype) {
    c.floortype = r->type;
    for (soundhandle h : c.stepsounds)
      if (h != 0) c.fsl().fslFreeSound(h, true);
    c.stepsounds.clear();
    // The floor's folder is listed only under a plain name: "..", a path, is refused.
    std::string folder = "sounds/" + c.floortype + "/";
    if (c.floortype.empty() || isplainname(c.floortype))
      for (const std::string& name : listfolder(folder, "step*.ogg"))
        c.stepsounds.append(c.fsl().fslLoadSound(folder + name));
    if (!c.stepsounds.empty()) {
      c.stepsound = c.stepsounds[randomrange(c, 1, c.stepsounds.size())];
      c.fsl().fslSoundPlay(c.stepsound);
    }
  }
  if (c.roomambience != noslot) {
    c.sounds().stop(c.roomambience);
    c.sounds().release(c.roomambience);
    c.roomambience = noslot;
  }
  if (c.sounds().load(slotroomambience, r->sound, true)) {
    c.roomambience = slotroomambience;
    // A new room's loop starts at the volume the player has chosen.
    c.sounds().setvolume(slotroomambience, int(c.ambiencevolume));
    c.sounds().play(slotroomambience, true);
  }
  if (!r->env.empty()) setenvironment(c, r->env);
}
