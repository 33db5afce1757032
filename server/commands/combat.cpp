// Personal combat, weapons and items: the upgrade bench and the galactic network terminal,
// firing the weapon in hand, the damage the client reports, relayed hits on the client's
// enemies, and the inventory with its items.
//
// The answers of the upgrade and terminal menus count only while the console still offers
// the function that built the menu. What a client reports about its enemies is trusted only
// as numbers: a relayed hit is rebuilt from them, a reported wound is bounded.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "consoleuse.h"
#include "handlers.h"
#include "messaging.h"
#include "numbers.h"
#include "protocol.h"
#include "world.h"
#include "worldqueries.h"

namespace {

// fireweapon compares the player's area with this text exactly, and nothing else in these handlers
// tests it.
constexpr std::string_view nocombatarea = "inderion station";
// The refusal in buyitem spells this limit out as 10, so the two must change together.
constexpr int32_t maxcomponents = 10;

// The weapons a terminal sells; anything else bought is an inventory item.
weapon plasmarifle() {
  weapon w;
  w.name = "plasma rifle";
  w.damage = 10;
  w.range = 5;
  w.ammo = 20;
  w.maxammo = 20;
  w.firetimer = 300;
  // Besides naming what the weapon fires, this is the name of the inventory item that reloads it:
  // itemuse compares the two texts, so a terminal has to sell the ammo under exactly this name.
  w.ammotype = "plasma energy";
  w.sound = "sounds/plasma rifle.ogg";
  w.reloadsound = "sounds/plasmareload.ogg";
  return w;
}

// Sold empty, unlike the plasma rifle: fireweapon refuses it until a "fusion cutter ammo" item has
// been used, which fills it to 5.
weapon fusioncutter() {
  weapon w;
  w.name = "fusion cutter";
  w.damage = 20;
  w.range = 3;
  w.ammo = 0;
  w.maxammo = 5;
  w.firetimer = 200;
  w.ammotype = "fusion cutter ammo";
  w.sound = "sounds/fusioncutter.ogg";
  w.reloadsound = "sounds/fusioncutterreload.ogg";
  // The limits that handle::upgrade tests before it spends a component. Damage rises by 6 from 20
  // through 26, 32, 38 and 44 to 50, so the sixth try is refused.
  w.weaponmaxdamage = 50;
  w.weaponmaxrange = 15;
  return w;
}

// The player's console on the ship it stands in, when it was opened there.
const console* myconsole(const player& p) {
  // A console number means something only on the ship where it was opened. Without the comparison,
  // a player who changed ships would reach whichever console has the same number on the new one.
  const ship* s = myship(p);
  if (!s || p.consoleship != p.curship) return nullptr;
  return s->consoles.find(p.console);
}

// curweapon is a position in the weapons list, counted from 1. The result can be null, and callers
// test it before use.
weapon* wielded(player& p) { return p.weapons.find(p.curweapon); }

// A weapon with an empty ammo type fires without limit: its rounds are not counted, reported or
// reloaded.
bool needsammo(const weapon& w) { return !w.ammotype.empty(); }

// The cue of a shot or a reload at the player's spot, to the player's deck.
void soundondeck(const player& p, const std::string& sound) {
  sendtodeck(p, "fire" + inttext(p.x) + "," + inttext(p.y) + "," + inttext(p.z) + "," + sound);
}

// Marks the first held item of that name used (all of them when `every`).
void useup(player& p, std::string_view name, bool every = false) {
  // Items are marked and stay in the list, so the other items keep their positions. One that is
  // already used is passed over, which lets a second medkit of the same name serve next.
  for (item& i : p.inventory) {
    if (i.name != name || i.used != 0) continue;
    i.used = 1;
    if (!every) return;
  }
}

bool holds(const player& p, std::string_view name) {
  // This is the same test as in useup, so a name that passes here has at least one item there to
  // mark.
  for (const item& i : p.inventory)
    if (i.name == name && i.used == 0) return true;
  return false;
}

// The name comes from itembuy, which has already found it in the console's own list. The weapon
// names are matched exactly; a name that fits no branch becomes an inventory item with just that
// name.
void buyitem(player& p, const std::string& name) {
  if (name == "plasma rifle") {
    p.weapons.append(plasmarifle());
  } else if (name == "fusion cutter") {
    p.weapons.append(fusioncutter());
  } else if (name == "upgrade component") {
    if (p.components < maxcomponents) ++p.components;
    else sendtext(p.id, "status You can only have 10 upgrade components at a time.");
  } else {
    p.inventory.append().name = name;
  }
}

// Reads "ehit<enemy>,<health>"; false when the text has not that shape.
bool readhit(std::string_view text, int64_t& enemy, int64_t& health) {
  constexpr std::string_view key = "ehit";
  if (!text.starts_with(key)) return false;
  const std::string_view rest = text.substr(key.size());
  // Split at the first comma: "ehit3,75" gives enemy 3 and health 75. Both outputs are left
  // untouched when the shape is wrong.
  const size_t comma = rest.find(',');
  if (comma == std::string_view::npos) return false;
  enemy = readlong(rest.substr(0, comma));
  health = readlong(rest.substr(comma + 1));
  return true;
}

}  // namespace

