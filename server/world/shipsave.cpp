#include "shipsave.h"

#include <unordered_map>

#include "keepfile.h"
#include "lines.h"
#include "recordfields.h"
#include "shipload.h"
#include "world.h"
#include "worldwrite.h"

namespace {

bool inplay(const ship& s) { return s.hull >= 1 && !s.name.empty(); }
std::string shippath(const std::string& name) { return "ships/" + name + ".ship"; }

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
  k->lines = std::move(lines);
  keptlinestext(k->lines, k->text);
  return k;
}

std::string statetext(const ship& s, size_t keptsize) {
  std::string out;
  out.reserve(2048 + keptsize);
  lineout o(out);
  o.line("");
  shipfields().write(s, o);
  return out;
}

// Brings the ship's kept lines up to date with its file (a missing file is made empty) and
// gives them with the file's version; nothing when the file is there but cannot be read.
std::shared_ptr<const keptlines> currentkept(ship& s, const std::string& path, fileversion& seen) {
  seen = versionof(path);
  auto& cache = keptcache();
  if (seen.regular) {
    auto hit = cache.find(path);
    if (hit != cache.end() && hit->second.version == seen) {
      if (!(s.copystring == hit->second.kept->lines)) s.copystring = hit->second.kept->lines;
      return hit->second.kept;
    }
  }
  if (!readkeptlines(s.name, s.copystring)) {
    cache.erase(path);
    return nullptr;
  }
  seen = versionof(path);
  auto kept = makekept(s.copystring);
  cache[path] = {seen, kept};
  return kept;
}

void placedship(const savedfile& f, const fileversion& now) { keptcache()[f.path] = {now, f.kept}; }

}  // namespace

void forgetkept() { keptcache().clear(); }

void rememberkept(const std::string& name, const table<std::string>& kept, const fileversion& version) {
  if (version.regular) keptcache()[shippath(name)] = {version, makekept(kept)};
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
  std::string out = statetext(s, 0);
  keptlinestext(s.copystring, out);
  return out;
}

bool addshipfile(savebatch& batch, int32_t shipindex) {
  ship* s = ships.find(shipindex);
  if (!s || !inplay(*s) || !isplainname(s->name)) return false;
  savedfile f;
  f.path = shippath(s->name);
  // A file that is there but cannot be read is left alone: writing it without its kept
  // lines would lose the ship's layout.
  f.kept = currentkept(*s, f.path, f.seen);
  if (!f.kept) {
    logfailedsave(f.path);
    return false;
  }
  f.text = statetext(*s, 0);
  f.placed = placedship;
  f.grown = grownship;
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
