/*
 * Speaks texts through one of two outputs, chosen when speech is loaded: the speech-dispatcher
 * connection first, then a pipe to an espeak-ng process. Each text is logged if a log is named,
 * converted to UTF-8 and handed to whichever output is open. Loading happens on the first text if
 * nobody asked for it earlier.
 */
#include "speechdtolk.h"

#include <libspeechd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "files.h"

namespace {
SPDConnection* conn(void* p) { return static_cast<SPDConnection*>(p); }
}  // namespace

std::string latin1toutf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c < 0x80) {
      out += char(c);
    } else {
      // Latin-1 codes equal Unicode code points, so two bytes are enough: 0xE9 becomes 0xC3 (top
      // two bits) and 0xA9 (low six bits).
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

void appendspeechlog(const std::string& path, const std::string& text) {
  std::string line = text;
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  line += '\n';
  appendfile(path, line);
}

speechdtolk::speechdtolk() {
  if (const char* log = std::getenv("ZEPHRIN_SPEECH_LOG")) logpath_ = log;
  if (const char* mode = std::getenv("ZEPHRIN_SPEECH")) silent_ = std::strcmp(mode, "none") == 0;
}

speechdtolk::~speechdtolk() { Tolk_Unload(); }

bool speechdtolk::Tolk_Load() {
  // A repeated call does not connect again, it reports what the first one achieved. A failed load
  // also counts as loaded, so later texts do not retry until Tolk_Unload.
  if (loaded_) return spd_ || espeak_ || silent_;
  loaded_ = true;
  if (silent_) return true;
  spd_ = spd_open("zephrin", "main", nullptr, SPD_MODE_THREADED);
  if (spd_) return true;
  return startespeak();
}

bool speechdtolk::startespeak() {
  // One espeak-ng process reads our texts line by line and speaks them in turn.
  // A speaker that went away must not end the game when it is written to.
  std::signal(SIGPIPE, SIG_IGN);
  espeak_ = popen("espeak-ng 2>/dev/null >/dev/null", "w");
  return espeak_ != nullptr;
}

bool speechdtolk::Tolk_Output(const std::string& text, bool interrupt) {
  // Logged before anything can fail or return early, so silent mode still leaves a record.
  if (!logpath_.empty()) appendspeechlog(logpath_, text);
  if (!loaded_) Tolk_Load();
  if (silent_) return true;
  std::string utf8 = latin1toutf8(text);
  if (spd_) {
    if (interrupt) spd_cancel(conn(spd_));
    return spd_say(conn(spd_), interrupt ? SPD_IMPORTANT : SPD_MESSAGE, utf8.c_str()) >= 0;
  }
  if (espeak_) {
    // The process takes one line as one text, so a line end inside would split it.
    for (char& c : utf8)
      if (c == '\r' || c == '\n') c = ' ';
    utf8 += '\n';
    bool ok = std::fwrite(utf8.data(), 1, utf8.size(), espeak_) == utf8.size();
    // Without the flush the text could sit in the stream's buffer and be spoken late.
    std::fflush(espeak_);
    return ok;
  }
  return false;
}

void speechdtolk::Tolk_Unload() {
  if (spd_) {
    spd_close(conn(spd_));
    spd_ = nullptr;
  }
  if (espeak_) {
    pclose(espeak_);
    espeak_ = nullptr;
  }
  loaded_ = false;
}

std::string speechdtolk::engine() const {
  if (spd_) return "speech-dispatcher";
  if (espeak_) return "espeak-ng";
  return "none";
}
