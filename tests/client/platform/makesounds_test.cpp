// tools/makesounds makes every sound the client and the sample world name, each a real mono
// 44.1 kHz Ogg Vorbis file with something to hear in it, and keeps them on a second run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "lines.h"
#include "oggsound.h"

#ifndef ZEPHRIN_SOURCE_ROOT
#error "the test needs the source tree"
#endif

namespace fs = std::filesystem;

namespace {

const std::string root = ZEPHRIN_SOURCE_ROOT;

// The files the client's own code names.
// clang-format off
const char* const clientsounds[] = {
    "pa.ogg", "step1.ogg", "step2.ogg", "explode1fx.ogg", "explode2fx.ogg", "explode3fx.ogg",
    "cargolift.ogg", "cargoliftstart.ogg", "cargoliftfinish.ogg", "wallfx.ogg", "probing.ogg",
    "menu.ogg", "menumove.ogg", "menuselect.ogg", "chat.ogg", "engine.ogg", "aiming.ogg",
    "fusionjump.ogg", "tramstart.ogg", "tram.ogg", "tramstop.ogg", "distantdestroy.ogg",
    "targetlocked.ogg", "phased.ogg", "pm.ogg", "suitupgrade.ogg", "tractor.ogg", "tractorin.ogg",
    "getitem.ogg", "dooropen8fx.ogg", "doorclose8fx.ogg", "enemy1.ogg", "enemy1spawn.ogg",
    "enemy1die.ogg", "enemy1attack.ogg", "enemy1hit.ogg", "plasma rifle.ogg", "plasmareload.ogg",
    "fusioncutter.ogg", "fusioncutterreload.ogg", "repair1.ogg", "repair2.ogg", "room37.ogg",
    "room38.ogg", "room44.ogg", "room48.ogg", "cmd1.ogg",
};
// clang-format on

// The sounds the build made (the zsounds target runs tools/makesounds into the client's data
// folder before this test is built): they are checked where they are, not made again.
class makesounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
#ifdef ZEPHRIN_BUILT_SOUNDS
    out = ZEPHRIN_BUILT_SOUNDS;
#endif
  }
  static void checksound(const std::string& name) {
    SCOPED_TRACE(name);
    pcmsound pcm;
    ASSERT_TRUE(decodeogg(out + "/" + name, false, pcm));
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_EQ(pcm.rate, 44100);
    int peak = 0;
    for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 3000);  // something to hear
    EXPECT_GT(pcm.lengthms(), 20);
  }
  static void checkworld();
  static void checkrerun();
  static inline std::string out;
};

TEST_F(makesounds, makes_every_sound_the_client_and_the_sample_world_name_and_keeps_them_on_a_second_run) {
  if (out.empty()) GTEST_SKIP() << "the build makes no sounds (ZEPHRIN_SOUNDS is off)";
  for (const char* name : clientsounds) checksound(name);
  checkworld();
  checkrerun();
}

void makesounds::checkworld() {
  const fs::path world = root + "/data/server";
  if (!fs::exists(world)) return;
  std::set<std::string> sounds, floors, consoles;
  const std::regex soundpath("sounds/([^,\"\\r\\n]*\\.ogg)");
  for (const auto& e : fs::recursive_directory_iterator(world)) {
    if (!e.is_regular_file() || e.path().extension() == ".md") continue;
    std::vector<std::string> lines;
    if (!readlines(e.path().string(), lines)) continue;
    for (const std::string& l : lines) {
      for (std::sregex_iterator m(l.begin(), l.end(), soundpath), end; m != end; ++m) sounds.insert((*m)[1]);
      if (l.rfind("roomtype ", 0) == 0 && l.size() > 9) floors.insert(l.substr(9));
      if (l.rfind("cmd ", 0) == 0 && l.size() > 4) consoles.insert(l.substr(4));
    }
  }
  EXPECT_FALSE(sounds.empty());
  EXPECT_FALSE(floors.empty());
  for (const std::string& s : sounds) checksound(s);
  for (const std::string& f : floors) {
    SCOPED_TRACE(f);
    int steps = 0;
    for (const auto& e : fs::directory_iterator(out + "/" + f))
      if (e.path().filename().string().rfind("step", 0) == 0) {
        checksound(f + "/" + e.path().filename().string());
        ++steps;
      }
    EXPECT_GE(steps, 2);
  }
  for (const std::string& c : consoles) checksound(c + "/cmd1.ogg");
}

void makesounds::checkrerun() {
  auto before = fs::last_write_time(out + "/pa.ogg");
  std::string command = "bash '" + root + "/tools/makesounds' '" + out + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(fs::last_write_time(out + "/pa.ogg"), before);
}

}  // namespace
