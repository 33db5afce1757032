/*
 * Judges a ship's name in two ways: the reserved test reads nothing but the text, while the taken
 * test goes through the ship and planet tables before it asks the disk for a map file or a
 * published copy.
 */
#include "shipnames.h"

#include <string_view>

#include "files.h"
#include "lines.h"
#include "world.h"
#include "worldpaths.h"

namespace {

bool alldigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// "<x> shuttle <i>": the form every shuttle's name has.
bool shuttleform(std::string_view name) {
  constexpr std::string_view middle = " shuttle ";
  // Each occurrence is tried, since the part before it may hold the word too: in "a shuttle b
  // shuttle 3" the first tail, "b shuttle 3", fails and the second, "3", passes.
  for (size_t at = name.find(middle); at != std::string_view::npos; at = name.find(middle, at + 1))
    if (at > 0 && alldigits(name.substr(at + middle.size()))) return true;
  return false;
}

}  // namespace

bool reservedshipname(const std::string& name) {
  return name == "orion" || name.starts_with("derelict") || name.starts_with("pirated") || alldigits(name) ||
         shuttleform(name) || blankended(name);
}

bool shipnametaken(const std::string& name) {
  for (const ship& s : ships)
    if (s.name == name) return true;
  for (const planet& p : planets)
    if (p.name == name) return true;
  // A planet's map and a ship's map are both published as "<name>.ship".
  return fileexists(shippath(name)) || fileexists(planetpath(name)) ||
         (!dir.empty() && fileexists(dir + "/" + name + ".ship"));
}
