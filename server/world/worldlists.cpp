#include "worldlists.h"

#include <cstring>
#include <vector>

#include "keepfile.h"
#include "keyword.h"
#include "lines.h"
#include "numbers.h"
#include "recordfields.h"
#include "worldwrite.h"
#include "world.h"

namespace {

// What the server does without a list it cannot read: the operator is told.
constexpr std::string_view emptylist = "that list stays empty until the file can be read";

void readlistfile(const std::string& path, const keywordrules& rules) {
  std::vector<std::string> lines;
  if (loadworldfile(path, lines, emptylist)) rules.apply(lines);
}

template <class E>
void readblockfile(const std::string& path, const blockform<E>& form, table<E>& into) {
  std::vector<std::string> lines;
  if (loadworldfile(path, lines, emptylist)) form.read(into, lines);
}

}  // namespace

void loadskills() {
  skills.clear();
  keywordrules r;
  r.word("skill", [] { skills.append(); });
  // The value goes to the last skill in the table, the one the latest "skill" line added; with no
  // skill yet, the null check drops it.
  r.key("skillname", [](std::string_view v) {
    if (skill* s = skills.find(skills.size())) s->name.assign(v);
  });
  r.key("skilldesc", [](std::string_view v) {
    if (skill* s = skills.find(skills.size())) s->desc.assign(v);
  });
  readlistfile("skills.lst", r);
}

void loadsystems() {
  systems.clear();
  readblockfile("systems.lst", systemblock(), systems);
}

void loadasteroids() {
  asteroids.clear();
  readblockfile("asteroids.lst", asteroidblock(), asteroids);
}

namespace {

// Takes the asteroid list's text, after looking at the file unless `look` is false: false
// (logged) when the file is there but cannot be read.
bool takeasteroids(savedfile& f, bool look = true) {
  if (look) {
    f.seen = versionof(f.path);
    if (f.seen.ino != 0 && unreadablefile(f.path)) {
      logfailedsave(f.path);
      return false;
    }
  }
  f.text.clear();
  lineout out(f.text);
  asteroidblock().write(asteroids, out);
  return true;
}

void placedasteroids(const savedfile& f, const fileversion& now) { rememberversion(f.path, now); }

// The file changed after the save took the text on memory: taken again (a missing file is
// made again).
retaken retakeasteroids(savedfile& f, const fileversion&) {
  return takeasteroids(f) ? retaken::again : retaken::failed;
}

}  // namespace

bool addasteroidsfile(savebatch& batch, bool fromdisk) {
  savedfile f;
  f.path = "asteroids.lst";
  const fileversion* known = fromdisk ? nullptr : rememberedversion(f.path);
  if (known) {
    f.seen = *known;
    f.remembered = true;
  }
  if (!takeasteroids(f, !known)) return false;
  f.placed = placedasteroids;
  f.retake = retakeasteroids;
  batch.files.push_back(std::move(f));
  return true;
}

bool saveasteroids(const filewriter& writer) {
  savebatch batch;
  if (!addasteroidsfile(batch)) return false;
  const savedfile& f = batch.files.front();
  if (!writeworldfile(f.path, f.text, writer)) return false;
  placedasteroids(f, versionof(f.path));
  return true;
}

void loadwarpgates() {
  warpgates.clear();
  readblockfile("warpgates.lst", warpgateblock(), warpgates);
}

// The ban list is one address per line, empty lines included; it has no keys.
void loadbans() {
  bans.clear();
  std::vector<std::string> lines;
  if (!loadworldfile("bandips.lst", lines, "no address is banned until the file can be read")) return;
  for (auto& l : lines) bans.append(std::move(l));
}

int32_t addressnumber(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  return int32_t(uint32_t(a) | uint32_t(b) << 8 | uint32_t(c) << 16 | uint32_t(d) << 24);
}

std::string addresstext(uint32_t s_addr) {
  uint8_t b[4];
  std::memcpy(b, &s_addr, 4);  // network order: the first byte is the address's first part
  return inttext(addressnumber(b[0], b[1], b[2], b[3]));
}

bool isbanned(std::string_view address) {
  // Blank lines of the file are loaded as empty entries, so without this check an empty address
  // would match one of them.
  if (address.empty()) return false;
  for (const std::string& b : bans)
    if (b == address) return true;
  return false;
}

bool addban(std::string_view address) {
  std::string a = oneline(address);
  const std::string added = "\r\n" + a + "\r\n";
  const std::string path = "bandips.lst";
  if (!(fileexists(path) ? growworldfile(path, added) : writeworldfile(path, added))) return false;
  bans.append(a);
  return true;
}
