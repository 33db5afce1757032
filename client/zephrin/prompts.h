// The typed prompts: a spoken one-line editor that collects what the player types and on
// Enter sends one message. The prompts the server opens are declared with the other screens
// (screens.h); chat and private messages are opened by keys of the game loop.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "screens.h"

struct clientstate;

void askchat(clientstate& c);
void askpm(clientstate& c);

// Tab in a field: nothing, or the clipboard appended (and "Pasted clip board." spoken).
enum class pastemode { none, silent, spoken };

// How one field of a prompt treats its keys. A slot of noslot plays nothing.
struct fieldkeys {
  bool speakerased = true;            // Backspace speaks the character it removes
  int erasesound = 1;                 // Backspace
  int typesound = 1;                  // a typed character
  bool escapebeforeenter = true;      // which wins when both are first pressed in one frame
  pastemode paste = pastemode::none;  // what Tab does
  size_t room = 999;                  // the most characters the text may hold
  // Escape and Enter: true ends the field; false keeps it open (the text stays). Either may
  // also leave the screen altogether.
  std::function<bool(std::string& text)> escape;
  std::function<bool(std::string& text)> enter;
};

// How a field ended.
enum class fieldend { accepted, canceled };

// Runs one field in full frames until Escape or Enter ends it; the typed text is in `text`.
fieldend editfield(clientstate& c, std::string& text, const fieldkeys& keys);

// The room left for a field's text in a message of at most 999 characters that already holds
// `used` other characters.
size_t roomleft(size_t used);
