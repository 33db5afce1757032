/*
 * Finds or removes a character's name in the files of the accounts now in the table, reading them
 * afresh on each call. Records sharing a name cost one read, and an account whose file is missing
 * or unreadable is passed over.
 */
#include "characterlinks.h"

#include <set>
#include <string>
#include <vector>

#include "files.h"
#include "keyword.h"
#include "lines.h"
#include "world.h"
#include "worldpaths.h"

namespace {

// A "player" line naming `name`, by the rule the account reader uses.
bool names(std::string_view line, std::string_view name) {
  return keytest(line, "player") && keyvalue(line, "player") == name;
}

// The plain names of the accounts in the table, each once.
std::set<std::string> accountnames() {
  std::set<std::string> found;
  for (const account& a : accounts)
    if (isplainname(a.name)) found.insert(a.name);
  return found;
}

bool storedlines(const std::string& account, std::vector<std::string>& lines) {
  const std::string path = accountpath(account);
  return fileexists(path) && readlines(path, lines);
}

}  // namespace

bool characterlisted(std::string_view name) {
  if (name.empty()) return false;
  for (const std::string& account : accountnames()) {
    std::vector<std::string> lines;
    if (!storedlines(account, lines)) continue;
    for (const std::string& line : lines)
      if (names(line, name)) return true;
  }
  return false;
}

void unlistcharacter(std::string_view name) {
  if (name.empty()) return;
  for (const std::string& account : accountnames()) {
    std::vector<std::string> lines;
    if (!storedlines(account, lines)) continue;
    std::vector<std::string> kept;
    for (std::string& line : lines)
      if (!names(line, name)) kept.push_back(std::move(line));
    // Moved-from lines still count in `lines`, so the sizes differ only when a line was dropped: 5
    // lines with one naming the character leave 4 and are rewritten, 5 and 5 are not.
    if (kept.size() != lines.size()) replacefile(accountpath(account), crlflines(kept));
  }
  // The records are blanked too, or a later save would write the name back; clearing instead of
  // erasing keeps the other elements' positions.
  for (account& a : accounts)
    for (std::string& listed : a.players)
      if (listed == name) listed.clear();
}
