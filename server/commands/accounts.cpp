// Accounts and login: creating an account, signing in and out, the account menu and what its
// items do. A connection is bound to an account only by a login with the right password.
#include "accounts.h"

#include <functional>
#include <utility>
#include <vector>

#include "accountfile.h"
#include "files.h"
#include "handlers.h"
#include "lines.h"
#include "passwordchecks.h"
#include "playerfile.h"
#include "protocol.h"
#include "publish.h"
#include "storedaccount.h"
#include "world.h"
#include "worldpaths.h"
#include "worldwrite.h"

namespace {

constexpr std::string_view sorrytext =
    "status Sorry, either that account has not been created yet or you have typed in the rong password.";
constexpr std::string_view existstext =
    "status Their is already an account created with this username. Please try registering with a different "
    "username.";
constexpr std::string_view takentext =
    "status That player name appears to have been taken already. Please choose another to continue.";
// A sender over its limit of password checks is told so, not answered as if checked.
constexpr std::string_view limittext =
    "status Too many attempts from your address. Please wait a moment and try again.";
constexpr std::string_view nomotdtext = "status There is no message of the day.";
// Every password worker is taken (a crowd signing in at once): nothing was checked or created.
constexpr std::string_view busytext = "status The server is busy. Please try again in a moment.";
constexpr int maxcharacters = 10;  // the menu offers a new character below this many entries

constexpr std::string_view createitem = "create a new player";
constexpr std::string_view motditem = "check message of the day";
constexpr std::string_view deleteplayeritem = "delete a player from your account";
constexpr std::string_view passworditem = "change account password";
constexpr std::string_view deleteaccountitem = "delete account";

// The last account record bound to the sender whose menu may be sent; 0 when none.
int32_t menuaccount(int32_t clientid) {
  int32_t found = 0;
  for (long i = 1; i <= accounts.size(); ++i)
    if (accounts[i].id != 0 && accounts[i].id == clientid && accounts[i].signing == 0) found = int32_t(i);
  return found;
}

// Tells the client to ask for its renewed menu and lets the next "playerlist" send it.
void askagain(account& a) {
  a.signing = 0;
  sendtext(a.id, "playerlist");
}

void savefailed(account& a) {
  sendtext(a.id, savefailedtext);
  askagain(a);
}

}  // namespace

bool refreshaccount(int32_t index) {
  account& a = accounts[index];
  account now;
  switch (readstoredaccount(a.name, now)) {
    case stored::present:
      takestored(a, now);
      return true;
    case stored::gone:
      endsignins(a.name);
      return false;
    case stored::unreadable:
      logfailedsave(accountpath(a.name));
      savefailed(a);
      return false;
  }
  return false;
}

