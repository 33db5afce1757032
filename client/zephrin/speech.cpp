#include "speech.h"

#include <string>

#include "frame.h"

void speak(clientstate& c, std::string_view text) {
  waitms(c, 1);
  // An empty text says nothing; it is not handed over at all.
  if (!text.empty()) screenreaderoutput(c, text, false);
}

void screenreaderload(clientstate& c) {
  if (c.plat->speech) c.plat->speech->Tolk_Load();
}

bool screenreaderoutput(clientstate& c, std::string_view text, bool interrupt) {
  return c.plat->speech && c.plat->speech->Tolk_Output(std::string(text), interrupt);
}
