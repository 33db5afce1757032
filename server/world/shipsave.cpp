#include "shipsave.h"

#include <unordered_map>

#include "keepfile.h"
#include "lines.h"
#include "publish.h"
#include "recordfields.h"
#include "shipload.h"
#include "world.h"
#include "worldpaths.h"
#include "worldwrite.h"

namespace {

bool inplay(const ship& s) { return s.hull >= 1 && !s.name.empty(); }

// The kept lines of each ship file as last read or written, with the file's version then:
// while the file is unchanged a save need not read it again. Used under the world lock.
struct keptentry {
  fileversion version;
  std::shared_ptr<const keptlines> kept;
};
std::unordered_map<std::string, keptentry>& keptcache() {
  static std::unordered_map<std::string, keptentry> cache;
  return cache;
}
uint64_t lastkeptserial = 0;

// A kept line up to its first line ending (a line read from a file holds none).
std::string_view cutline(std::string_view k) {
  for (size_t i = 0; i < k.size(); ++i) {
    char c = k[i];
    if (static_cast<unsigned char>(c) <= '\r' && (c == '\r' || c == '\n' || c == '\0')) return k.substr(0, i);
  }
  return k;
}

void keptlinestext(const table<std::string>& kept, std::string& out) {
  size_t total = out.size();
  for (const std::string& k : kept) total += k.size() + 2;
  out.reserve(total);
  for (const std::string& k : kept) {
    if (k.empty()) continue;
    out.append(cutline(k));
    out.append("\r\n");
  }
}

std::shared_ptr<const keptlines> makekept(table<std::string> lines) {
  auto k = std::make_shared<keptlines>();
  k->serial = ++lastkeptserial;
  k->lines = std::move(lines);
  keptlinestext(k->lines, k->text);
  return k;
}

// The state part of the ship's text, after what `out` holds.
void writestate(const ship& s, std::string& out) {
  out.reserve(out.size() + 2048);
  lineout o(out);
  o.line("");
  shipfields().write(s, o);
}

// The ship's copystring made to hold these kept lines.
void holdkept(ship& s, const keptlines& k) {
  if (s.keptset.serial == k.serial) return;
  s.copystring = k.lines;
  s.keptset.serial = k.serial;
}

// Brings the ship's kept lines up to date with its file (a missing file is made empty) and
// gives them with the file's version; nothing when the file is there but cannot be read.
// `fromdisk` false: lines remembered for the file are taken as they are, unlooked at, and
// `remembered` says so.
std::shared_ptr<const keptlines> currentkept(ship& s, const std::string& path, fileversion& seen, bool fromdisk,
                                             bool& remembered) {
  auto& cache = keptcache();
  auto hit = cache.find(path);
  remembered = !fromdisk && hit != cache.end();
  if (remembered) {
    seen = hit->second.version;
    holdkept(s, *hit->second.kept);
    return hit->second.kept;
  }
  seen = versionof(path);
  if (seen.regular && hit != cache.end() && hit->second.version == seen) {
    holdkept(s, *hit->second.kept);
    return hit->second.kept;
  }
  s.keptset.serial = 0;
  if (!readkeptlines(s.name, s.copystring)) {
    cache.erase(path);
    return nullptr;
  }
  seen = versionof(path);
  auto kept = makekept(s.copystring);
  s.keptset.serial = kept->serial;
  cache[path] = {seen, kept};
  return kept;
}

void placedship(const savedfile& f, const fileversion& now) { keptcache()[f.path] = {now, f.kept}; }

}  // namespace

void forgetkept() { keptcache().clear(); }

void deleteshipfiles(const std::string& name) {
  if (!isplainname(name)) return;
  const std::string path = shippath(name);
  removeworldfile(path);
  keptcache().erase(path);
  forgetversion(path);
  unpublish(name + ".ship");
}

void rememberkept(ship& s, const fileversion& version) {
  s.keptset.serial = 0;
  if (!version.regular) return;
  auto kept = makekept(s.copystring);
  s.keptset.serial = kept->serial;
  keptcache()[shippath(s.name)] = {version, kept};
}

namespace {

// The file took an append after its text was taken: the state part goes out again with the
// file's lines as they are now.
bool grownship(const savedfile& f) {
  table<std::string> kept;
  std::string name = f.path.substr(6, f.path.size() - 11);
  if (!readkeptlines(name, kept)) {
    logfailedsave(f.path);
    return false;
  }
  auto now = makekept(std::move(kept));
  std::string text = f.text + now->text;
  if (!writeworldfile(f.path, text)) return false;
  keptcache()[f.path] = {versionof(f.path), now};
  return true;
}

}  // namespace

std::string shiptext(const ship& s) {
  std::string out;
  writestate(s, out);
  keptlinestext(s.copystring, out);
  return out;
}

namespace {

// The ship's file as `f` (its path set) in the batch: kept lines, version and state text.
bool takeship(savedfile& f, ship& s, bool fromdisk) {
  // A file that is there but cannot be read is left alone: writing it without its kept
  // lines would lose the ship's layout.
  f.kept = currentkept(s, f.path, f.seen, fromdisk, f.remembered);
  if (!f.kept) {
    logfailedsave(f.path);
    return false;
  }
  f.text.clear();
  writestate(s, f.text);
  return true;
}

// The file changed after the save took the ship's text from memory: it is taken again from
// the disk, unless the ship has left play or the file was removed (then it stays removed,
// and the next save looks at the disk).
retaken retakeship(savedfile& f, const fileversion& found) {
  ship* s = ships.find(f.index);
  if (found.ino == 0) keptcache().erase(f.path);
  if (found.ino == 0 || !s || !inplay(*s) || shippath(s->name) != f.path) return retaken::gone;
  return takeship(f, *s, true) ? retaken::again : retaken::failed;
}

}  // namespace

bool addshipfile(savebatch& batch, int32_t shipindex, bool fromdisk) {
  ship* s = ships.find(shipindex);
  if (!s || !inplay(*s) || !isplainname(s->name)) return false;
  savedfile f;
  f.path = shippath(s->name);
  if (!takeship(f, *s, fromdisk)) return false;
  f.index = shipindex;
  f.placed = placedship;
  f.grown = grownship;
  f.retake = retakeship;
  batch.files.push_back(std::move(f));
  return true;
}

bool saveship(int32_t shipindex, const filewriter& writer) {
  savebatch batch;
  if (!addshipfile(batch, shipindex)) return false;
  savedfile& f = batch.files.front();
  if (!writeworldfile(f.path, f.text + f.kept->text, writer)) return false;
  placedship(f, versionof(f.path));
  return true;
}

bool save() {
  savebatch batch;
  bool ok = true;
  for (int32_t i = 1; i <= ships.size(); ++i)
    if (inplay(ships[i]) && !addshipfile(batch, i)) ok = false;
  return writebatch(batch, false) && ok;
}
