// The client's one state: everything the screens, the frame and the message dispatcher share.
// Lists and model tables are 1-based (element 0 holds nothing); an index from a message or a
// map is looked up with table<T>::find / valid.
#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "environment.h"
#include "keyboard.h"
#include "keys.h"
#include "platform.h"
#include "screens.h"
#include "table.h"

// A positional sound handle of the sound layer; 0 means none. Handles are never reused.
using soundhandle = unsigned int;

// A plain sound slot that holds nothing.
constexpr int noslot = -1;

// The plain sound slots every screen refers to by number.
enum plainslot : int {
  slotmenumusic = 0,
  slotmenumove = 1,
  slotmenuselect = 2,
  slotchat = 3,
  slotengine = 20,
  slotaiming = 21,
  slotfusionjump = 50,
  slottramstart = 100,
  slottram = 101,
  slottramstop = 102,
  slotdistantdestroy = 200,
  slottargetlocked = 201,
  slotphased = 202,
  slotpm = 300,
  slotsuitupgrade = 301,
  slotroomambience = 400,  // the current room's background loop, streamed
  slottractor = 1000,
  slottractorin = 1001,
  slotgetitem = 9000,
};

// ---- the model of the area the player stands in, built from its map file ----

struct room {
  int64_t x = 0, y = 0, z = 0;
  int64_t lengthx = 0, lengthy = 0;  // largest x and y inside the room (coordinates)
  std::string type;                  // floor type: the folder "sounds/<type>" of its footsteps
  std::string spare;                 // never set or read
  std::string desc;
  std::string sound;  // background loop file
  std::string env;    // reverberation environment name; empty keeps the current one
};

struct wall {
  int64_t x = 0, y = 0, z = 0;
  int64_t length = 0;  // largest y the wall covers
  int64_t side = 0;    // 1 blocks sideways steps
};

struct door {
  int64_t open = 0;  // 1 open, 0 closed
  int64_t x = 0, y = 0, z = 0;
  int64_t side = 0;  // 1 worked from beside it on x, 0 from above or below on y
  std::string opensound, closesound;
};

struct ladder {
  int64_t x = 0, y = 0, z = 0;
  int64_t length = 0;  // the top y
};

struct cargolift {
  int64_t active = 0;
  int64_t x = 0, y = 0, z = 0;  // z is the lower deck
  int64_t maxz = 0;             // the upper deck
};

struct tram {
  int64_t x = 0, y = 0, z = 0;           // one station
  int64_t maxx = 0, maxy = 0, maxz = 0;  // the other station
};

struct shipyard {
  int64_t x = 0, y = 0, z = 0;
};

struct soundpoint {
  int64_t x = 0, y = 0, z = 0;
  std::string sound;
  soundhandle handle = 0;  // loaded by the game loop
};

// An enemy released by the server's "espawn"; the game loop moves it and loads its sounds.
struct enemy {
  soundhandle attacksound = 0;
  int64_t x = 0, y = 0, z = 0;
  int64_t movetimer = 0, movetimer2 = 0;  // ms between chase steps, time of the last step
  int64_t health = 0;
  soundhandle idlesound = 0, spawnsound = 0, diesound = 0, hitsound = 0;
  int64_t dead = 0;
};

enum class basescreen { title, accountmenu, playermenu, game };

struct clientstate {
  explicit clientstate(platform& p) : plat(&p) {}
  clientstate(const clientstate&) = delete;
  clientstate& operator=(const clientstate&) = delete;

  platform* plat;  // sound, speech, keyboard, window, clock, network, downloads

  // The layers, for short calls: c.fsl().fslSoundPlay(h), c.sounds().play(slotmenumove).
  freesl& fsl() { return *plat->fsl; }
  plainsounds& sounds() { return *plat->sounds; }
  clocksource& clock() { return *plat->clock; }
  windowsystem& window() { return *plat->window; }
  int64_t now() { return plat->clock->now(); }

