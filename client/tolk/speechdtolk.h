// Speech through speech-dispatcher, which Linux screen readers speak with; when it cannot be
// reached (or has no voice to speak with), through an espeak-ng process of our own, started
// only when the program is there. When the environment variable
// ZEPHRIN_SPEECH_LOG names a file, every text is also appended to it as one line (whether or
// not any speech could be heard). ZEPHRIN_SPEECH=none keeps everything silent but the log.
#pragma once
#include <cstdio>
#include <string>

#include "tolk.h"

class speechdtolk : public tolk {
 public:
  speechdtolk();
  ~speechdtolk() override;

  bool Tolk_Load() override;
  bool Tolk_Output(const std::string& text, bool interrupt) override;
  void Tolk_Unload() override;

  // "speech-dispatcher", "espeak-ng" or "none".
  std::string engine() const;
  // True when speech is off on purpose (ZEPHRIN_SPEECH=none).
  bool silenced() const { return silent_; }

 private:
  bool openspeechd();
  bool startespeak();
  void stopespeak();
  std::string logpath_;
  void* spd_ = nullptr;  // the speech-dispatcher connection
  FILE* espeak_ = nullptr;
  int espeakpid_ = -1;
  bool loaded_ = false;
  bool silent_ = false;
};

// Latin-1 text to UTF-8 (the speech service reads UTF-8).
std::string latin1toutf8(const std::string& text);
// Appends one line to the speech log (line ends inside the text become blanks).
void appendspeechlog(const std::string& path, const std::string& text);