namespace {

// Makes one change to the account of record `index`, brought to its stored account by
// refreshaccount in this turn: `edit` changes its one field in the file as stored now, and then
// in the record. False when the command cannot go on, as for refreshaccount; the record is then
// as it was.
bool changeaccount(int32_t index, const std::function<bool(account&)>& edit) {
  account& a = accounts[index];
  account now;
  switch (changestored(a.name, now, edit)) {
    case stored::present:
      edit(a);
      a.password = now.password;
      return true;
    case stored::gone:
      endsignins(a.name);
      return false;
    case stored::unreadable:
      savefailed(a);
      return false;
  }
  return false;
}

// The edits, each of one field.
std::function<bool(account&)> setpassword(const std::string& hashed) {
  return [hashed](account& a) {
    a.password = hashed;
    return true;
  };
}
std::function<bool(account&)> addcharacter(const std::string& name) {
  return [name](account& a) {
    a.players.append(name);
    return true;
  };
}
std::function<bool(account&)> removecharacter(const std::string& name) {
  return [name](account& a) {
    bool listed = false;
    for (std::string& entry : a.players) {
      if (entry != name) continue;
      entry.clear();
      listed = true;
    }
    return listed;
  };
}

void deleteaccount(int32_t index) {
  account& a = accounts[index];
  account now;
  const stored state = readstoredaccount(a.name, now);
  if (state == stored::unreadable || !isplainname(a.name) || !removeworldfile(accountpath(a.name))) {
    savefailed(a);
    return;
  }
  // Its characters' files stay, but nobody can enter them any more: their web copies go.
  for (const std::string& name : now.players) unpublish(name);
  endsignins(a.name);
}

void offercharacterdeletion(const account& a) {
  std::vector<std::string> names;
  for (const std::string& name : a.players)
    if (!name.empty()) names.push_back(name);
  sendmenu(a.id, "delplayer", names, "Select a player to delete from your account.");
}

void messageoftheday(const account& a) {
  std::vector<std::string> lines;
  // The menu waits for an answer to what it chose: a message of the day that is not there is
  // said, so that silence always means the server has gone.
  if (!readlines("motd.txt", lines) || lines.empty()) {
    sendtext(a.id, nomotdtext);
    return;
  }
  for (const std::string& line : lines) sendtext(a.id, "status " + line);
}

bool checklogin(int32_t client, account checked, std::string clear, int again);

// A login whose password check has been done: binds the account as stored now to the sender,
// or refuses it. The check was made against the password read when the login began; should
// another connection have changed it since (a new password, or another login's hash of an old
// clear one), the typed password is checked again against the stored one, a few times at most.
void finishlogin(const account& checked, passwordjob& done, int again) {
  account now;
  const stored state = done.matched ? readstoredaccount(checked.name, now) : stored::gone;
  if (state == stored::present && now.password != checked.password && again > 0) {
    now.name = checked.name;
    if (checklogin(done.client, now, done.clear, again - 1)) return;
  }
  if (state == stored::unreadable) {
    logunreadableaccount(checked.name);
    sendtext(done.client, loadfailedtext);
    return;
  }
  if (state != stored::present || now.password != checked.password) {
    spendpasswordcheck(done.client);
    sendtext(done.client, sorrytext);
    return;
  }
  // An old clear password is written back hashed right away (a failed write keeps the account
  // as stored, and the next save hashes it).
  if (!done.hashed.empty()) changestored(checked.name, now, setpassword(done.hashed));
  now.id = done.client;
  now.signing = 0;
  accounts.append(std::move(now));
}

// Checks `clear` against the password of `checked` on the password workers; false when no
// worker takes it.
bool checklogin(int32_t client, account checked, std::string clear, int again) {
  passwordjob job;
  job.stored = checked.password;
  job.clear = std::move(clear);
  job.done = [checked = std::move(checked), again](passwordjob& done) { finishlogin(checked, done, again); };
  return startpasswordwork(client, std::move(job));
}

}  // namespace

bool usablecharactername(std::string_view name) {
  if (!isplainname(name) || blankended(name)) return false;  // a blank first or last name too
  if (name.size() >= 5 && name.substr(name.size() - 5) == ".ship") return false;
  if (name.substr(0, 9) == "newplayer") return false;  // entry never loads such a name
  for (std::string_view item : {createitem, motditem, deleteplayeritem, passworditem, deleteaccountitem})
    if (name == item) return false;
  return true;
}

void accountmenuitem(int32_t index, const std::string& item) {
  account* a = accounts.find(index);
  if (!a) return;
  if (item == deleteaccountitem) {
    deleteaccount(index);
  } else if (item == passworditem) {
    sendtext(a->id, "status Enter new account password.");
    sendtext(a->id, "edit changepwd");
  } else if (item == deleteplayeritem) {
    offercharacterdeletion(*a);
  } else if (item == createitem) {
    // Offered only while the list has room; an answer the menu did not offer is not honoured.
    if (a->players.size() < maxcharacters) sendtext(a->id, "newplayer");
  } else if (item == motditem) {
    messageoftheday(*a);
  }
}

