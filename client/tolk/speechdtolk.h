// Speech through speech-dispatcher, which Linux screen readers speak with; when it cannot be
// reached (or has no voice to speak with), through an espeak-ng process of our own, started
// only when the program is there. Both are spoken to by the speech worker's thread
// (speechworker.h), never by the game's frame: a service that stops answering is given up for
// the next one within a few seconds, said on the terminal and in the client's log in one line
// ("speech: espeak-ng (speech-dispatcher did not answer)"), and what it had not taken is
// spoken by the next. When the environment variable ZEPHRIN_SPEECH_LOG names a file, every
// text is also appended to it as one line (whether or not any speech could be heard).
// ZEPHRIN_SPEECH=none keeps everything silent but the log.
#pragma once
#include <memory>
#include <string>

#include "speechworker.h"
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
  // Why the engine is not the first choice, when that did not answer at the start, e.g.
  // "speech-dispatcher did not answer"; else empty.
  std::string startnote() const;
  // True when speech is off on purpose (ZEPHRIN_SPEECH=none).
  bool silenced() const { return silent_; }
  // The client's log, where a voice given up while the game runs is noted ("" for none).
  void setnotelog(const std::string& path) { notelog_ = path; }

 private:
  void note(const std::string& line) const;
  std::string logpath_, notelog_;
  std::unique_ptr<speechworker> worker_;
  bool loaded_ = false;
  bool silent_ = false;
};

// Latin-1 text to UTF-8 (the speech service reads UTF-8).
std::string latin1toutf8(const std::string& text);
// Appends one line to the speech log (line ends inside the text become blanks).
void appendspeechlog(const std::string& path, const std::string& text);
