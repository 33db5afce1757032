// The typed prompts as a table: keys and typed text in, speech, messages and sounds out.
#include <gtest/gtest.h>

#include <optional>

#include "keycodes.h"
#include "prompts.h"
#include "screenrig.h"

namespace {

constexpr int enter = key_enter, esc = key_escape, bksp = key_backspace, tab = key_tab;

// One row of the table. plays has three meanings: nullopt leaves the sounds unchecked, an empty
// list demands silence, and a filled one gives the exact order.
struct promptcase {
  const char* name;
  std::function<void(clientstate&)> open;
  steps keys;
  std::vector<std::string> said;
  std::vector<std::string> sent;
  std::optional<std::vector<std::string>> plays = std::nullopt;  // slot plays in order, when the case checks them
  // What the clipboard holds before the prompt opens; only the rows that paste set it.
  std::string clipboard = "";
};

std::function<void(clientstate&)> lineeditor(const std::string& field) {
  // The field name is copied into the closure, because the table keeps the closure long after the
  // argument is gone.
  return [field](clientstate& c) { asklineinput(c, field); };
}

// clang-format off
const std::vector<promptcase>& promptcases() {
  // typed gives one step for each character. In the first row a, b, c and Backspace each play slot
  // 1 and Enter plays slot 2; the erased "c" is spoken and the field name, a space and "ab" are
  // sent. An empty text is still accepted and leaves the space at the end. Three coordinates are
  // joined by commas, so fields left empty give "dest,,". A private message puts "_" between
  // addressee and text. When Enter and Escape come together, the result depends on the prompt, and
  // in askdestination on the field.
  static const std::vector<promptcase> cases = {
      {"line editor reads back the erased character", lineeditor("newshipname"), typed("abc") + steps{{bksp}, {enter}},
       {"type a line of input.", "c"}, {"newshipname ab"},
       std::vector<std::string>{"play 1", "play 1", "play 1", "play 1", "play 2"}},
      {"line editor Enter at once", lineeditor("miningangle"), {{enter}}, {"type a line of input."}, {"miningangle "}},
      {"line editor cancels when Enter and Escape come together", lineeditor("miningangle"), typed("4") + steps{{enter, esc}},
       {"type a line of input.", "canceled"}, {}},
      {"new password is never read back", lineeditor("changepwd"), typed("ab") + steps{{bksp}, {enter}},
       {"type a line of input."}, {"changepwd a"}},
      {"Backspace on an empty text", lineeditor("newshipname"), {{bksp}, {enter}}, {"type a line of input."},
       {"newshipname "}, std::vector<std::string>{"play 1", "play 2"}},
      {"heading: typed characters are silent", askheading, typed("90") + steps{{enter}}, {"Enter heading to turn too."},
       {"heading 90"}, std::vector<std::string>{"play 2"}},
      {"heading unchanged", askheading, typed("9") + steps{{esc}}, {"Enter heading to turn too.", "heading unchanged"}, {}},
      {"heading accepts when Enter and Escape come together", askheading, typed("9") + steps{{enter, esc}},
       {"Enter heading to turn too."}, {"heading 9"}},
      {"speed", askspeed, typed("5") + steps{{enter}}, {"Enter speed to set."}, {"setspeed 5"},
       std::vector<std::string>{"play 1", "play 1"}},
      {"speed unchanged", askspeed, {{esc}}, {"Enter speed to set.", "speed unchanged"}, {}},
      {"flight destination", askdestination, typed("1") + steps{{enter}} + typed("2") + steps{{enter}} + typed("3") + steps{{enter}},
       {"Enter x coordinate.", "Enter y coordinate.", "Enter z coordinate."}, {"setdest dest1,2,3"},
       std::vector<std::string>{"play 1", "play 2", "play 1", "play 2", "play 1", "play 2"}},
      {"flight destination Escape in the third field", askdestination,
       typed("1") + steps{{enter}} + typed("2") + steps{{enter}} + typed("3") + steps{{esc}},
       {"Enter x coordinate.", "Enter y coordinate.", "Enter z coordinate.", "canceled"}, {}},
      {"flight destination: the first field cancels, the next accept", askdestination,
       steps{{enter, esc}}, {"Enter x coordinate.", "canceled"}, {}},
      {"flight destination: a later field accepts on Enter with Escape", askdestination,
       steps{{enter}, {enter, esc}, {enter}}, {"Enter x coordinate.", "Enter y coordinate.", "Enter z coordinate."},
       {"setdest dest,,"}},
      {"galactic destination", askgaldest, typed("1") + steps{{enter}} + typed("2") + steps{{enter}} + typed("3") + steps{{enter}},
       {"Enter x coordinate.", "Enter y coordinate.", "Enter z coordinate."}, {"setgal dest1,2,3"}},
      {"chat pastes", askchat, steps{{tab}} + typed(" ok") + steps{{enter}}, {"Enter message to chat.", "Pasted clip board."},
       {"chat hello ok"}, std::nullopt, "hello"},
      {"chat cancels when Enter and Escape come together", askchat, typed("x") + steps{{enter, esc}},
       {"Enter message to chat.", "canceled"}, {}},
      // One key action a frame: a character that comes with Backspace or a paste is not typed.
      {"Backspace and a character in one frame erase only", lineeditor("newshipname"),
       typed("ab") + steps{{bksp, key_a}, {enter}}, {"type a line of input.", "b"}, {"newshipname a"}},
      {"a paste and a character in one frame paste only", askchat, steps{{tab, key_a}, {enter}},
       {"Enter message to chat.", "Pasted clip board."}, {"chat hello"}, std::nullopt, "hello"},
      {"ship name", asknameship, typed("vega") + steps{{enter}}, {"Enter the name for your new vessel."}, {"nameship vega"}},
      {"ship announcement", askpa, typed("hi") + steps{{enter}}, {"Enter message to chat over the pa."}, {"pa hi"},
       std::vector<std::string>{"play 1", "play 1"}},
      {"private message with the addressee pasted, without a sound", askpm, steps{{tab}, {enter}} + typed("hi") + steps{{enter}},
       {"enter a player to pm your message too.", "Enter message to pm."}, {"pmAnn Lee_hi"}, std::vector<std::string>{},
       "Ann Lee"},
      {"private message canceled in its second field", askpm, typed("bo") + steps{{enter}} + typed("x") + steps{{esc}},
       {"enter a player to pm your message too.", "Enter message to pm.", "canceled"}, {}},
  };
  return cases;
}
// clang-format on

}  // namespace