namespace handle {

void disconnectacc(const command& cmd) {
  bool bound = false;
  // Every player record of this connection leaves, not only the newest: one connection can
  // hold two while a new character is still being created. The quit always ends: a file that
  // cannot be written now is written by the next save of the world that can.
  bool saved = true;
  for (long i = 1; i <= players.size(); ++i) {
    if (players[i].id == 0 || players[i].id != cmd.clientid) continue;
    saved = leavegame(int32_t(i)) && saved;
    bound = true;
  }
  if (!saved) sendtext(cmd.clientid, savefailedtext);
  for (long i = 1; i <= accounts.size(); ++i) {
    if (accounts[i].id == 0 || accounts[i].id != cmd.clientid) continue;
    accounts[i].id = 0;
    bound = true;
  }
  if (bound) sendtext(cmd.clientid, "accountmenu");
}

// clang-format off
void newacc(const command& cmd) {
  if (cmd.fields.size() < 3) return;
  const std::string& user = cmd.fields[1];
  if (!isplainname(user)) return;
  if (accountexists(user)) {
    sendtext(cmd.clientid, existstext);
    return;
  }
  if (!passwordworkallowed(cmd.clientid)) {
    sendtext(cmd.clientid, limittext);
    return;
  }
  passwordjob job;
  job.hash = true;
  job.clear = cmd.fields[2];
  job.done = [user](passwordjob& done) {
    // Another creation of the same name may have finished first.
    if (accountexists(user))
      sendtext(done.client, existstext);
    else if (createaccountstored(user, done.hashed))
      sendtext(done.client, "status Account created successfully.");
    else
      sendtext(done.client, savefailedtext);
  };
  if (startpasswordwork(cmd.clientid, std::move(job)))
    spendpasswordcheck(cmd.clientid);
  else
    sendtext(cmd.clientid, busytext);
}
// clang-format on

void logacc(const command& cmd) {
  if (cmd.fields.size() < 3) return;
  const std::string& user = cmd.fields[1];
  if (!passwordworkallowed(cmd.clientid)) {
    sendtext(cmd.clientid, limittext);
    return;
  }
  if (!accountexists(user)) {
    sendtext(cmd.clientid, sorrytext);
    return;
  }
  account checked;
  if (readstoredaccount(user, checked) == stored::unreadable) {
    logunreadableaccount(user);
    sendtext(cmd.clientid, loadfailedtext);
    return;
  }
  checked.name = user;
  constexpr int rechecks = 2;
  if (!checklogin(cmd.clientid, std::move(checked), cmd.fields[2], rechecks))
    sendtext(cmd.clientid, busytext);  // nothing was checked
}

void playerlist(const command& cmd) {
  account* a = accounts.find(menuaccount(cmd.clientid));
  if (!a) return;
  account now;
  const stored state = readstoredaccount(a->name, now);
  if (state == stored::gone) {
    endsignins(a->name);
    return;
  }
  if (state == stored::present) takestored(*a, now);  // else the list it had
  for (const std::string& name : a->players) {
    if (name.empty()) continue;
    sendtext(a->id, "addplayer " + name);
    pacewait(1);
  }
  if (a->players.size() < maxcharacters) {
    sendtext(a->id, "addplayer " + std::string(createitem));
    pacewait(1);
  }
  pacewait(1);
  for (std::string_view item : {motditem, deleteplayeritem, passworditem, deleteaccountitem}) {
    sendtext(a->id, "addplayer " + std::string(item));
    pacewait(1);
  }
  sendtext(a->id, "playermenu");
  a->signing = 1;
}

void changepwd(const command& cmd) {
  account* a = cmd.actingaccount();
  if (!a) return;
  if (!passwordworkallowed(cmd.clientid)) {
    sendtext(a->id, limittext);  // the old password stays
    askagain(*a);
    return;
  }
  passwordjob job;
  job.hash = true;
  job.clear = cmd.data92;
  job.done = [index = cmd.accountindex](passwordjob& done) {
    account* a = accounts.find(index);
    if (!a || a->id == 0 || a->id != done.client || done.hashed.empty()) return;  // the old password stays
    if (!refreshaccount(index) || !changeaccount(index, setpassword(done.hashed))) return;
    a = &accounts[index];
    sendtext(a->id, "status Password changed successfully.");
    pacewait(1);
    askagain(*a);
  };
  if (startpasswordwork(cmd.clientid, std::move(job))) spendpasswordcheck(cmd.clientid);
}

void delplayer(const command& cmd) {
  account* a = cmd.actingaccount();
  if (!a) return;
  const std::string name = cmd.data92;
  if (!refreshaccount(cmd.accountindex)) return;
  const bool listed = lists(accounts[cmd.accountindex], name);
  if (listed && !changeaccount(cmd.accountindex, removecharacter(name))) return;
  a = &accounts[cmd.accountindex];
  sendtext(a->id, "status " + name + " has been deleted from your account successfully.");
  askagain(*a);
  if (!listed || !isplainname(name)) return;
  const account owner = *a;
  dropcharacter(name, owner);
  deleteplayerfiles(name);
}

void newplayer(const command& cmd) {
  account* a = cmd.actingaccount();
  if (!a) return;
  const std::string name = cmd.data92;
  if (!refreshaccount(cmd.accountindex)) return;
  a = &accounts[cmd.accountindex];
  // The prompt is offered only while the list has room; the entries of characters deleted since
  // this sign-in count, as in the menu.
  const bool taken = !usablecharactername(name) || fileexists(playerpath(name)) || a->players.size() >= maxcharacters;
  if (!taken && !writeplayertemplate(name)) {
    savefailed(*a);
    return;
  }
  if (taken) {
    sendtext(a->id, takentext);
  } else {
    if (!changeaccount(cmd.accountindex, addcharacter(name))) {
      removeworldfile(playerpath(name));  // a character file no account lists would take the name
      return;
    }
    a = &accounts[cmd.accountindex];
    sendtext(a->id, "status New player " + name + " has been created And linked To your account.");
  }
  askagain(*a);
}

}  // namespace handle
