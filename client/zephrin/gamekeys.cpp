// The game keys. A row acts in the turn its key reports a press; the rows that read held keys
// (aiming, firing, walking) act every turn. A row may open a screen that runs its own frames, so
// the rows after it see the keyboard as that screen left it: the table's order is the order the
// keys are tested in.
#include "gamekeys.h"

#include "actions.h"
#include "clientstate.h"
#include "connection.h"
#include "crashhook.h"
#include "gameplace.h"
#include "input.h"
#include "menus.h"
#include "prompts.h"
#include "shipmodel.h"
#include "speech.h"
#include "walking.h"

namespace {

// The letter and sign keys by scan code.
enum : int {
  // Scan codes name a key's position on the keyboard, not the character printed on it. None of
  // them is 0, which leaves 0 free to mark the table rows that read held keys themselves.
  gkey_1 = 2,
  gkey_2 = 3,
  gkey_3 = 4,
  gkey_4 = 5,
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
  // DirectInput gives the right-hand twin of a key the left one's code plus 128: 56 + 128 = 184.
  gkey_rightalt = 184,
};

// Firing and walking both read this, so Control held while aiming fires the weapon and also
// quickens the walk.
bool controlheld(clientstate& c) { return keyheld(c, key_leftcontrol) || keyheld(c, key_rightcontrol); }

// A position with no entry is passed over in silence, so callers may hand in the position of an
// empty log.
void speaklog(clientstate& c, const table<std::string>& log, int64_t pos) {
  if (const std::string* entry = log.find(pos)) speak(c, *entry);
}

// The new volume is stored even when no ambience holds a slot; only the call on the sound itself
// is skipped then.
void setambience(clientstate& c, int64_t volume) {
  c.ambiencevolume = volume;
  if (c.roomambience != noslot) c.sounds().setvolume(c.roomambience, int(volume));
}

// The fallback sentence covers both a current room that is not in the table and a room whose
// description is empty.
void describeroom(clientstate& c) {
  const room* r = c.rooms.find(c.currentroom);
  speak(c, r && !r->desc.empty() ? r->desc : std::string("This room has no description."));
}

// Acts every turn, so holding Control repeats the shot whenever more than `shottimer` ms have
// passed since the last one. This row stands before `aim` in the table and therefore sees the
// aiming state the previous turn left.
void fire(clientstate& c) {
  if (controlheld(c) && c.aiming == 1 && passed(c, c.shottimer, c.shottimer2)) {
    sendmessage(c, "fireweapon");
    c.shottimer2 = c.now();
  }
}

// Turns the level of Shift into two edges by comparing it with `aiming`: the sound plays once on
// pressing and once on releasing, however many turns Shift stays down.
void aim(clientstate& c) {
  if (shiftheld(c) && c.aiming == 0) {
    c.aiming = 1;
    c.sounds().play(slotaiming);
  }
  if (!shiftheld(c) && c.aiming == 1) {
    c.aiming = 0;
    c.sounds().play(slotaiming);
    // The playing tractor sound serves as the sign that a beam is on, so releasing Shift without
    // one sends nothing.
    if (c.sounds().isplaying(slottractor)) sendmessage(c, "stoptractor");
  }
}

// The step interval is chosen anew each turn: 300 ms with Control held, 400 ms without. Pressing
// Control 350 ms after a step therefore allows the next step at once. No step is taken while
// `posz` differs from `targetz`.
void walk(clientstate& c) {
  c.walktimer = controlheld(c) ? 300 : 400;
  struct walkkey {
    int key;
    const char* direction;
  };
  // The order decides between keys held together: with Up and Right both down, Up steps and
  // restarts the timer, so Right fails its test.
  static const walkkey walkkeys[] = {{key_up, "up"}, {key_down, "down"}, {key_right, "right"}, {key_left, "left"}};
  for (const walkkey& w : walkkeys) {
    // Each walk key that acts restarts the walking timer, so at most one acts per turn.
    if (keyheld(c, w.key) && passed(c, c.walktimer, c.walktimer2) && c.posz == c.targetz) {
      // Leaving here keeps `walktimer2` as it was, so a held key tries again next turn without
      // waiting out another interval.
      if (holdforareafiles(c)) return;  // a step taken now would be kept by the server
      walkstep(c, w.direction);
      c.walktimer2 = c.now();
    }
  }
}

using s = shiftrule;

}  // namespace

