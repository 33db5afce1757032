#include "settings.h"

#include "keepfile.h"
#include "keyword.h"
#include "lines.h"
#include "numbers.h"
#include "world.h"

void applysettings(const std::vector<std::string>& lines) {
  keywordrules rules;
  // "dir" needs its blank ("dir2 x" is not a dir line); every key loses the one character
  // after it, whatever that is.
  rules.key2("dir", [](std::string_view v) { dir.assign(v); });
  rules.key("dir2", [](std::string_view v) { dir2.assign(v); });
  rules.key("port", [](std::string_view v) { port = readlong(v); });
  rules.apply(lines);
}

void readsettings() {
  std::vector<std::string> lines;
  if (loadworldfile("settings", lines, "the server starts with the default settings")) applysettings(lines);
}
