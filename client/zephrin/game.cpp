// The game loop. A turn handles one server message, carries the lift ride on, moves and fights
// the enemies, keeps the player's own sounds at the player, enters rooms, turns sound points
// on and off and reads the game keys. Every list is looked up again after anything that can
// poll the connection: a message may reload the map or release enemies in the middle of it.
#include "game.h"

#include <cstdlib>

#include "clientstate.h"
#include "connection.h"
#include "frame.h"
#include "input.h"
#include "menus.h"
#include "numbers.h"
#include "prompts.h"
#include "speech.h"
#include "walking.h"

namespace {

// The game keys by scan code.
enum : int {
  gkey_1 = 2,
  gkey_minus = 12,
  gkey_equals = 13,
  gkey_t = 20,
  gkey_y = 21,
  gkey_i = 23,
  gkey_o = 24,
  gkey_p = 25,
  gkey_leftbracket = 26,
  gkey_rightbracket = 27,
  gkey_a = 30,
  gkey_d = 32,
  gkey_h = 35,
  gkey_l = 38,
  gkey_z = 44,
  gkey_x = 45,
  gkey_c = 46,
  gkey_m = 50,
  gkey_comma = 51,
  gkey_period = 52,
  gkey_slash = 53,
  gkey_leftalt = 56,
  gkey_rightalt = 184,
};

constexpr int64_t closefightpresses = 10;  // Enter presses that end a close fight
constexpr int64_t fightknockback = 10;     // units the enemy is thrown back along x
constexpr int64_t soundpointnear = 10;     // a sound point plays within this many units
constexpr int64_t soundpointfar = 11;      // and stops from this many
constexpr int64_t liftstartwait = 300;     // ms between a lift's start sound and its ride

int64_t toward(int64_t from, int64_t to) { return from < to ? from + 1 : from > to ? from - 1 : from; }

std::string xyz(int64_t x, int64_t y, int64_t z) { return inttext(x) + ", " + inttext(y) + ", " + inttext(z); }

bool passed(clientstate& c, int64_t interval, int64_t since) { return c.now() - since > interval; }

void atplayer(clientstate& c, soundhandle h) {
  if (h != 0) c.fsl().fslSoundSetPosition(h, float(c.posx), float(c.posy), float(c.posz));
}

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

void climbsteps(clientstate& c) {
  c.walktimer = keyheld(c, key_leftcontrol) || keyheld(c, key_rightcontrol) ? 300 : 400;
  struct walkkey {
    int key;
    const char* direction;
  };
  static const walkkey walkkeys[] = {{key_up, "up"}, {key_down, "down"}, {key_right, "right"}, {key_left, "left"}};
  for (const walkkey& w : walkkeys) {
    // Each walk key that acts restarts the walking timer, so at most one acts per turn.
    if (keyheld(c, w.key) && passed(c, c.walktimer, c.walktimer2) && c.posz == c.targetz) {
      walkstep(c, w.direction);
      c.walktimer2 = c.now();
    }
  }
}

void speaklog(clientstate& c, const table<std::string>& log, int64_t pos) {
  if (const std::string* entry = log.find(pos)) speak(c, *entry);
}

void setambience(clientstate& c, int64_t volume) {
  c.ambiencevolume = volume;
  if (c.roomambience != noslot) c.sounds().setvolume(c.roomambience, int(volume));
}

void describeroom(clientstate& c) {
  const room* r = c.rooms.find(c.currentroom);
  speak(c, r && !r->desc.empty() ? r->desc : std::string("This room has no description."));
}

void aimingkeys(clientstate& c) {
  bool ctrl = keyheld(c, key_leftcontrol) || keyheld(c, key_rightcontrol);
  if (ctrl && c.aiming == 1 && passed(c, c.shottimer, c.shottimer2)) {
    sendmessage(c, "fireweapon");
    c.shottimer2 = c.now();
  }
  if (keypressed(c, gkey_t) && c.aiming == 1) sendmessage(c, "begintractor");
  if (shiftheld(c) && c.aiming == 0) {
    c.aiming = 1;
    c.sounds().play(slotaiming);
  }
  if (!shiftheld(c) && c.aiming == 1) {
    c.aiming = 0;
    c.sounds().play(slotaiming);
    if (c.sounds().isplaying(slottractor)) sendmessage(c, "stoptractor");
  }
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

void liftturn(clientstate& c) {
  freesl& fsl = c.fsl();
  auto liftsounding = [&] { return fsl.fslSoundIsPlaying(c.liftstartsound) || fsl.fslSoundIsPlaying(c.liftsound); };
  if (!liftsounding()) c.targetz = c.posz;
  if (passed(c, c.liftsteptimer, c.liftsteptimer2) && c.posz != c.targetz) {
    if (!liftsounding()) fsl.fslSoundPlay(c.liftsound);
    c.posz = toward(c.posz, c.targetz);
    sendmessage(c, "place" + inttext(c.posx) + "," + inttext(c.posy) + "," + inttext(c.posz));
    if (c.posz == c.targetz) {
      fsl.fslSoundStop(c.liftsound);
      fsl.fslSoundPlay(c.liftstopsound);
    }
    c.liftsteptimer2 = c.now();
  }
}

void enemiesturn(clientstate& c) {
  for (int64_t n = 1; n <= c.enemies.size(); ++n) enemyturn(c, n);
}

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

void builddecklist(clientstate& c) {
  table<std::string>& v = c.viewlist;
  v.clear();
  for (const door& d : c.doors)
    if (d.z == c.posz) v.append("door located at " + xyz(d.x, d.y, d.z));
  for (const shipyard& s : c.shipyards)
    if (s.z == c.posz) v.append("shipyard located at " + xyz(s.x, s.y, s.z));
  for (const cargolift& l : c.cargolifts)
    if (l.z == c.posz || l.maxz == c.posz) v.append("a cargo lift is located at " + inttext(l.x) + ", " + inttext(l.y));
  for (const tram& t : c.trams) {
    if (t.maxz == c.posz) {
      v.append("tram station is located at " + xyz(t.maxx, t.maxy, t.maxz));
    } else if (t.z == c.posz) {
      v.append("tram station is located at " + xyz(t.x, t.y, t.z));
    }
  }
  for (const ladder& l : c.ladders)
    if (l.z == c.posz) v.append("ladder located at " + xyz(l.x, l.y, l.z));
}

void action(clientstate& c) {
  for (table<std::string>* list : {&c.menuitems, &c.targetlist, &c.decklist, &c.objectlist, &c.functionlist, &c.pricelist,
                                   &c.shipnames, &c.dockshiplist, &c.shiptypelist})
    list->clear();
  sendmessage(c, "action");

  // A ride polls the connection, which may reload the map: each tram is looked up afresh.
  for (int64_t n = 1; n <= c.trams.size(); ++n) {
    tram t = c.trams[n];
    if (c.posx == t.x && c.posy == t.y && c.posz == t.z) {
      ridetram(c, t.maxx, t.maxy, t.maxz);
    } else if (c.posx == t.maxx && c.posy == t.maxy && c.posz == t.maxz) {
      ridetram(c, t.x, t.y, t.z);
    }
  }

  for (const cargolift& l : c.cargolifts) {
    if (l.active != 1 || l.x != c.posx || l.y != c.posy || c.posz < l.z || c.posz > l.maxz) continue;
    bool lower = c.posz == l.z;
    bool upper = c.posz == l.maxz;
    if (!lower && !upper) continue;
    c.targetz = lower ? l.maxz : l.z;
    c.fsl().fslSoundPlay(c.liftstartsound);
    waitms(c, liftstartwait);
    c.fsl().fslSoundPlay(c.liftsound);
  }

  for (const shipyard& s : c.shipyards)
    if (s.x == c.posx && s.y == c.posy && s.z == c.posz) sendmessage(c, "shiplist");

  for (int64_t n = 1; n <= c.doors.size(); ++n) {
    const door& d = c.doors[n];
    bool counts = (d.side == 0 && d.x == c.posx && d.z == c.posz && std::llabs(c.posy - d.y) == 1) ||
                  (d.side == 1 && d.y == c.posy && d.z == c.posz && std::llabs(c.posx - d.x) == 1);
    if (counts) sendmessage(c, (d.open == 0 ? "dooropen " : "doorclose ") + inttext(n));
  }
}

void gamekeys(clientstate& c) {
  if (keypressed(c, gkey_x)) {
    c.copylist.clear();
    sendmessage(c, "copyplayer");
  }
  for (int w = 1; w <= 4; ++w)
    if (keypressed(c, gkey_1 + w - 1)) sendmessage(c, "weap " + inttext(w));
  aimingkeys(c);
  if (keypressed(c, key_a)) sendmessage(c, "ammocheck");
  if (keypressed(c, gkey_h)) sendmessage(c, "healthcheck");
  if (keypressed(c, gkey_m)) askpm(c);
  if (keypressed(c, gkey_o)) sendmessage(c, "optionsmenu");
  if (keypressed(c, gkey_y)) {
    c.menuitems.clear();
    sendmessage(c, "policys");
  }
  if (keypressed(c, gkey_minus) && c.ambiencevolume > 0) setambience(c, c.ambiencevolume - 10);
  if (keypressed(c, gkey_equals) && c.ambiencevolume < 100) setambience(c, c.ambiencevolume + 10);
  if (keypressed(c, gkey_z)) sendmessage(c, "checkcredits");
  if (keypressed(c, gkey_i)) {
    c.inventorylist.clear();
    sendmessage(c, "inventory");
  }
  if (keypressed(c, gkey_p)) sendmessage(c, "shippa");
  if (!shiftheld(c) && keypressed(c, gkey_period) && c.statuspos < c.statuslog.size()) speaklog(c, c.statuslog, ++c.statuspos);
  if (keypressed(c, gkey_comma) && c.statuspos > 0) {
    --c.statuspos;
    speaklog(c, c.statuslog, c.statuspos);
  }
  if (keypressed(c, gkey_d)) {
    builddecklist(c);
    sendmessage(c, "viewmenu");
  }
  if (keypressed(c, gkey_leftbracket) && c.messagepos > 1) speaklog(c, c.messagelog, --c.messagepos);
  if (shiftheld(c) && keypressed(c, gkey_period)) {
    c.statuspos = c.statuslog.size();
    speaklog(c, c.statuslog, c.statuspos);
  }
  if (shiftheld(c) && keypressed(c, gkey_rightbracket)) {
    c.messagepos = c.messagelog.size();
    speaklog(c, c.messagelog, c.messagepos);
  }
  if (!shiftheld(c) && keypressed(c, gkey_rightbracket) && c.messagepos < c.messagelog.size())
    speaklog(c, c.messagelog, ++c.messagepos);
  if (keypressed(c, gkey_slash)) askchat(c);
  if (keypressed(c, gkey_l)) describeroom(c);
  if (keypressed(c, key_enter)) action(c);
  climbsteps(c);
  if (keypressed(c, key_tab) && !keyheld(c, gkey_leftalt) && !keyheld(c, gkey_rightalt)) sendmessage(c, "who");
  if (keypressed(c, key_escape)) runquitmenu(c);
  if (keypressed(c, gkey_c)) speak(c, "Location: " + xyz(c.posx, c.posy, c.posz));
}

void gameturn(clientstate& c) {
  liftturn(c);
  c.fsl().fslSetListenerPosition(float(c.posx), float(c.posy), float(c.posz));
  enemiesturn(c);
  if (c.firesound != 0) c.fsl().fslSoundSetPosition(c.firesound, float(c.firex), float(c.firey), float(c.firez));
  for (soundhandle h : c.stepsounds) atplayer(c, h);
  atplayer(c, c.liftsound);
  atplayer(c, c.liftstartsound);
  atplayer(c, c.liftstopsound);
  atplayer(c, c.bumpsound);
  c.fsl().fslUpdate();
  roomsturn(c);
  soundpointsturn(c);
  atplayer(c, c.pasound);
  gamekeys(c);
}

void rungame(clientstate& c) {
  c.currentroom = -1;
  c.sounds().setvolume(slotengine, 0);
  c.sounds().setfrequency(slotengine, 44200);
  c.sounds().play(slotengine, true);
  c.sounds().stop(slotmenumusic);
  c.sounds().setvolume(slotengine, 0);
  screenloop(c, framekind::full, [&] {
    gameturn(c);
    return true;
  });
}
