/*
 * Sets up a complete client over the fake platform, in a temporary folder that is created and
 * removed with the rig. The process works inside that folder for as long as the rig lives, so
 * relative paths resolve there and two rigs should not overlap in one process. A test scripts its
 * keys first and then runs a screen; the keys arrive through a hook on keyboard readings, and the
 * exception that ends the screen is turned into a name. Speech and sent messages gather in the
 * fakes until forget clears them.
 */
#include "screenrig.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "basescreens.h"
#include "keycodes.h"
#include "keyboard.h"
#include "keys.h"
#include "numbers.h"

namespace {

// The process number keeps test processes running side by side apart, and the counter does the
// same for rigs within one process: the third rig of process 812 gets zephrin_screens_812_3. A
// folder left from an earlier run under the same number is emptied first.
std::string freshfolder() {
  static int n = 0;
  auto base = std::filesystem::path(testing::TempDir()) / ("zephrin_screens_" + inttext(long(getpid())) + "_" + inttext(++n));
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  return base.string();
}

const char* basename(basescreen b) {
  switch (b) {
    case basescreen::title:
      return "title";
    case basescreen::accountmenu:
      return "accountmenu";
    case basescreen::playermenu:
      return "playermenu";
    case basescreen::game:
      return "game";
  }
  return "";
}

}  // namespace

// Members are built in the order the struct declares them, not the order written here. The
// platform needs folder, the client state needs the platform and c refers to what cs owns, so the
// declarations must keep that order.
screenrig::screenrig()
    : folder(freshfolder()),
      oldfolder(std::filesystem::current_path().string()),
      p(makefakeplatform(folder + "/downloads")),
      cs(std::make_unique<clientstate>(*p)),
      c(*cs) {
  std::filesystem::current_path(folder);
  std::filesystem::create_directories(folder + "/downloads");
  c.workfolder = folder;
  // The typist holds on to the key input made here, so this line has to come first.
  c.keys = std::make_unique<keyinput>(*p->keys);
  c.typing = std::make_unique<typist>(*c.keys, *p->clock);
  p->fnet->open("127.0.0.1", 1234);
  c.connection = true;
  c.serverhost = "127.0.0.1";
  c.serverdir = "web";
  // No test may run for ever: the window closes after a long while.
  p->fwindow->closeonevents = 200000;
}

screenrig::~screenrig() {
  std::error_code ignored;
  // The process steps out before the folder is removed, and the error_code forms keep a failed
  // clean-up from throwing out of the destructor.
  std::filesystem::current_path(oldfolder, ignored);
  std::filesystem::remove_all(folder, ignored);
}

void screenrig::forget() {
  p->fspeech->clear();
  p->fnet->sent.clear();
}

void screenrig::script(const std::vector<step>& steps, bool closeafter) {
  int first = p->fkeys->readings() + 1;
  p->fkeys->beforeread = [this, steps, first, closeafter](fakekeys& k, int reading) {
    int at = reading - first;
    // Readings at an odd distance from the first give no keys. Steps 0 and 1 go down at distances
    // 0 and 2, and the close request follows at 4.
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
  // Built on the first call and then shared. A letter's code is its row's start plus its place in
  // the row: "d" is 30 + 2 = 32.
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
  for (char ch : text) out.push_back({codes.at(ch)});
  return out;
}

bool screenrig::run(const std::function<void()>& screen) {
  // Cleared first, so that a screen that returns by itself does not show the name from an earlier
  // run.
  entered.clear();
  try {
    screen();
    return true;
  } catch (const basescreenentry& e) {
    entered = basename(e.screen);
  } catch (const programend&) {
    entered = "end";
  }
  return false;
}

void screenrig::makefile(const std::string& path, const std::string& content) {
  // The path has to be relative: joining an absolute one would replace the rig's folder
  // altogether.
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

std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const auto& t : texts) out += (out.empty() ? "" : " | ") + t;
  return out;
}
