// The builder menu and its chains. The menu stays open across any number of chains until
// Escape; its frames dispatch the server's answers, so the "getship" that follows a change
// reloads the map while the menu is open.
#include <array>

#include "connection.h"
#include "frame.h"
#include "input.h"
#include "menus.h"
#include "prompts.h"
#include "screens.h"
#include "speech.h"
#include "staffscreens.h"

namespace {

struct builderitem {
  const char* spoken;
  void (*run)(clientstate&);  // nullptr: the item is heard and chosen, and does nothing
};

// Row order is menu order: cursor position n picks element n - 1, so position 3 speaks "build new
// room" and runs asknewroom. A new row needs the array size in both places here and
// builderitemcount below changed together.
const std::array<builderitem, 12>& builderitems() {
  static const std::array<builderitem, 12> items = {{
      {"build new space structure", asknewship},
      {"build new planetary body", nullptr},
      {"build new room", asknewroom},
      {"build new wall", asknewwall},
      {"build new door", asknewdoor},
      {"build new airlock", asknewairlock},
      {"build new console", asknewconsole},
      {"build new floor", asknewdeck},
      {"build a soundpoint", asknewsound},
      {"build a cargo lift", asknewcargolift},
      {"build a new ladder", asknewladder},
      {"build new ship system", asknewsystem},
  }};
  return items;
}

// Must equal the size of the table above, because the Enter check trusts this number alone. A
// larger value would let it index past the last row, a smaller one would make the last rows
// impossible to choose.
constexpr int64_t builderitemcount = 12;

// Fields that play nothing.
std::vector<stafffield> quiet(const std::vector<std::string>& prompts) {
  std::vector<stafffield> fields;
  fields.reserve(prompts.size());
  for (const std::string& p : prompts) fields.push_back({p, noslot, noslot});
  return fields;
}

// The pause after each message of the console run but the last, so that the server takes
// them in order.
constexpr int64_t consolepause = 5;

// Asks texts one field after another until an empty one; false when canceled.
bool asklist(clientstate& c, const std::string& prompt, const std::string& head, std::vector<std::string>& list) {
  // The empty answer is the end mark and is not stored, so Enter at the first prompt gives an
  // empty list and still returns true. After a cancel the list keeps what was already added, and
  // the caller has to drop it.
  for (;;) {
    std::string text;
    // The limit is worked out from the head this text will later be sent behind, so the head
    // passed in should be the one asknewconsole puts in front of it.
    if (!askstafffield(c, {prompt, noslot, noslot}, text, roomleft(head.size()))) return false;
    if (text.empty()) return true;
    list.push_back(text);
  }
}

bool askconsolefield(clientstate& c, const std::string& prompt, const std::string& head, std::string& text) {
  // Unlike in asklist, an empty text is an ordinary answer here: false means canceled and nothing
  // else.
  return askstafffield(c, {prompt, noslot, noslot}, text, roomleft(head.size()));
}

}  // namespace

void saybuilderitem(clientstate& c) {
  // The clamp has to come before the lookup: the menu opens with menupos 0, and 0 - 1 turned into
  // size_t would be a huge index.
  clampcursor(c, builderitemcount);
  speak(c, builderitems()[size_t(c.menupos - 1)].spoken);
}

void runbuildermenu(clientstate& c) {
  // Position 0 lies before the first item, so Enter pressed before any cursor key plays the select
  // sound and chooses nothing.
  c.menupos = 0;
  speak(c, "select object to build");
  screenloop(c, framekind::full, [&] {
    cursorkeys(c, saybuilderitem);
    if (keypressed(c, key_escape)) {
      speak(c, "cancel");
      return false;
    }
    if (keypressed(c, key_enter)) {
      c.sounds().play(slotmenuselect);
      // The cursor is shared: a menu opened on top may have left it anywhere.
      if (c.menupos >= 1 && c.menupos <= builderitemcount) {
        // The chain runs to its end inside this call, nested in the menu's own frame, and the menu
        // carries on afterwards. Position 2 has no function, so the null test keeps it from being
        // called.
        if (auto run = builderitems()[size_t(c.menupos - 1)].run) run(c);
      }
    }
    return true;
  });
}

void asknewship(clientstate& c) {
  std::vector<stafffield> fields =
      quiet({"enter secx of new ship", "enter secy for new ship", "enter secz of new ship",
             "enter the ship this new vessel is docked at", "Enter the current planet this new ship is docked at.",
             "Enter hull strength of new ship.", "Enter the max hull strength for this new ship.",
             "enter name of new ship", "enter class of new ship"});
  // The last two of the eleven fields are added by hand because they carry slotmenumove, which
  // quiet cannot give. They must stay after the nine above, as the list order is the order of the
  // answers.
  fields.push_back({"Enter the max speed of this new ship.", slotmenumove, noslot});
  fields.push_back({"enter engine sound", slotmenumove, noslot});
  askstaffchain(c, fields, "newship", ",");
}

