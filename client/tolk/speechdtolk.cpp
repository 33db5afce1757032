#include "speechdtolk.h"

#include <fcntl.h>
#include <libspeechd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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
  if (loaded_) return spd_ || espeak_ || silent_;
  loaded_ = true;
  if (silent_) return true;
  return openspeechd() || startespeak();
}

// A speech-dispatcher that answers but has no output module speaks nothing: it counts as none.
bool speechdtolk::openspeechd() {
  // The default address (SPEECHD_ADDRESS, or the session's socket), spawning the service when
  // it is not running. The library's words on a failure are ours to free.
  char* error = nullptr;
  spd_ = spd_open2("zephrin", "main", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
  std::free(error);
  if (!spd_) return false;
  bool voiced = false;
  if (char** modules = spd_list_modules(conn(spd_))) {
    for (char** m = modules; *m; ++m) {
      voiced = voiced || std::strcmp(*m, "dummy") != 0;
      std::free(*m);
    }
    std::free(static_cast<void*>(modules));
  }
  if (voiced) return true;
  spd_close(conn(spd_));
  spd_ = nullptr;
  return false;
}

// One espeak-ng process reads our texts line by line and speaks them in turn. It is started
// directly, not through a shell, so a missing program is seen as missing.
bool speechdtolk::startespeak() {
  // A speaker that went away must not end the game when it is written to.
  std::signal(SIGPIPE, SIG_IGN);
  int pipefd[2];
  if (pipe2(pipefd, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipefd[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char program[] = "espeak-ng";
  char* argv[] = {program, nullptr};
  pid_t pid = -1;
  int failed = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipefd[0]);
  if (failed != 0) {
    close(pipefd[1]);
    return false;
  }
  espeakpid_ = pid;
  espeak_ = fdopen(pipefd[1], "w");
  if (!espeak_) {
    close(pipefd[1]);
    stopespeak();
  }
  return espeak_ != nullptr;
}

void speechdtolk::stopespeak() {
  if (espeak_) std::fclose(espeak_);  // its end of the text: espeak-ng finishes and ends
  espeak_ = nullptr;
  if (espeakpid_ > 0) waitpid(espeakpid_, nullptr, 0);
  espeakpid_ = -1;
}

bool speechdtolk::Tolk_Output(const std::string& text, bool interrupt) {
  if (!logpath_.empty()) appendspeechlog(logpath_, text);
  if (!loaded_) Tolk_Load();
  if (silent_) return true;
  std::string utf8 = latin1toutf8(text);
  if (spd_) {
    if (interrupt) spd_cancel(conn(spd_));
    return spd_say(conn(spd_), interrupt ? SPD_IMPORTANT : SPD_MESSAGE, utf8.c_str()) >= 0;
  }
  if (espeak_) {
    for (char& c : utf8)
      if (c == '\r' || c == '\n') c = ' ';
    utf8 += '\n';
    bool ok = std::fwrite(utf8.data(), 1, utf8.size(), espeak_) == utf8.size();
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
  stopespeak();
  loaded_ = false;
}

std::string speechdtolk::engine() const {
  if (spd_) return "speech-dispatcher";
  if (espeak_) return "espeak-ng";
  return "none";
}
