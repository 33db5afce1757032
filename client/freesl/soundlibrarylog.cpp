#include "soundlibrarylog.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <mutex>

namespace {

constexpr size_t keptlines = 50;

std::mutex& keptlock() {
  static std::mutex m;
  return m;
}

std::deque<std::string>& kept() {
  static std::deque<std::string> lines;
  return lines;
}

// ALSA's error handler: the place of the message, then the message as printf would format it.
void alsaerror(const char* file, int line, const char* function, int, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  char whole[768];
  std::snprintf(whole, sizeof whole, "ALSA lib %s:%d:(%s) %s", file ? file : "?", line, function ? function : "?",
                text);
  std::lock_guard g(keptlock());
  kept().emplace_back(whole);
  if (kept().size() > keptlines) kept().pop_front();
}

using alsahandler = void (*)(const char*, int, const char*, int, const char*, ...);
using sethandler = int (*)(alsahandler);

// OpenAL Soft loads ALSA itself; loading the same library first hands it our handler. A
// system without ALSA has nothing to quieten.
void quietalsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  if (auto set = reinterpret_cast<sethandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(alsaerror);
  // The library stays loaded: the handler must outlive every ALSA call.
}

}  // namespace

void quietsoundlibraries() {
  static std::once_flag once;
  std::call_once(once, [] {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    quietalsa();
  });
}

std::vector<std::string> soundlibrarymessages() {
  std::lock_guard g(keptlock());
  return {kept().begin(), kept().end()};
}

bool writesoundlog(const std::string& path, const std::string& why) {
  std::ofstream out(path, std::ios::app);
  if (!out) return false;
  out << why << "\n";
  for (const std::string& line : soundlibrarymessages()) out << line << "\n";
  return bool(out.flush());
}
