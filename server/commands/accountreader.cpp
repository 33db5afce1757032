#include "accountreader.h"

#include <string_view>
#include <vector>

#include "files.h"
#include "keepfile.h"
#include "keyword.h"

account readaccountfile(const std::string& name) {
  account a;
  std::vector<std::string> lines;
  if (!isplainname(name) || !readworldfile("accounts/" + name + ".account", lines)) return a;
  keywordrules r;
  r.key("player", [&a](std::string_view v) { a.players.append(std::string(v)); });
  r.text("password", a.password);
  r.apply(lines);
  return a;
}
