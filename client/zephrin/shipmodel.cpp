// The area's model from its map file, and the player's place from the player file.
#include "shipmodel.h"

#include <algorithm>
#include <cstdio>

#include "basescreens.h"
#include "clientstate.h"
#include "downloads.h"
#include "files.h"
#include "keyword.h"
#include "lines.h"
#include "platform.h"
#include "speech.h"

namespace {

// The handle is zeroed so that a record freed here can be passed in again without a second free.
void freesound(clientstate& c, soundhandle& h) {
  if (h != 0) c.plat->fsl->fslFreeSound(h, true);
  h = 0;
}

// Runs at each reset with the default sound and again when the map names its own. The old loop is
// stopped and freed first, since the handle is overwritten below.
void loadprobesound(clientstate& c, const std::string& path) {
  freesl& fsl = *c.plat->fsl;
  if (c.probesound != 0) {
    fsl.fslSoundStop(c.probesound);
    fsl.fslFreeSound(c.probesound, true);
  }
  c.probesound = fsl.fslLoadSound(path);
  fsl.fslSoundSetLooping(c.probesound, true);
}

// The rules of every client layout block and single key, in the order the map is tested.
void layoutrules(clientstate& c, keywordrules& r, blockcounter (&n)[8]) {
  // Each kind of block has its own counter, shared by all the rules of that kind, so the index
  // used here must differ for each.
  blockcounter& sp = n[0];
  blockcounter& ro = n[1];
  blockcounter& wa = n[2];
  blockcounter& dr = n[3];
  blockcounter& sy = n[4];
  blockcounter& cl = n[5];
  blockcounter& tr = n[6];
  blockcounter& la = n[7];

  r.block("soundpoint", "endsoundpoint", c.soundpoints, sp)
      .blocknumber("soundpointx", c.soundpoints, sp, &soundpoint::x)
      .blocknumber("soundpointy", c.soundpoints, sp, &soundpoint::y)
      .blocknumber("soundpointz", c.soundpoints, sp, &soundpoint::z)
      .blocktext("soundpointsound", c.soundpoints, sp, &soundpoint::sound);

  // Only loads the slot. Playing is left to the caller, as ongetship does after the map has been
  // read.
  r.key("enginesound", [&c](std::string_view v) {
    c.plat->sounds->release(slotengine);
    c.plat->sounds->load(slotengine, std::string(v));
  });

  r.block("room", "endroom", c.rooms, ro)
      .blocknumber("roomx", c.rooms, ro, &room::x)
      .blocknumber("roomy", c.rooms, ro, &room::y)
      .blocknumber("roomz", c.rooms, ro, &room::z)
      .blocknumber("roomlengthx", c.rooms, ro, &room::lengthx)
      .blocknumber("roomlengthy", c.rooms, ro, &room::lengthy)
      .blocktext("roomenv", c.rooms, ro, &room::env)
      .blocktext("roomdesc", c.rooms, ro, &room::desc)
      .blocktext("roomtype", c.rooms, ro, &room::type)
      .blocktext("roomsound", c.rooms, ro, &room::sound);

  r.block("wall", "endwall", c.walls, wa)
      .blocknumber("wallx", c.walls, wa, &wall::x)
      .blocknumber("wally", c.walls, wa, &wall::y)
      .blocknumber("wallz", c.walls, wa, &wall::z)
      .blocknumber("walllength", c.walls, wa, &wall::length)
      .blocknumber("wallside", c.walls, wa, &wall::side);

  r.block("door", "enddoor", c.doors, dr)
      .blocknumber("doorx", c.doors, dr, &door::x)
      .blocknumber("doory", c.doors, dr, &door::y)
      .blocknumber("doorz", c.doors, dr, &door::z)
      .blocktext("dooropensound", c.doors, dr, &door::opensound)
      .blocktext("doorclosesound", c.doors, dr, &door::closesound)
      .blocknumber("doorside", c.doors, dr, &door::side);

  r.block("shipyard", "endshipyard", c.shipyards, sy)
      .blocknumber("shipyardx", c.shipyards, sy, &shipyard::x)
      .blocknumber("shipyardy", c.shipyards, sy, &shipyard::y)
      .blocknumber("shipyardz", c.shipyards, sy, &shipyard::z);

  // A lift works only once its block has ended.
  r.word("cargolift", [&c] { c.cargolifts.append().active = 0; })
      .word("endcargolift",
            [&c, &cl] {
              // The end word closes the lift the counter stands at, then moves the counter on for
              // the next block. The null check covers an end word for which there is no lift.
              if (cargolift* l = c.cargolifts.find(cl.n)) l->active = 1;
              ++cl.n;
            })
      .blocknumber("cargoliftx", c.cargolifts, cl, &cargolift::x)
      .blocknumber("cargolifty", c.cargolifts, cl, &cargolift::y)
      .blocknumber("cargoliftz", c.cargolifts, cl, &cargolift::z)
      .blocknumber("cargoliftmaxz", c.cargolifts, cl, &cargolift::maxz);

  r.block("tram", "endtram", c.trams, tr)
      .blocknumber("tramx", c.trams, tr, &tram::x)
      .blocknumber("tramy", c.trams, tr, &tram::y)
      .blocknumber("tramz", c.trams, tr, &tram::z)
      .blocknumber("trammaxx", c.trams, tr, &tram::maxx)
      .blocknumber("trammaxy", c.trams, tr, &tram::maxy)
      .blocknumber("trammaxz", c.trams, tr, &tram::maxz);

  r.key("probesound", [&c](std::string_view v) { loadprobesound(c, std::string(v)); });
  // A folder name that is not plain ("..", a path) is refused: no console sounds are listed.
  r.key("cmd", [&c](std::string_view v) {
    // The value "bridge" gives "sounds/bridge" and an empty value gives "sounds/". A refused name
    // gives an empty text, which loadconsolesounds takes as the sign to load nothing.
    c.consolesounddir = v.empty() || isplainname(v) ? "sounds/" + std::string(v) : std::string();
  });

  r.block("ladder", "endladder", c.ladders, la)
      .blocknumber("ladderx", c.ladders, la, &ladder::x)
      .blocknumber("laddery", c.ladders, la, &ladder::y)
      .blocknumber("ladderz", c.ladders, la, &ladder::z)
      .blocknumber("ladderlength", c.ladders, la, &ladder::length);
}

}  // namespace

