/*
 * Scans a fixed set of folders for names shaped like the safe replace's temporary files and
 * unlinks those that are regular files. The glob only narrows the listing; istempname makes the
 * exact decision, and only successful removals are counted.
 */
#include "staletemps.h"

#include <sys/stat.h>
#include <unistd.h>

#include "files.h"
#include "world.h"

namespace {

bool isletterordigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

int removefrom(const std::string& folder) {
  int removed = 0;
  for (const std::string& name : listfolder(folder, ".tmp-*-??????")) {
    if (!istempname(name)) continue;
    std::string path = folder;
    path += '/';
    path += name;
    struct stat st {};
    // lstat does not follow links, so a symbolic link with a matching name is skipped.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace

bool istempname(std::string_view name) {
  constexpr std::string_view head = ".tmp-";
  // The shortest name that passes has 13 characters: five of head, one of name, a dash and six
  // more. This also keeps the indexing from the end below in range.
  if (name.size() < head.size() + 1 + 1 + 6 || name.substr(0, head.size()) != head) return false;
  if (name[name.size() - 7] != '-') return false;
  for (char c : name.substr(name.size() - 6))
    if (!isletterordigit(c)) return false;
  return true;
}

int removestaletemps() {
  int removed = 0;
  for (const char* folder : {"ships", "players", "accounts", "."}) removed += removefrom(folder);
  if (!dir.empty()) removed += removefrom(dir);
  return removed;
}
