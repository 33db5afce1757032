/*
 * Moves accounts between their records and their text files, with one field table,
 * accountfields(), serving both directions. Each path is built from a name that isplainname has
 * passed, so a new entry point must test it first. Saves of a table element and of a lone record
 * meet in writeaccount, while the two creators write a password line without any record.
 */
#include "accountfile.h"

#include <vector>

#include "keepfile.h"
#include "lines.h"
#include "passwords.h"
#include "recordfields.h"
#include "worldpaths.h"
#include "worldwrite.h"
#include "world.h"

bool accountexists(std::string_view name) { return isplainname(name) && fileexists(accountpath(name)); }

void loadaccount(const std::string& name) {
  // Elements count from 1, so the size is the last one's index; it is set before the checks and
  // stands even when no file is read.
  newaccount = int32_t(accounts.size());
  account* a = accounts.find(newaccount);
  if (!a || !isplainname(name)) return;
  std::vector<std::string> lines;
  if (!readworldfile(accountpath(name), lines)) return;
  accountfields().read(*a, lines);
}

std::optional<account> readaccount(const std::string& name) {
  if (!isplainname(name)) return std::nullopt;
  std::vector<std::string> lines;
  if (!readlines(accountpath(name), lines)) return std::nullopt;
  account a;
  a.name = name;
  accountfields().read(a, lines);
  return a;
}

bool saveaccount(int32_t index, const filewriter& writer) {
  account* a = accounts.find(index);
  return a && writeaccount(*a, writer);
}

bool writeaccount(account& a, const filewriter& writer) {
  if (!isplainname(a.name)) return false;
  std::string path = accountpath(a.name);
  if (unreadablefile(path)) {
    logfailedsave(path);
    return false;
  }
  // Never write a clear password: an old one is hashed now, and the record keeps the hash.
  std::string stored = storedpassword(a.password);
  // Nothing came back for a password that is there: going on would blank it in both record and
  // file.
  if (stored.empty() && !a.password.empty()) {
    logfailedsave(path);
    return false;
  }
  // Set before the write, so the record keeps the hash even when the write fails.
  a.password = stored;
  std::string text;
  lineout out(text);
  out.line("");
  accountfields().write(a, out);
  makefolder("accounts");
  return writeworldfile(path, text, writer);
}

bool createaccount(std::string_view name, std::string_view clearpassword) {
  if (!isplainname(name) || fileexists(accountpath(name))) return false;
  std::string stored = hashpassword(clearpassword);
  if (stored.empty()) return false;
  makefolder("accounts");
  return writeworldfile(accountpath(name), crlflines({"password " + stored}));
}

bool createaccountstored(std::string_view name, std::string_view stored) {
  if (!isplainname(name) || fileexists(accountpath(name)) || !ishashedpassword(stored)) return false;
  makefolder("accounts");
  return replacefile(accountpath(name), crlflines({"password " + std::string(stored)}));
}
