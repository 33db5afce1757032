/*
 * Gives a test client its own folder and fake platform, and deletes the folder when the rig goes.
 * The constructor leaves the keyboard to makekeyboard.
 */
#include "clientrig.h"

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "keyboard.h"
#include "keys.h"
#include "numbers.h"

namespace {

std::string freshfolder(const std::string& name) {
  static int n = 0;
  // The process id separates test programs running side by side, the counter the rigs within one:
  // process 812's third rig, named x, gets x_812_3.
  auto base = std::filesystem::path(testing::TempDir()) / (name + "_" + inttext(long(getpid())) + "_" + inttext(++n));
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  return base.string();
}

}  // namespace

clientrig::clientrig(const std::string& name)
    : folder(freshfolder(name)), p(makefakeplatform(folder + "/downloads")), c(*p) {
  c.workfolder = folder;
  c.logpath = folder + "/soundlog.log";
}

clientrig::~clientrig() {
  // With an error code, a failed removal is ignored instead of thrown out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void clientrig::makekeyboard() {
  c.keys = std::make_unique<keyinput>(*p->keys);
  c.typing = std::make_unique<typist>(*c.keys, *p->clock);
}

const char* basescreenname(basescreen s) {
  switch (s) {
    case basescreen::title:
      return "title";
    case basescreen::accountmenu:
      return "accountmenu";
    case basescreen::playermenu:
      return "playermenu";
    case basescreen::game:
      return "game";
  }
  return "?";
}
