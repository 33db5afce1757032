/*
 * Turns player records into the text of "players/<name>" and back, both through the one table
 * playerfields(). For a save, addplayerfile fills a savedfile with the path, the text and the file
 * version; placedplayer and retakeplayer are its callbacks for a file that is in place or that
 * changed meanwhile. saveplayer builds a batch of one and writes it at once. The `unsaved` mark
 * links this to leaving the game: leavegame sets it when the save fails, and placedplayer clears
 * it once the file is written.
 */
#include "playerfile.h"

#include "keepfile.h"
#include "lines.h"
#include "publish.h"
#include "recordfields.h"
#include "worldpaths.h"
#include "worldwrite.h"
#include "world.h"

std::vector<std::string> playerlines(const player& p) {
  std::vector<std::string> out;
  lineout o(out);
  o.line("");
  playerfields().write(p, o);
  return out;
}

namespace {

void writeplayer(const player& p, std::string& out) {
  out.reserve(out.size() + 512);
  lineout o(out);
  o.line("");
  playerfields().write(p, o);
}

}  // namespace

std::string playertext(const player& p) {
  std::string out;
  writeplayer(p, out);
  return out;
}

namespace {

// Looks at the player's file: false (logged) when something other than a plain file is there.
bool lookatplayer(savedfile& f) {
  f.seen = versionof(f.path);
  // An `ino` of 0 stands for nothing at that path, so the folder may be missing too.
  if (f.seen.ino == 0) makefolder("players");
  // There but no plain file (a folder, a link to one): left alone.
  if (f.seen.ino != 0 && !f.seen.regular) {
    logfailedsave(f.path);
    return false;
  }
  return true;
}

void placedplayer(const savedfile& f, const fileversion& now) {
  rememberversion(f.path, now);
  // By now the index may hold another character or none. Comparing paths keeps one player's save
  // from clearing another's `unsaved` mark.
  player* p = players.find(f.index);
  if (p && playerpath(p->name) == f.path) p->unsaved = false;
}

// The file changed after the save took the text on memory: taken again (a missing file is
// made again: a character can be online with its file gone), unless the player went offline.
retaken retakeplayer(savedfile& f, const fileversion&) {
  const player* p = players.find(f.index);
  if (!p || !savedwithworld(*p) || playerpath(p->name) != f.path) return retaken::gone;
  if (!lookatplayer(f)) return retaken::failed;
  // writeplayer appends, so without this the outdated text would stay in front of the new one.
  f.text.clear();
  writeplayer(*p, f.text);
  return retaken::again;
}

}  // namespace

bool savedwithworld(const player& p) { return p.id != 0 || p.unsaved; }

bool leavegame(int32_t index) {
  player* p = players.find(index);
  if (!p) return false;
  const bool saved = saveplayer(index);
  // Once `id` is 0, this mark alone keeps savedwithworld true, so a failed save is tried again
  // with the world's.
  p->unsaved = !saved;
  p->id = 0;
  return saved;
}

bool addplayerfile(savebatch& batch, int32_t index, bool fromdisk) {
  const player* p = players.find(index);
  if (!p || !isplainname(p->name)) return false;
  savedfile f;
  f.path = playerpath(p->name);
  const fileversion* known = fromdisk ? nullptr : rememberedversion(f.path);
  if (known) {
    f.seen = *known;
    f.remembered = true;
  } else if (!lookatplayer(f)) {
    return false;
  }
  writeplayer(*p, f.text);
  f.index = index;
  f.placed = placedplayer;
  f.retake = retakeplayer;
  batch.files.push_back(std::move(f));
  return true;
}

bool saveplayer(int32_t index, const filewriter& writer, const std::function<void()>& placed) {
  savebatch batch;
  if (!addplayerfile(batch, index)) return false;
  const savedfile& f = batch.files.front();
  if (!writeworldfile(f.path, f.text, writer, placed)) return false;
  placedplayer(f, versionof(f.path));
  return true;
}

void readplayer(player& p, const std::vector<std::string>& lines) { playerfields().read(p, lines); }

bool readplayerfile(const std::string& name, std::vector<std::string>& lines) {
  lines.clear();
  if (!isplainname(name)) return true;
  const std::string path = playerpath(name);
  return readlines(path, lines) || !fileexists(path);
}

void loadplayer(int32_t index) {
  const player* p = players.find(index);
  if (!p) return;
  std::vector<std::string> lines;
  readplayerfile(p->name, lines);
  loadplayer(index, lines);
}

void loadplayer(int32_t index, const std::vector<std::string>& lines) {
  player* p = players.find(index);
  if (!p) return;
  readplayer(*p, lines);
  p->tractortimer = 400;
  // Health is reset along with the maximum: 37 of 500 loads as 500 of 500, while 37 of 501 stays
  // as it is.
  if (p->maxhealth < 501) {
    p->health = 500;
    p->maxhealth = 500;
  }
}

const std::vector<std::string>& playertemplate() {
  static const std::vector<std::string> lines{"x 0",          "y 0",          "z 0", "area inderion station",
                                              "credits 5000", "skillpoints 5"};
  return lines;
}

bool writeplayertemplate(std::string_view name) {
  if (!isplainname(name)) return false;
  makefolder("players");
  std::string path = playerpath(name);
  if (unreadablefile(path)) return false;
  return writeworldfile(path, crlflines(playertemplate()));
}

bool deleteplayerfiles(const std::string& name) {
  // What a record of the character still had to write would bring the file back.
  for (player& p : players)
    if (p.name == name) p.unsaved = false;
  if (!isplainname(name)) return true;
  const std::string path = playerpath(name);
  const bool removed = removeworldfile(path);
  // A later file of the same name must not be compared with the version of the deleted one.
  forgetversion(path);
  unpublish(name);
  return removed;
}