// Brings the state back to that of an area without a map. Handles kept in the lists are freed
// before the lists are cleared, because clearing first would lose them.
void resetshipmodel(clientstate& c) {
  freesl& fsl = *c.plat->fsl;
  // The default folder, which stays in force when the map has no "cmd" key.
  c.consolesounddir = "sounds/";
  for (soundhandle& h : c.consolesounds) freesound(c, h);
  c.consolesounds.clear();
  for (enemy& e : c.enemies) {
    freesound(c, e.idlesound);
    freesound(c, e.spawnsound);
    freesound(c, e.diesound);
    freesound(c, e.attacksound);
    freesound(c, e.hitsound);
  }
  loadprobesound(c, "sounds/probing.ogg");
  fsl.fslSoundStopAllSounds();
  // The rooms are about to be cleared, so the old area's room must not stay current.
  c.currentroom = -1;
  for (soundpoint& p : c.soundpoints) freesound(c, p.handle);
  emptyshipmodel(c);
}

// Clears the records only and frees no sound. Handles held by enemies and sound points must be
// freed beforehand, as resetshipmodel does.
void emptyshipmodel(clientstate& c) {
  c.enemies.clear();
  c.ladders.clear();
  c.trams.clear();
  c.cargolifts.clear();
  c.soundpoints.clear();
  c.shipyards.clear();
  c.doors.clear();
  c.walls.clear();
  c.rooms.clear();
}

// Adds to whatever the model already holds, so the caller resets the model first.
void readshipmap(clientstate& c, const std::vector<std::string>& lines) {
  keywordrules rules;
  // The rules refer to these counters, which must therefore live until apply has returned. Fresh
  // ones for each map start the numbering over.
  blockcounter counters[8];
  layoutrules(c, rules, counters);
  rules.apply(lines);
}

// Must run after the map is read, since the "cmd" key may change the folder. It appends without
// clearing, so a second call without a reset would list each sound twice.
void loadconsolesounds(clientstate& c) {
  if (c.consolesounddir.empty()) return;  // a refused folder name
  std::string folder = c.consolesounddir + "/";
  for (const std::string& name : listfolder(folder, "cmd*.ogg"))
    c.consolesounds.append(c.plat->fsl->fslLoadSound(folder + name));
}

