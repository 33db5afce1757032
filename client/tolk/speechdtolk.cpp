/*
 * Passes the game's texts to a speech worker that is given two voices in order, speech-dispatcher
 * and then espeak-ng. Tolk_Output logs the text, loads the speech on first use, converts the text
 * to UTF-8 and hands it on. With ZEPHRIN_SPEECH=none no worker is made: loading and output still
 * return true, while engine() says "none".
 */
#include "speechdtolk.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "espeakvoice.h"
#include "files.h"
#include "lines.h"
#include "speechdvoice.h"

std::string latin1toutf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c < 0x80) {
      out += char(c);
    } else {
      // The top two bits go into the first byte and the low six into the second: 0xE9 becomes 0xC3
      // 0xA9.
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

void appendspeechlog(const std::string& path, const std::string& text) { appendfile(path, blanklineends(text) + '\n'); }

speechdtolk::speechdtolk() {
  if (const char* log = std::getenv("ZEPHRIN_SPEECH_LOG")) logpath_ = log;
  if (const char* mode = std::getenv("ZEPHRIN_SPEECH")) silent_ = std::strcmp(mode, "none") == 0;
}

speechdtolk::~speechdtolk() { Tolk_Unload(); }

// Said from the worker's thread: one write of the whole line, so that it never falls between
// the words of another.
void speechdtolk::note(const std::string& line) const {
  std::string whole = line + "\n";
  if (::write(STDOUT_FILENO, whole.data(), whole.size()) < 0) {
    // nowhere to say it; the log still has it
  }
  if (!notelog_.empty()) appendfile(notelog_, whole);
}

bool speechdtolk::Tolk_Load() {
  // A repeated call starts nothing; it reports whether the worker has a voice now.
  if (loaded_) return worker_ ? worker_->engine() != "none" : silent_;
  loaded_ = true;
  if (silent_) return true;
  std::vector<std::unique_ptr<voice>> chain;
  chain.push_back(std::make_unique<speechdvoice>(findspeechdaddress()));
  chain.push_back(std::make_unique<espeakvoice>());
  worker_ = std::make_unique<speechworker>(std::move(chain), [this](const std::string& line) { note(line); });
  worker_->start();
  return worker_->engine() != "none";
}

bool speechdtolk::Tolk_Output(const std::string& text, bool interrupt) {
  if (!logpath_.empty()) appendspeechlog(logpath_, text);
  if (!loaded_) Tolk_Load();
  if (silent_) return true;
  return worker_ && worker_->say(latin1toutf8(text), interrupt);
}

void speechdtolk::Tolk_Unload() {
  // The worker's callback holds this object's address, so the worker goes while the object is
  // still whole. Clearing loaded_ lets the next load or output build a new one.
  if (worker_) worker_->stop();
  worker_.reset();
  loaded_ = false;
}

std::string speechdtolk::engine() const { return worker_ ? worker_->engine() : "none"; }

std::string speechdtolk::startnote() const { return worker_ ? worker_->startnote() : ""; }
