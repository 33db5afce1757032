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

bool saveaccount(int32_t index, const filewriter& writer) {
  account* a = accounts.find(index);
  if (!a || !isplainname(a->name)) return false;
  std::string path = accountpath(a->name);
  if (unreadablefile(path)) return failedwrite(path);
  // Never write a clear password: an old one is hashed now, and the record keeps the hash.
  std::string stored = storedpassword(a->password);
  if (stored.empty() && !a->password.empty()) return false;
  a->password = stored;
  std::vector<std::string> lines{"", "password " + stored};
  for (const std::string& p : a->players)
    if (!p.empty()) lines.push_back(keyline("player", p));
  makefolder("accounts");
  return replacefile(path, crlflines(lines), writer) || failedwrite(path);
}

bool createaccount(std::string_view name, std::string_view clearpassword) {
  if (!isplainname(name) || fileexists(accountpath(name))) return false;
  std::string stored = hashpassword(clearpassword);
  if (stored.empty()) return false;
  makefolder("accounts");
  return replacefile(accountpath(name), crlflines({"password " + stored}));
}