namespace handle {

// ---------------------------------------------------------------- upgrades

void weapupgrade(const command& cmd) {
  player* p = cmd.actingplayer();
  // The weapon menu lists the weapons only while there are components to spend.
  if (!p || p->components == 0 || cmd.data92.empty() || !consoleoffers(cmd.playerindex, "upgrade")) return;
  // Positions count from 1, so 0 can stand for not found. The loop runs to the end, so of several
  // weapons with the same name the last one is chosen.
  int32_t chosen = 0;
  for (long i = 1; i <= p->weapons.size(); ++i)
    if (p->weapons[i].name == cmd.data92) chosen = int32_t(i);
  if (chosen == 0) return;
  // Kept in the player's record because the next answer says only "damage" or "range", not which
  // weapon it is for.
  p->upgradeweapon = chosen;
  sendtext(p->id, "clearmenu");
  pacewait(1);
  sendtext(p->id, "addmenuitem damage");
  pacewait(1);
  sendtext(p->id, "addmenuitem range");
  pacewait(1);
  sendtext(p->id, "multimenu upgrade");
}

void upgrade(const command& cmd) {
  player* p = cmd.actingplayer();
  if (!p || !consoleoffers(cmd.playerindex, "upgrade")) return;
  weapon* w = p->weapons.find(p->upgradeweapon);
  if (!w) return;
  // Tested again here because the choice of weapon is not cleared: the same menu can be answered
  // repeatedly, each successful upgrade taking one component.
  if (p->components < 1) {
    sendtext(p->id, "status You don't have anymore upgrade components.");
    return;
  }
  if (cmd.data92 == "damage") {
    if (w->damage < w->weaponmaxdamage) {
      --p->components;
      w->damage += 6;
      sendtext(p->id, "status " + w->name + " damage upgraded.");
    } else {
      sendtext(p->id, "status The damage on this weapon is already maxt out.");
    }
  } else if (cmd.data92 == "range") {
    if (w->range < w->weaponmaxrange) {
      --p->components;
      w->range += 5;
      sendtext(p->id, "status " + w->name + " range upgraded.");
    } else {
      sendtext(p->id, "status The range on this weapon is maxt out.");
    }
  }
}

// ---------------------------------------------------------------- the terminal

void itembuy(const command& cmd) {
  player* p = cmd.actingplayer();
  if (!p || !consoleoffers(cmd.playerindex, "galactic network access")) return;
  const console* c = myconsole(*p);
  if (!c || cmd.data92.empty()) return;
  long found = 0;
  // The first match ends the search. Items and prices run in parallel, so the position found also
  // picks the price, which is therefore the console's and not something the client sent.
  for (long i = 1; i <= c->items.size() && found == 0; ++i)
    if (c->items[i] == cmd.data92) found = i;
  if (found == 0) return;
  const int32_t price = c->prices[found];
  if (p->credits < float(price)) {
    sendtext(p->id, "status You can't aford that item currently.");
    return;
  }
  p->credits -= float(price);
  sendtext(p->id, "status You spent " + inttext(price) + " credits.");
  sendtext(p->id, "getitem");
  buyitem(*p, cmd.data92);
}

// ---------------------------------------------------------------- fighting

void fireweapon(const command& cmd) {
  player* p = cmd.actingplayer();
  if (!p) return;
  if (p->area == nocombatarea) {
    sendtext(p->id, "status You can't engage in combat in this area.");
    return;
  }
  weapon* w = wielded(*p);
  if (!w) {
    sendtext(p->id, "status You arn't wielding any weapon.");
    return;
  }
  // The time is read once, so the shot is tested and the timer restarted from the same instant. A
  // shot that comes too early or finds no ammo is dropped without a message and does not restart
  // the timer.
  const int64_t t = now();
  if (!timerpassed(w->firetimer, w->firetimer2, t) || (needsammo(*w) && w->ammo < 1)) return;
  soundondeck(*p, w->sound);
  for (player& k : players) {
    if (&k == p || !ondeck(k, *p)) continue;
    // Distance is measured along x alone, both ends included: from x 10 with range 5, players at 5
    // to 15 are hit. Health may drop below zero here.
    if (k.x >= p->x - w->range && k.x <= p->x + w->range) k.health -= w->damage;
  }
  sendtext(p->id, "efire" + inttext(w->range) + "," + inttext(w->damage));
  if (needsammo(*w)) --w->ammo;
  w->firetimer2 = t;
}

void phit(const command& cmd) {
  player* p = cmd.actingplayer();
  if (!p) return;
  const int64_t damage = readinteger(cmd.data92);
  // A negative number would add health when subtracted below.
  if (damage <= 0) return;
  // One report takes at most a whole life; the player tick deals with what is left.
  const int64_t cap = std::max<int64_t>({int64_t(p->maxhealth), int64_t(p->health), 1});
  // With health 30 of 100, a report of 5000 is cut to 100 and leaves -70. The 1 in the cap keeps
  // it positive when both health values are zero or less; otherwise the smaller value could be
  // negative and heal. The sum is done in 64 bits before it is narrowed.
  p->health = int32_t(int64_t(p->health) - std::min(damage, cap));
}

void hit(const command& cmd) {
  const player* p = cmd.actingplayer();
  int64_t enemy = 0, health = 0;
  if (!p || !readhit(cmd.data92, enemy, health)) return;
  relaytoarea(*p, "ehit" + inttext(enemy) + "," + inttext(health));
}

void healthcheck(const command& cmd) {
  const player* p = cmd.actingplayer();
  if (p) sendtext(p->id, "status You have " + inttext(p->health) + " remaining out of " + inttext(p->maxhealth));
}

void ammocheck(const command& cmd) {
  player* p = cmd.actingplayer();
  const weapon* w = p ? wielded(*p) : nullptr;
  if (w && needsammo(*w)) sendtext(p->id, "status " + inttext(w->ammo) + " " + w->ammotype + " remaining.");
}

void weap(const command& cmd) {
  player* p = cmd.actingplayer();
  if (!p) return;
  const int64_t n = readinteger(cmd.data92);
  // The number is looked up before it is stored, so a choice that matches no weapon leaves the
  // current one in hand.
  const weapon* w = p->weapons.find(n);
  if (!w) return;
  p->curweapon = int32_t(n);
  sendtext(p->id, "status " + w->name);
}

// ---------------------------------------------------------------- items

void inventory(const command& cmd) {
  const player* p = cmd.actingplayer();
  if (!p) return;
  std::vector<std::string> names;
  // One entry for each unused item, so three medkits appear three times.
  for (const item& i : p->inventory)
    if (i.used != 1) names.push_back(i.name);
  sendlist(p->id, "addinventory", names);
}

void itemuse(const command& cmd) {
  player* p = cmd.actingplayer();
  const std::string& name = cmd.data92;
  // The steps below are separate tests, not one chain, and rely on this check for an unused item
  // of that name. A name that fits none of them does nothing and is not spent.
  if (!p || name.empty() || !holds(*p, name)) return;
  if (name == "tractor beam module") {
    if (p->tmodule == 1) {
      sendtext(p->id, "status You already have this module installed.");
    } else if (p->tmodule == 0) {
      p->tmodule = 1;
      // The suit takes one module, so any spares are marked used along with it.
      useup(*p, name, true);
      sendtext(p->id, "suitupgrade");
      sendtext(p->id, "status Tractor beam module installed.");
    }
  }
  if (name == "medkit") {
    if (p->health >= p->maxhealth) {
      sendtext(p->id, "status You are already at max health.");
    } else {
      p->health += 10;
      sendtext(p->id, "status Health restored by 10 units.");
      useup(*p, name);
    }
  }
  weapon* w = wielded(*p);
  // Ammo serves only the weapon in hand. The magazine is set to full whatever was left: 12 of 20
  // becomes 20 for one item.
  if (w && needsammo(*w) && w->ammotype == name) {
    soundondeck(*p, w->reloadsound);
    w->ammo = w->maxammo;
    useup(*p, name);
  }
  // The staff is not marked used, so its menu can be opened again.
  if (name == "builder staff") sendtext(p->id, "buildermenu");
  if (name == "administration staff")
    for (const item& i : p->inventory)
      if (i.name == name && i.used == 0) sendtext(p->id, "adminmenu");
}

}  // namespace handle

