// From "connected" to the game: log in or create an account, then choose or create a
// character. The server answers every step with the screen that follows.
#include "accountscreens.h"

#include "basescreens.h"
#include "clientstate.h"
#include "connection.h"
#include "frame.h"
#include "input.h"
#include "menus.h"
#include "prompts.h"
#include "speech.h"

namespace {

// A field of these screens: Backspace and typed characters play slot 1; `reads` says whether
// Backspace speaks the character it removes (never in a password).
fieldkeys accountfield(bool reads, bool escapefirst) {
  fieldkeys k;
  k.speakerased = reads;
  k.erasesound = slotmenumove;
  k.typesound = slotmenumove;
  k.escapebeforeenter = escapefirst;
  return k;
}

// Asks the server for the account's characters again.
void askplayerlist(clientstate& c) {
  c.playernames.clear();
  askserver(c, "playerlist");
}

}  // namespace

void sayaccountitem(clientstate& c) {
  static const char* items[] = {"login to an already created account", "create a new account", "log off server"};
  clampcursor(c, 3);
  speak(c, items[c.menupos - 1]);
}

void runaccountmenu(clientstate& c) {
  startmenumusic(c);
  c.menupos = 0;
  speak(c, "Select a menu option.");
  screenloop(c, framekind::full, [&] {
    cursorkeys(c, sayaccountitem);
    if (keypressed(c, key_enter)) {
      c.sounds().play(slotmenuselect);
      if (c.menupos == 2) asknewaccount(c);
      if (c.menupos == 1) asklogin(c);
      if (c.menupos == 3) {
        closeconnection(c);
        speak(c, "Disconnected.");
        enterbasescreen(c, basescreen::title);
      }
    }
    return true;
  });
}

void asklogin(clientstate& c) {
  speak(c, "Enter account username.");
  std::string user;
  fieldkeys name = accountfield(true, true);
  name.room = roomleft(std::string("logacc account,").size());
  name.escape = [&c](std::string&) -> bool {
    c.sounds().play(slotmenumove);
    enterbasescreen(c, basescreen::accountmenu);
  };
  name.enter = [&c](std::string&) {
    c.sounds().play(slotmenumove);
    return true;
  };
  editfield(c, user, name);

  speak(c, "Enter password for this account.");
  std::string password;
  fieldkeys secret = accountfield(false, false);
  secret.room = roomleft(std::string("logacc account,").size() + user.size());
  secret.escape = name.escape;
  // The field stays open: after a refusal (spoken by the server) the player corrects it and
  // presses Enter again; after a login the server's player menu ends it.
  secret.enter = [&c, &user](std::string& text) {
    askserver(c, "logacc account" + user + "," + text);
    c.playernames.clear();
    c.menuitems.clear();
    waitms(c, 5);
    askserver(c, "playerlist");
    return false;
  };
  editfield(c, password, secret);
}

void asknewaccount(clientstate& c) {
  speak(c,
        "Welcome to zephrinia. Enter the name for this new account. Note one player is to have one account, and "
        "this account name differs to your actual player.");
  std::string name;
  fieldkeys namekeys = accountfield(true, true);
  namekeys.room = roomleft(std::string("newacc account,").size());
  namekeys.escape = [&c](std::string&) -> bool {
    c.sounds().play(slotmenuselect);
    enterbasescreen(c, basescreen::accountmenu);
  };
  namekeys.enter = [&c](std::string&) {
    c.sounds().play(slotmenuselect);
    return true;
  };
  editfield(c, name, namekeys);

  speak(c, "Enter password for this new account.");
  std::string password;
  fieldkeys secret = accountfield(false, true);
  secret.room = roomleft(std::string("newacc account,").size() + name.size());
  secret.escape = [&c](std::string&) -> bool {
    c.sounds().play(slotmenumove);
    enterbasescreen(c, basescreen::accountmenu);
  };
  secret.enter = [](std::string&) { return true; };
  editfield(c, password, secret);

  askserver(c, "newacc account" + name + "," + password);  // answered with a spoken status
  enterbasescreen(c, basescreen::accountmenu);
}

// Both fields stay open once the names are sent or given up: the server's player menu, a
// base screen, replaces the prompt.
void asknewplayer(clientstate& c) {
  speak(c, "Enter a first name for your new player.");
  std::string first;
  fieldkeys firstkeys = accountfield(true, true);
  firstkeys.room = roomleft(std::string("newplayer  ").size());
  firstkeys.escape = [&c](std::string&) {
    c.sounds().play(slotmenuselect);
    askplayerlist(c);
    return false;
  };
  firstkeys.enter = [&c](std::string&) {
    c.sounds().play(slotmenuselect);
    return true;
  };
  editfield(c, first, firstkeys);

  speak(c, "Enter last name for this player.");
  std::string last;
  fieldkeys lastkeys = accountfield(true, false);
  lastkeys.room = roomleft(std::string("newplayer  ").size() + first.size());
  lastkeys.enter = [&c, &first](std::string& text) {
    c.sounds().play(slotmenuselect);
    askserver(c, "newplayer " + first + " " + text);
    waitms(c, 5);
    askplayerlist(c);
    return false;
  };
  lastkeys.escape = [&c](std::string&) {
    c.sounds().play(slotmenumove);
    askplayerlist(c);
    return false;
  };
  editfield(c, last, lastkeys);
}

void sayplayeritem(clientstate& c) {
  clampcursor(c, c.playernames.size());
  if (const std::string* item = c.playernames.find(c.menupos)) speak(c, *item);
}

void runplayermenu(clientstate& c) {
  speak(c, "Welcome. Select menu item.");
  c.menupos = 0;
  screenloop(c, framekind::full, [&] {
    cursorkeys(c, sayplayeritem);
    if (keypressed(c, key_escape)) {
      c.sounds().play(slotmenumove);
      askserver(c, "disconnectacc");  // the server's "accountmenu" replaces this menu
    }
    if (keypressed(c, key_enter)) {
      c.sounds().play(slotmenuselect);
      c.skilllist.clear();
      if (c.menupos == 0) c.menupos = 1;
      if (const std::string* item = cursoritem(c, c.playernames)) askserver(c, "setname " + *item);
    }
    return true;
  });
}
