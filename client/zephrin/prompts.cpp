// The typed prompts. Every field is the same editor: Backspace reads back and removes the last
// character, typed characters are appended unspoken, Enter and Escape end the field. The
// prompts differ in their texts, sounds, the order of Enter and Escape, and the message.
#include "prompts.h"

#include <vector>

#include "clientstate.h"
#include "connection.h"
#include "frame.h"
#include "input.h"
#include "speech.h"

namespace {

void playslot(clientstate& c, int slot) {
  if (slot != noslot) c.sounds().play(slot);
}

void append(std::string& text, const std::string& more, size_t room) {
  if (text.size() >= room) return;
  text += more.substr(0, room - text.size());
}

}  // namespace

size_t roomleft(size_t used) { return used >= longestmessage ? 0 : longestmessage - used; }

fieldend editfield(clientstate& c, std::string& text, const fieldkeys& k) {
  fieldend end = fieldend::accepted;
  auto escape = [&] {
    if (!keypressed(c, key_escape)) return false;
    end = fieldend::canceled;
    return k.escape(text);
  };
  auto enter = [&] {
    if (!keypressed(c, key_enter)) return false;
    end = fieldend::accepted;
    return k.enter(text);
  };
  // One key action a frame: a paste or an erase ends the frame's tests, so a key that comes in
  // the same frame is neither typed nor taken for Enter or Escape.
  screenloop(c, framekind::full, [&] {
    if (k.paste != pastemode::none && keypressed(c, key_tab)) {
      append(text, c.window().getclipboard(), k.room);
      if (k.paste == pastemode::spoken) speak(c, "Pasted clip board.");
      return true;
    }
    if (keypressed(c, key_backspace)) {
      if (k.speakerased) speak(c, text.empty() ? std::string() : text.substr(text.size() - 1));
      if (!text.empty()) text.pop_back();
      playslot(c, k.erasesound);
      return true;
    }
    if (k.escapebeforeenter) {
      if (escape() || enter()) return false;
    } else {
      if (enter() || escape()) return false;
    }
    std::string typed = keyboardchar(c);
    if (!typed.empty() && typed[0] != backspacechar && text.size() < k.room) {
      text += typed;
      playslot(c, k.typesound);
    }
    return true;
  });
  return end;
}

namespace {

// One prompt of the game: its fields in order, each spoken with its own prompt text, and the
// message built from them all on the last Enter.
// clang-format off
struct promptrules {
  std::vector<std::string> prompts;
  std::string canceltext = "canceled";
  int erasesound = slotmenumove;
  int typesound = slotmenumove;
  int entersound = slotmenuselect;   // when a field ends with Enter
  bool soundaftersend = false;       // the last field's sound comes after the message
  bool speakerased = true;
  bool firstcancels = true;          // first field: Escape wins over Enter in one frame
  bool restcancel = false;           // later fields
  pastemode paste = pastemode::none; // first field only
  std::string head;                  // the message: head, then the fields joined by `joint`
  std::string joint;
};
// clang-format on

void runprompt(clientstate& c, const promptrules& p) {
  std::vector<std::string> fields;
  size_t used = p.head.size();
  for (size_t i = 0; i < p.prompts.size(); ++i) {
    bool last = i + 1 == p.prompts.size();
    speak(c, p.prompts[i]);
    fieldkeys k;
    k.speakerased = p.speakerased;
    k.erasesound = p.erasesound;
    k.typesound = p.typesound;
    k.escapebeforeenter = i == 0 ? p.firstcancels : p.restcancel;
    k.paste = i == 0 ? p.paste : pastemode::none;
    k.room = roomleft(used);
    k.escape = [&](std::string&) {
      speak(c, p.canceltext);
      return true;
    };
    k.enter = [](std::string&) { return true; };
    std::string text;
    if (editfield(c, text, k) == fieldend::canceled) return;
    used += text.size() + (last ? 0 : p.joint.size());
    fields.push_back(text);
    if (!last || !p.soundaftersend) playslot(c, p.entersound);
  }
  std::string message = p.head;
  for (size_t i = 0; i < fields.size(); ++i) message += (i ? p.joint : std::string()) + fields[i];
  sendmessage(c, message);
  if (p.soundaftersend) playslot(c, p.entersound);
}

promptrules oneline(const std::string& prompt, const std::string& head) {
  promptrules p;
  p.prompts = {prompt};
  p.head = head;
  return p;
}

promptrules destination(const std::string& head) {
  promptrules p;
  p.prompts = {"Enter x coordinate.", "Enter y coordinate.", "Enter z coordinate."};
  p.head = head;
  p.joint.assign(1, ',');  // not = ",": g++ 12 at -O3 warns of an overlapping copy that cannot happen
  return p;
}

}  // namespace

void asklineinput(clientstate& c, const std::string& field) {
  promptrules p = oneline("type a line of input.", field + " ");
  // A new account password is never read back.
  p.speakerased = field != "changepwd";
  runprompt(c, p);
}

void askheading(clientstate& c) {
  promptrules p = oneline("Enter heading to turn too.", "heading ");
  p.canceltext = "heading unchanged";
  p.typesound = noslot;
  p.soundaftersend = true;
  p.firstcancels = false;
  runprompt(c, p);
}

void askspeed(clientstate& c) {
  promptrules p = oneline("Enter speed to set.", "setspeed ");
  p.canceltext = "speed unchanged";
  p.entersound = slotmenumove;
  p.firstcancels = false;
  runprompt(c, p);
}

void askdestination(clientstate& c) { runprompt(c, destination("setdest dest")); }

void askgaldest(clientstate& c) { runprompt(c, destination("setgal dest")); }

void askchat(clientstate& c) {
  promptrules p = oneline("Enter message to chat.", "chat ");
  p.entersound = noslot;
  p.paste = pastemode::spoken;
  runprompt(c, p);
}

void asknameship(clientstate& c) {
  promptrules p = oneline("Enter the name for your new vessel.", "nameship ");
  p.firstcancels = false;
  runprompt(c, p);
}

void askpa(clientstate& c) {
  promptrules p = oneline("Enter message to chat over the pa.", "pa ");
  p.entersound = noslot;
  p.firstcancels = false;
  runprompt(c, p);
}

void askpm(clientstate& c) {
  promptrules p;
  p.prompts = {"enter a player to pm your message too.", "Enter message to pm."};
  p.head = "pm";
  p.joint.assign(1, '_');
  p.erasesound = noslot;
  p.typesound = noslot;
  p.entersound = noslot;
  p.firstcancels = false;
  p.paste = pastemode::silent;
  runprompt(c, p);
}
