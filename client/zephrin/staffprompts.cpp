// The typed fields of the staff chains: the one-line editor with the staff screens' sounds.
// Nothing checks a field; the texts go to the server as typed, empty ones included.
#include "connection.h"
#include "prompts.h"
#include "speech.h"
#include "staffscreens.h"

bool askstafffield(clientstate& c, const stafffield& f, std::string& text, size_t room) {
  speak(c, f.prompt);
  fieldkeys k;
  k.speakerased = true;
  k.erasesound = f.editsound;
  k.typesound = f.editsound;
  k.escapebeforeenter = true;
  k.room = room;
  k.escape = [&c](std::string&) {
    speak(c, "canceled");
    return true;
  };
  k.enter = [](std::string&) { return true; };
  text.clear();
  if (editfield(c, text, k) == fieldend::canceled) return false;
  if (f.entersound != noslot) c.sounds().play(f.entersound);
  return true;
}

bool askstaffchain(clientstate& c, const std::vector<stafffield>& fields, const std::string& head,
                   const std::string& joint) {
  std::string message = head;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) message += joint;
    std::string text;
    if (!askstafffield(c, fields[i], text, roomleft(message.size()))) return false;
    message += text;
  }
  sendmessage(c, message);
  return true;
}