// Built on the first call and shared by `gamekeys` and `gamekeylist`, so a row added here works
// and is listed at once. Two rows for one key need opposite Shift rules, as "." has; otherwise the
// first would take the press.
const std::vector<gamekey>& gamekeytable() {
  static const std::vector<gamekey> table = {
      {gkey_x, s::any, false, "X", "copy a player's name: the server sends the players to copy",
       [](clientstate& c) {
         // Server lists grow by appending, so the old names are dropped before new ones are
         // requested; clearing after the request could lose items of the answer.
         c.copylist.clear();
         sendmessage(c, "copyplayer");
       }},
      {gkey_1, s::any, false, "1", "weapon 1", [](clientstate& c) { sendmessage(c, "weap 1"); }},
      {gkey_2, s::any, false, "2", "weapon 2", [](clientstate& c) { sendmessage(c, "weap 2"); }},
      {gkey_3, s::any, false, "3", "weapon 3", [](clientstate& c) { sendmessage(c, "weap 3"); }},
      {gkey_4, s::any, false, "4", "weapon 4", [](clientstate& c) { sendmessage(c, "weap 4"); }},
      {0, s::any, false, "Control (held, while aiming)", "fire the weapon", fire},
      {gkey_t, s::any, false, "T (while aiming)", "begin the tractor beam",
       [](clientstate& c) {
         if (c.aiming == 1) sendmessage(c, "begintractor");
       }},
      {0, s::any, false, "Shift (held)", "aim; releasing it stops aiming and the tractor beam", aim},
      {key_a, s::any, false, "A", "ammunition check", [](clientstate& c) { sendmessage(c, "ammocheck"); }},
      {gkey_h, s::any, false, "H", "health check", [](clientstate& c) { sendmessage(c, "healthcheck"); }},
      {gkey_m, s::any, false, "M", "write a private message", askpm},
      {gkey_o, s::any, false, "O", "options menu", [](clientstate& c) { sendmessage(c, "optionsmenu"); }},
      {gkey_y, s::any, false, "Y", "policies",
       [](clientstate& c) {
         c.menuitems.clear();
         sendmessage(c, "policys");
       }},
      {gkey_minus, s::any, false, "-", "room ambience 10 quieter",
       [](clientstate& c) {
         // The limit is tested before the step: 10 goes to 0, and at 0 the key does nothing.
         if (c.ambiencevolume > 0) setambience(c, c.ambiencevolume - 10);
       }},
      {gkey_equals, s::any, false, "=", "room ambience 10 louder",
       [](clientstate& c) {
         if (c.ambiencevolume < 100) setambience(c, c.ambiencevolume + 10);
       }},
      {gkey_z, s::any, false, "Z", "credits check", [](clientstate& c) { sendmessage(c, "checkcredits"); }},
      {gkey_i, s::any, false, "I", "inventory",
       [](clientstate& c) {
         c.inventorylist.clear();
         sendmessage(c, "inventory");
       }},
      {gkey_p, s::any, false, "P", "make an announcement on the ship's public address",
       [](clientstate& c) { sendmessage(c, "shippa"); }},
      {gkey_period, s::up, false, ".", "next status message",
       [](clientstate& c) {
         // Log positions count from 1. At 3 in a log of 5 this speaks entry 4; at 5 it neither
         // moves nor speaks.
         if (c.statuspos < c.statuslog.size()) speaklog(c, c.statuslog, ++c.statuspos);
       }},
      {gkey_comma, s::any, false, ",", "previous status message",
       [](clientstate& c) {
         if (c.statuspos > 0) {
           --c.statuspos;
           speaklog(c, c.statuslog, c.statuspos);
         }
       }},
      {gkey_d, s::any, false, "D", "what is on this deck",
       [](clientstate& c) {
         builddecklist(c);
         sendmessage(c, "viewmenu");
       }},
      {gkey_leftbracket, s::any, false, "[", "previous message (chat and announcements)",
       [](clientstate& c) {
         // Stops at the first entry: from 2 it speaks entry 1, and at 1 the key is silent.
         if (c.messagepos > 1) speaklog(c, c.messagelog, --c.messagepos);
       }},
      {gkey_period, s::down, false, "Shift+.", "last status message",
       [](clientstate& c) {
         // With positions counted from 1, the size is also the position of the newest entry.
         c.statuspos = c.statuslog.size();
         speaklog(c, c.statuslog, c.statuspos);
       }},
      {gkey_rightbracket, s::down, false, "Shift+]", "last message",
       [](clientstate& c) {
         c.messagepos = c.messagelog.size();
         speaklog(c, c.messagelog, c.messagepos);
       }},
      {gkey_rightbracket, s::up, false, "]", "next message",
       [](clientstate& c) {
         if (c.messagepos < c.messagelog.size()) speaklog(c, c.messagelog, ++c.messagepos);
       }},
      {gkey_slash, s::any, false, "/", "write a chat message", askchat},
      {gkey_l, s::any, false, "L", "describe the room", describeroom},
      {key_enter, s::any, false, "Enter", "work what is here: door, tram, cargo lift, shipyard, console", action},
      {0, s::any, false, "Arrows (held)", "walk; with Control held, faster", walk},
      {key_tab, s::any, true, "Tab", "who is online", [](clientstate& c) { sendmessage(c, "who"); }},
      {key_escape, s::any, false, "Escape", "quit menu", runquitmenu},
      {gkey_c, s::any, false, "C", "speak the location",
       [](clientstate& c) { speak(c, "Location: " + xyz(c.posx, c.posy, c.posz)); }},
  };
  return table;
}

void gamekeys(clientstate& c) {
  for (const gamekey& k : gamekeytable()) {
    CLIENTSTEP();
    // Rows with key 0 skip the Shift, press and Alt tests below; their functions decide for
    // themselves whether to act.
    if (k.key == 0) {
      k.act(c);
      continue;
    }
    // The Shift tests must come before `keypressed`, which reports a press only once: asking first
    // would let the "." row use up a Shift+"." press before its own row was reached.
    if (k.shift == shiftrule::up && shiftheld(c)) continue;
    if (k.shift == shiftrule::down && !shiftheld(c)) continue;
    if (!keypressed(c, k.key)) continue;
    // Tested last on purpose: Alt+Tab has its press consumed here, so letting go of Alt afterwards
    // does not send "who" for the same press.
    if (k.noalt && (keyheld(c, gkey_leftalt) || keyheld(c, gkey_rightalt))) continue;
    k.act(c);
  }
}

std::string gamekeylist() {
  std::string out = "| Key | What it does |\n|---|---|\n";
  // Names and descriptions go in unescaped, so a vertical bar in either would split the Markdown
  // row into extra cells.
  for (const gamekey& k : gamekeytable()) out += std::string("| ") + k.name + " | " + k.does + " |\n";
  return out;
}
