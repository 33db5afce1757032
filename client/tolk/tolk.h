// The screen-reader bridge: loaded once at start-up, then handed texts to speak. The game
// speaks through it without interrupting (every text is queued after what is being said).
#pragma once
#include <string>

class tolk {
 public:
  virtual ~tolk() = default;
  // Connects to the speech service; the result may be ignored.
  virtual bool Tolk_Load() = 0;
  // Speaks a text (8-bit text, bytes above 127 read as Latin-1), queued after what is being
  // said, or cutting it off when `interrupt`. True when the text was handed over.
  virtual bool Tolk_Output(const std::string& text, bool interrupt) = 0;
  virtual void Tolk_Unload() = 0;
};