void asknewroom(clientstate& c) {
  // This chain alone passes "_" as its last argument where the other build chains pass ",". The
  // two lengths are end coordinates, as in the client's room struct: a room that starts at x 10
  // and is five steps wide has lengthx 14, not 5.
  askstaffchain(c,
                quiet({"enter room x", "enter y coordinate of room", "enter z coordinate of room",
                       "enter lengthx of room. Note, this must be grater than the x coordinate of the room.",
                       "Enter lengthy of room. Same as lengthx but effects y coordinates.",
                       "enter the sound file the room will play as background",
                       "enter the environment this room will have", "enter room type", "enter room description"}),
                "newroom", "_");
}

void asknewwall(clientstate& c) {
  const char* side =
      "Enter the side value for the wall. 1 if it should effect left and right movement, 0 for up and down.";
  // Length is an end coordinate here too, matching the wall struct: a wall covering y 3 to y 8
  // takes 8.
  askstaffchain(c,
                quiet({"enter wall x", "enter y coordinate of wall.", "enter wall z coordinate",
                       "enter length of wall.", side}),
                "newwall", ",");
}

void asknewdoor(clientstate& c) {
  const char* side =
      "Enter the side value for this door. 1 if it blocks left and right movement, "
      "0 if it blocks up and down movement.";
  // Side is the fourth answer, between the position and the two sounds, while asknewwall has it
  // last after the length. Keep the two orders apart when changing either list.
  askstaffchain(c,
                quiet({"enter door x", "enter door y", "enter door z", side, "enter opening sound for door",
                       "enter close sound for door"}),
                "newdoor", ",");
}

void asknewairlock(clientstate& c) {
  askstaffchain(c,
                quiet({"enter x coordinate of airlock", "enter y coordinate of airlock",
                       "enter z coordinate of airlock"}),
                "newairlock", ",");
}

void asknewdeck(clientstate& c) {
  askstaffchain(c,
                quiet({"enter name of deck", "enter starting z coord for new floor",
                       "enter max z coordinate for new floor"}),
                "newdeck", ",");
}

void asknewsound(clientstate& c) {
  askstaffchain(c,
                quiet({"enter x position of new soundpoint.", "enter y position of soundpoint",
                       "enter z position of soundpoint", "enter the sound that the soundpoint will play."}),
                "newsound", ",");
}

void asknewcargolift(clientstate& c) {
  // The z asked for is the lower deck and maxz the upper one, as the cargolift struct holds them.
  askstaffchain(c, quiet({"enter cargo lift x", "enter cargo lift y", "enter cargo lift z", "enter maxz of cargolift"}),
                "newcargolift", ",");
}

void asknewladder(clientstate& c) {
  // The ladder struct keeps length as the top y, so a ladder from y 2 up to y 9 takes 9 rather
  // than 7.
  askstaffchain(c,
                quiet({"enter x position of ladder", "enter y position of ladder", "enter z position of ladder",
                       "enter length of ladder"}),
                "newladder", ",");
}

void asknewsystem(clientstate& c) {
  askstaffchain(c,
                quiet({"Enter x position of ship system.", "enter y position of ship system",
                       "enter z position of ship system.",
                       "enter maxx of this system, this is where the system will normally sit when not damaged.",
                       "enter the max damage value that this system can hold before it is dislodged.",
                       "enter name of ship system"}),
                "newsystem", ",");
}

// A console is sent as a run of messages that the server writes as one block: opened by
// "placeconsole", closed by "placeendconsole", each message but the last followed by a pause.
void asknewconsole(clientstate& c) {
  // Every answer is collected before the first message goes out. A cancel at any prompt therefore
  // just returns, and the server is never left with a block that was opened and not closed.
  std::string x, y, z, name, system;
  std::vector<std::string> functions, skills;
  if (!askconsolefield(c, "enter x position of new console.", "placeconsolex ", x)) return;
  if (!askconsolefield(c, "enter y position of console", "placeconsoley ", y)) return;
  if (!askconsolefield(c, "enter z position of console", "placeconsolez ", z)) return;
  if (!askconsolefield(c, "enter name of console", "placeconsolename ", name)) return;
  if (!asklist(c, "enter a function for this console, leave blank to finish.", "placeconsolestation ", functions))
    return;
  if (!asklist(c, "enter a skill that the console will require, leave blank to finish.", "placeconsoleskill ", skills))
    return;
  if (!askconsolefield(c, "enter system name that this console is linked to.", "placeconsolesystem ", system)) return;

  // The sending order is not the asking order: the system is asked last but goes out ahead of the
  // functions and skills. With two functions and one skill the run holds 6 + 2 + 1 = 9 messages,
  // so the pauses add up to 45 ms before the closing one.
  std::vector<std::string> run = {"placeconsole",       "placeconsolex " + x,       "placeconsoley " + y,
                                  "placeconsolez " + z, "placeconsolename " + name, "placeconsolesystem " + system};
  // Each entry gets a message of its own, so no separator is needed, and an empty list adds none.
  for (const std::string& f : functions) run.push_back("placeconsolestation " + f);
  for (const std::string& s : skills) run.push_back("placeconsoleskill " + s);
  for (const std::string& message : run) {
    sendmessage(c, message);
    waitms(c, consolepause);
  }
  sendmessage(c, "placeendconsole");
}
