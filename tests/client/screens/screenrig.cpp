/*
 * Runs a single client screen in the rig's own working folder and turns the way it ends into
 * something a test can check. The constructor moves the process into that folder, so relative
 * paths resolve there, and the destructor moves it back. Scripted keys are handed out by a hook on
 * keyboard readings, so script has to be called before run starts the screen. Whatever the screen
 * throws to leave is caught in run and kept as a name.
 */
#include "screenrig.h"

#include <filesystem>
#include <fstream>
#include <map>

#include "basescreens.h"

screenrig::screenrig() : clientrig("zephrin_screens"), oldfolder(std::filesystem::current_path().string()) {
  std::filesystem::current_path(folder);
  std::filesystem::create_directories(folder + "/downloads");
  makekeyboard();
  p->fnet->open("127.0.0.1", 1234);
  c.connection = true;
  c.serverhost = "127.0.0.1";
  c.serverdir = "web";
  // No test may run for ever: the window closes after a long while.
  p->fwindow->closeonevents = 200000;
}

// The rig's folder goes when the rig does; the process leaves it first.
screenrig::~screenrig() {
  // The error_code form reports a failure instead of throwing, which a destructor must not do.
  std::error_code ignored;
  std::filesystem::current_path(oldfolder, ignored);
}

void screenrig::forget() {
  p->fspeech->clear();
  p->fnet->sent.clear();
}

void screenrig::script(const std::vector<step>& steps, bool closeafter) {
  // Counting starts after the readings already made: with 4 done, first is 5, so two steps go down
  // on readings 5 and 7 and the close request comes on 9.
  int first = p->fkeys->readings() + 1;
  p->fkeys->beforeread = [this, steps, first, closeafter](fakekeys& k, int reading) {
    int at = reading - first;
    if (at < 0 || at % 2 != 0) return;
    size_t i = size_t(at / 2);
    if (i < steps.size()) {
      for (int key : steps[i]) k.tap(key);
    } else if (closeafter && i == steps.size()) {
      p->fwindow->closerequest = true;
    }
  };
}

std::vector<screenrig::step> screenrig::typing(const std::string& text) {
  static const std::map<char, int> codes = [] {
    std::map<char, int> m;
    const char* rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    int starts[] = {16, 30, 44};
    for (int r = 0; r < 3; ++r)
      for (int i = 0; rows[r][i]; ++i) m[rows[r][i]] = starts[r] + i;
    for (int d = 1; d <= 9; ++d) m[char('0' + d)] = 1 + d;
    m['0'] = 11;
    m[' '] = 57;
    m['.'] = 52;
    m[','] = 51;
    m['-'] = 12;
    return m;
  }();
  std::vector<step> out;
  // A character outside the table, such as a capital letter, makes at throw std::out_of_range.
  for (char ch : text) out.push_back({codes.at(ch)});
  return out;
}

bool screenrig::run(const std::function<void()>& screen) {
  entered.clear();
  try {
    screen();
    return true;
  } catch (const basescreenentry& e) {
    entered = basescreenname(e.screen);
  } catch (const programend&) {
    entered = "end";
  }
  return false;
}

void screenrig::makefile(const std::string& path, const std::string& content) {
  std::filesystem::path full = std::filesystem::path(folder) / path;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream(full, std::ios::binary) << content;
}

std::vector<std::string> screenrig::slotcalls() const {
  std::vector<std::string> out;
  for (const std::string& call : p->fsounds->calls)
    if (call.rfind("play ", 0) == 0) out.push_back(call);
  return out;
}

steps operator+(steps a, const steps& b) {
  // The left run is taken by value, so the caller's own steps stay unchanged.
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const auto& t : texts) out += (out.empty() ? "" : " | ") + t;
  return out;
}