namespace consolefunction {

// The first of three steps: this lists the weapons, handle::weapupgrade stores the one picked, and
// handle::upgrade spends the component on it.
void upgrade(const command& cmd) {
  const player* p = cmd.actingplayer();
  if (!p) return;
  if (p->weapons.empty()) {
    sendtext(p->id, "status You don't have any weapons to upgrade currently.");
    return;
  }
  if (p->components == 0) {
    sendtext(p->id, "status You don't have any components to upgrade your weapons with.");
    return;
  }
  std::vector<std::string> names;
  for (const weapon& w : p->weapons)
    if (!w.name.empty()) names.push_back(w.name);
  sendmenu(p->id, "weapupgrade", names, "Select weapon to upgrade.");
}

void galacticnetworkaccess(const command& cmd) {
  const player* p = cmd.actingplayer();
  const console* c = p ? myconsole(*p) : nullptr;
  if (!c) return;
  std::vector<std::string> names;
  // Blank entries are left out, and itembuy refuses an empty name too. The answer comes back as a
  // name, so leaving them out shifts no position.
  for (const std::string& i : c->items)
    if (!i.empty()) names.push_back(i);
  sendmenu(p->id, "itembuy", names, "Accessing galactic network terminal. Please stand by.");
}

}  // namespace consolefunction
