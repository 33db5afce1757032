/*
 * Sorts out leftover files by name alone: `middleof` recognises a fixed head, a name and a
 * six-character tail, and both passes rest on it. One pass unlinks regular files with the
 * temporary head, the other renames files with the set-aside head back to the name in the middle.
 * The two heads differ, so neither pass takes the other's files. Folder names are relative to the
 * working folder.
 */
#include "staletemps.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "files.h"
#include "world.h"

namespace {

bool isletterordigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

int removefrom(const std::string& folder) {
  int removed = 0;
  for (const std::string& name : listfolder(folder, ".tmp-*-??????")) {
    // The exact test after the pattern: the middle must not be empty and the last six characters
    // must be letters or digits.
    if (!istempname(name)) continue;
    std::string path = folder;
    path += '/';
    path += name;
    struct stat st {};
    // `lstat` does not follow links, so a symbolic link or a folder with such a name is left
    // alone.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

// "<head><name>-" and six letters or digits: gives `<name>` (not empty), or nothing.
std::string_view middleof(std::string_view name, std::string_view head) {
  // The length test has to come first, since `name.size() - 7` would wrap round on a shorter name.
  // ".tmp-a.ship-Ab12Cd" has 18 characters, and 18 - 5 - 7 leaves the 6 of "a.ship". The result is
  // a view into `name` and lives no longer than it.
  if (name.size() < head.size() + 1 + 1 + 6 || name.substr(0, head.size()) != head) return {};
  if (name[name.size() - 7] != '-') return {};
  for (char c : name.substr(name.size() - 6))
    if (!isletterordigit(c)) return {};
  return name.substr(head.size(), name.size() - head.size() - 7);
}

constexpr std::string_view asidehead = ".aside-";

bool plainfile(const std::string& path, struct stat& st) {
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Puts back the set-aside files of one folder; gives how many.
int putbackin(const std::string& folder) {
  int restored = 0;
  for (const std::string& name : listfolder(folder, ".aside-*-??????")) {
    const std::string_view own = asideof(name);
    struct stat st {};
    const std::string home = folder + "/";
    const std::string aside = home + name;
    if (own.empty() || !plainfile(aside, st)) continue;
    const std::string path = home + std::string(own);
    struct stat there {};
    if (::lstat(path.c_str(), &there) != 0) {
      if (::rename(aside.c_str(), path.c_str()) == 0) {
        ++restored;
        std::fprintf(stderr, "zephrinserver: put %s back in its place: the change that set it aside did not finish\n",
                     path.c_str());
      } else {
        std::fprintf(stderr, "zephrinserver: cannot put %s back in its place\n", path.c_str());
      }
    } else if (st.st_size == 0) {
      ::unlink(aside.c_str());  // the name a set-aside took before the file was moved
    } else {
      std::fprintf(stderr, "zephrinserver: %s was set aside and %s is there again; both are left as they are\n",
                   aside.c_str(), path.c_str());
    }
  }
  // One call after the loop covers all the renames made in this folder.
  if (restored > 0) syncfolder(folder);
  return restored;
}

}  // namespace

bool istempname(std::string_view name) { return !middleof(name, ".tmp-").empty(); }

std::string_view asideof(std::string_view name) { return middleof(name, asidehead); }

std::string asidepattern(const std::string& path) { return temppattern(path, asidehead); }

int putbackasides() {
  int restored = 0;
  for (const char* folder : {"ships", "players", "accounts", "."}) restored += putbackin(folder);
  return restored;
}

int removestaletemps() {
  int removed = 0;
  for (const char* folder : {"ships", "players", "accounts", "."}) removed += removefrom(folder);
  // `dir` must already be set for the web folder to be swept.
  if (!dir.empty()) removed += removefrom(dir);
  return removed;
}