// The order is fixed: reset, read the map, then load the console sounds from the folder the map
// chose. If the map is refused or absent, the area is left with an empty model and the default
// sounds.
void loadshipmap(clientstate& c) {
  resetshipmodel(c);
  c.missingsaid = false;  // a file missing now is told afresh
  std::vector<std::string> lines;
  std::string path;
  // A map of a name that could reach outside the download folder is never opened.
  if (isplainname(c.loadedship + ".ship")) {
    path = downloadedfile(c, c.loadedship + ".ship");
    readlines(path, lines);  // a map that did not arrive reads as empty
  }
  readshipmap(c, lines);
  // The download is used once and then deleted, so another load needs a new fetch. Path is empty
  // only when the name was refused.
  if (!path.empty()) std::remove(path.c_str());
  loadconsolesounds(c);
}

void readplayerfile(clientstate& c, const std::vector<std::string>& lines) {
  keywordrules rules;
  // A key the file lacks leaves its value as it was. "z" also sets targetz, so both start equal,
  // and "area" chooses the map that loadplayer fetches next.
  rules.key("x", [&c](std::string_view v) { c.posx = readinteger(v); })
      .key("y", [&c](std::string_view v) { c.posy = readinteger(v); })
      .key("z", [&c](std::string_view v) { c.posz = c.targetz = readinteger(v); })
      .key("area", [&c](std::string_view v) { c.loadedship.assign(v); });
  rules.apply(lines);
}

void loadplayer(clientstate& c) {
  // Dropped first, so that a background fetch begun for the old place is not later taken for a
  // file of the new one.
  abandonareafetch(c);  // of the place left
  c.playerfilemissing = false;
  if (isplainname(c.playerfilename)) {
    std::vector<std::string> lines;
    std::string path = downloadedfile(c, c.playerfilename);
    // A player file that did not arrive leaves the place as it was, and is asked for again.
    c.playerfilemissing = !readlines(path, lines);
    readplayerfile(c, lines);
    std::remove(path.c_str());
  }
  // Fetched only now because the player file may just have changed loadedship. Without a player
  // file, this is the map of the area already set.
  c.mapmissing = !fetchareamap(c, c.loadedship);
  c.filestryat = c.now() + areafilesretry;
  loadshipmap(c);
  // Must stay last: the game loop is a base screen and does not return here.
  enterbasescreen(c, basescreen::game);
}

bool areafilesmissing(const clientstate& c) { return c.playerfilemissing || c.mapmissing; }

// Returns true as long as a file is missing, but speaks only on the first such call; loadshipmap
// clears missingsaid for the next area. When both files are missing, the player file is the one
// named.
bool holdforareafiles(clientstate& c) {
  if (!areafilesmissing(c)) return false;
  if (!c.missingsaid) {
    speak(c, c.playerfilemissing ? "The player file of " + c.playerfilename + " has not been downloaded yet."
                                 : "The map of " + c.loadedship + " has not been downloaded yet.");
    c.missingsaid = true;
  }
  return true;
}

// Moves the retry one step per call and never waits: it starts a fetch when the time has come,
// leaves a running one alone, and loads the file once it has arrived.
void fetchmissingareafiles(clientstate& c) {
  if (!areafilesmissing(c)) return;
  // The player file goes first because it names the area, and with it the map to fetch.
  const std::string name = c.playerfilemissing ? c.playerfilename : c.loadedship + ".ship";
  if (c.areafetch.empty()) {
    // The try goes on in the background: a web server that holds the connection holds this
    // file alone, never the frame.
    if (c.now() >= c.filestryat && !beginareafetch(c, name)) c.filestryat = c.now() + areafilesretry;
    return;
  }
  const fetchstate s = areafetchstate(c);
  if (s == fetchstate::running) return;
  // Set before the result is looked at, so a failed fetch also waits areafilesretry before the
  // next try.
  c.filestryat = c.now() + areafilesretry;
  if (s != fetchstate::arrived) return;
  if (c.playerfilemissing) {
    loadplayer(c);  // enters the game afresh
  } else {
    // Cleared before the load, so areafilesmissing no longer reports the map that has just
    // arrived.
    c.mapmissing = false;
    loadshipmap(c);
  }
}