TEST(Prompts, Table) {
  for (const promptcase& k : promptcases()) {
    SCOPED_TRACE(k.name);
    screenrig r;
    // Set before the prompt runs, since Tab reads it then.
    r.window().clipboard = k.clipboard;
    r.script(k.keys);
    // Each row has to end by its own keys; a prompt still open when the window closes fails here.
    EXPECT_TRUE(r.run([&] { k.open(r.c); }));
    EXPECT_EQ(joined(r.said()), joined(k.said));
    EXPECT_EQ(joined(r.sent()), joined(k.sent));
    // Tests whether the row gives a list at all; an empty list is still compared.
    if (k.plays) {
      EXPECT_EQ(joined(r.slotcalls()), joined(*k.plays));
    }
  }
}

// Typed or pasted text stops growing when the message would pass 999 characters.
TEST(Prompts, MessageNeverPassesTheLongestTheServerReads) {
  struct longcase {
    const char* name;
    std::function<void(clientstate&)> open;
    steps keys;
    std::string head;
  };
  // The first row pastes and then types, so the limit has to hold for both ways of adding text. In
  // the second the addressee is pasted, and a paste and a typed character follow in the second
  // field, so both fields share one limit.
  std::vector<longcase> cases = {
      {"chat paste then typing", askchat, steps{{tab}} + typed("abc") + steps{{enter}}, "chat "},
      {"private message", askpm, steps{{tab}, {enter}, {tab}} + typed("x") + steps{{enter}}, "pm"},
  };
  for (const longcase& k : cases) {
    SCOPED_TRACE(k.name);
    screenrig r;
    // Longer than a whole message, so even the first paste has to be cut.
    r.window().clipboard = std::string(1200, 'q');
    r.script(k.keys);
    r.run([&] { k.open(r.c); });
    ASSERT_EQ(r.sent().size(), 1u);
    // Exactly 999, so the text is filled up to the limit and not dropped: after the 5 characters
    // of "chat " there is room for 994.
    EXPECT_EQ(r.sent()[0].size(), 999u);
    // The command at the front stays whole; the cut falls on the text.
    EXPECT_EQ(r.sent()[0].substr(0, k.head.size()), k.head);
  }
}

// A prompt keeps its text while a menu opened on top of it runs.
TEST(Prompts, TextSurvivesAMenuOnTop) {
  screenrig r;
  r.c.targetlist.append("t");
  steps keys = typed("ab");
  keys.push_back({});  // the message arrives here and opens the target menu
  // Meant for the target menu on top; if the prompt took it, the line would be canceled and
  // nothing sent.
  keys.push_back({esc});
  keys = keys + typed("c") + steps{{enter}};
  r.script(keys);
  bool delivered = false;
  r.net().peer = nullptr;
  // The hook that presses the scripted keys. It is taken after script and called from the new hook
  // below, as replacing it outright would leave the keys unpressed.
  auto before = r.keys().beforeread;
  r.keys().beforeread = [&](fakekeys& k, int reading) {
    // The flag keeps the message to a single delivery, even if the hook sees the same reading
    // again.
    if (reading == 4 && !delivered) {
      r.net().deliver("targetmenu");
      delivered = true;
    }
    before(k, reading);
  };
  EXPECT_TRUE(r.run([&] { asklineinput(r.c, "newshipname"); }));
  // "ab" comes from before the menu and "c" from after it, so the prompt went on with its own
  // text.
  EXPECT_EQ(joined(r.sent()), "newshipname abc");
  // The one "canceled" belongs to the target menu.
  EXPECT_EQ(joined(r.said()), "type a line of input. | select target | canceled");
}
