#include "accountfile.h"

#include <vector>

#include "keepfile.h"
#include "keyline.h"
#include "keyword.h"
#include "lines.h"
#include "passwords.h"
#include "world.h"

namespace {

std::string accountpath(std::string_view name) { return "accounts/" + std::string(name) + ".account"; }

}  // namespace

bool accountexists(std::string_view name) { return isplainname(name) && fileexists(accountpath(name)); }

void loadaccount(const std::string& name) {
  newaccount = int32_t(accounts.size());
  account* a = accounts.find(newaccount);
  if (!a || !isplainname(name)) return;
  std::vector<std::string> lines;
  if (!readworldfile(accountpath(name), lines)) return;
  keywordrules r;
  r.key("player", [a](std::string_view v) { a->players.append(std::string(v)); });
  r.text("password", a->password);
  r.apply(lines);
}

void saveaccount(int32_t index, const filewriter& writer) {
  account* a = accounts.find(index);
  if (!a || !isplainname(a->name)) return;
  std::string path = accountpath(a->name);
  if (unreadablefile(path)) return;
  // Never write a clear password: an old one is hashed now, and the record keeps the hash.
  std::string stored = storedpassword(a->password);
  if (stored.empty() && !a->password.empty()) return;
  a->password = stored;
  std::vector<std::string> lines{"", "password " + stored};
  for (const std::string& p : a->players)
    if (!p.empty()) lines.push_back(keyline("player", p));
  makefolder("accounts");
  replacefile(path, crlflines(lines), writer);
}

bool createaccount(std::string_view name, std::string_view clearpassword) {
  if (!isplainname(name) || fileexists(accountpath(name))) return false;
  std::string stored = hashpassword(clearpassword);
  if (stored.empty()) return false;
  makefolder("accounts");
  return replacefile(accountpath(name), crlflines({"password " + stored}));
}

bool createaccountstored(std::string_view name, std::string_view stored) {
  if (!isplainname(name) || fileexists(accountpath(name)) || !ishashedpassword(stored)) return false;
  makefolder("accounts");
  return replacefile(accountpath(name), crlflines({"password " + std::string(stored)}));
}