  // The keyboard: the per-key press flags (`keystate`) and the typed-character reader, made
  // at start-up.
  std::unique_ptr<keyinput> keys;
  std::unique_ptr<typist> typing;

  std::mt19937_64 random{std::random_device{}()};

  // Folders: the program runs in its data folder (sounds/, env_scripts/), so every sound and
  // script path is relative to it; "errorlog.log" goes into the work folder (where it was
  // started); downloads land in plat->http->folder().
  std::string datafolder;
  std::string workfolder = ".";
  std::string logpath;  // the client's log (clientlog.h); empty for none

  // ---- connection ----
  bool connection = false;  // a server connection is open
  std::string serverhost;
  int64_t serverport = 0;
  std::string serverdir;  // folder of the download address, from "dir"
  int64_t lastheard = 0;  // when the last datagram came from the server
  bool ingame = false;    // the game loop is the base screen: the server must be heard from
  int64_t askedat = -1;   // when a message still unanswered was sent (askserver); -1 for none

  // ---- menus and timers ----
  int32_t menupos = 0;  // cursor of whichever menu is open
  int64_t shottimer = 20, shottimer2 = 0;
  int64_t tramtimer = 200, tramtimer2 = 0;
  int64_t liftsteptimer = 500, liftsteptimer2 = 0;
  int64_t walktimer = 400, walktimer2 = 0;
  int64_t ambiencevolume = 100;
  int roomambience = noslot;  // the slot of the current room's background loop

  // ---- lists filled by the server's messages ----
  table<std::string> copylist, menuitems, targetlist, pricelist, decklist, inventorylist, statuslog, dockshiplist,
      shipnames, shiptypelist, viewlist, objectlist, messagelog, functionlist, skilllist, playernames;
  int64_t baycount = 0, airlockcount = 0;  // sizes of the numbered menus
  int64_t autodestmode = 0;                // 1: the object menu sets the autopilot destination

  // ---- the area's model ----
  table<enemy> enemies;
  table<ladder> ladders;
  table<tram> trams;
  table<cargolift> cargolifts;
  table<soundpoint> soundpoints;
  table<shipyard> shipyards;
  table<door> doors;
  table<wall> walls;
  table<room> rooms;
  std::string consolesounddir = "sounds/";
  table<soundhandle> consolesounds;
  int64_t currentroom = -1;
  std::string loadedship;      // the area's map name
  std::string playerfilename;  // the last player file asked for
  // The files of the area that have not arrived yet: until they do, the player's place is not
  // known, and no step, place or door message may leave (the server would keep it).
  bool playerfilemissing = false;
  bool mapmissing = false;
  bool missingsaid = false;  // a key has said why it does nothing
  int64_t filestryat = 0;    // when the missing files are asked for again
  std::string areafetch;     // the address of the one on its way in the background, if any

  // ---- the player ----
  int64_t posx = 0, posy = 0, posz = 0;
  int64_t targetz = 0;  // the deck a cargo lift is taking the player to
  int64_t aiming = 0;
  int64_t statuspos = 0, messagepos = 0;  // cursors of statuslog and messagelog
  int64_t fightcount = 0;
  std::string floortype;  // floor type of the current room

  // ---- positional sounds ----
  soundhandle pasound = 0;
  table<soundhandle> stepsounds;     // the footstep set
  soundhandle stepsound = 0;         // the last footstep played
  table<soundhandle> explodesounds;  // hits on the player
  soundhandle liftsound = 0, liftstartsound = 0, liftstopsound = 0;
  soundhandle bumpsound = 0;
  soundhandle probesound = 0;
  soundhandle firesound = 0;
  int64_t firex = 0, firey = 0, firez = 0;
  soundhandle walksound = 0;    // another player's footstep
  soundhandle effectsound = 0;  // the one door or tram effect loaded at a time
  fslenvironment listenerenv;   // the reverberation environment in force

  // ---- the screens a server message opens; tests put stand-ins here ----
  screencalls screens = realscreens();
};
