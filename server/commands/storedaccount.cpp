/*
 * Rereads and rewrites account files and brings the records of signed-in connections into line
 * with them. A record's id is its connection, and 0 means it is bound to none, so ending a sign-in
 * is clearing the id once the last message has gone out.
 */
#include "storedaccount.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "accountfile.h"
#include "files.h"
#include "keepfile.h"
#include "protocol.h"
#include "worldpaths.h"
#include "worldwrite.h"
#include "world.h"

namespace {

// The connection is signed in to `owner` again with a record of its own, and asks for its menu.
void backtomenu(int32_t client, const account& owner) {
  // A connection without an account record gets a copy of the owner's; one that has a record keeps
  // it.
  if (accountofclient(client) == 0) {
    account& a = accounts.append(owner);
    a.id = client;
  }
  account& a = accounts[accountofclient(client)];
  a.signing = 0;
  sendtext(client, "playerlist");
}

}  // namespace

stored readstoredaccount(const std::string& name, account& out) {
  if (!isplainname(name)) return stored::unreadable;
  const std::string path = accountpath(name);
  struct stat st {};
  // A missing file alone counts as gone; other errors must not pass for a deleted account.
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? stored::gone : stored::unreadable;
  if (!S_ISREG(st.st_mode) || ::access(path.c_str(), R_OK) != 0) return stored::unreadable;
  std::optional<account> now = readaccount(name);
  if (!now) return stored::unreadable;
  // Reached after every check, so a failed read leaves the caller's account untouched.
  out = std::move(*now);
  return stored::present;
}

void logunreadableaccount(const std::string& name) {
  logunreadable(accountpath(name), "that account cannot sign in until the file can be read");
}

stored changestored(const std::string& name, account& now, const std::function<bool(account&)>& edit) {
  const stored state = readstoredaccount(name, now);
  if (state == stored::unreadable) logfailedsave(accountpath(name));
  if (state != stored::present || !edit(now)) return state;
  // When the write fails, the edit is already in `now`, so callers may use it only on `present`.
  return writeaccount(now) ? stored::present : stored::unreadable;
}

void takestored(account& record, const account& now) {
  record.password = now.password;
  // Counted before the list is cleared: a record of "ann", "", "bob" with "ann" stored becomes
  // "ann", "".
  long emptied = 0;
  for (const std::string& entry : record.players)
    if (entry.empty()) ++emptied;
  record.players.clear();
  for (const std::string& entry : now.players)
    if (!entry.empty()) record.players.append(entry);
  for (long i = 0; i < emptied; ++i) record.players.append();
}

bool lists(const account& a, const std::string& name) {
  if (name.empty()) return false;
  for (const std::string& entry : a.players)
    if (entry == name) return true;
  return false;
}

void endsignins(const std::string& name) {
  for (account& a : accounts) {
    if (a.id == 0 || a.name != name) continue;
    sendtext(a.id, "status Account deleted successfully.");
    sendtext(a.id, "accountmenu");
    a.id = 0;
  }
}

void dropcharacter(const std::string& name, const account& owner) {
  for (player& p : players) {
    if (p.id == 0 || p.name != name) continue;
    // Kept aside, because the id is cleared before the messages are sent.
    const int32_t client = p.id;
    p.id = 0;  // never saved again
    sendtext(client, "status " + name + " has been deleted from your account successfully.");
    backtomenu(client, owner);
  }
}
