// The ".sndshader" environment scripts and the refusal of unsafe asset paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assetpath.h"
#include "environment.h"
#include "lines.h"

#ifndef ZEPHRIN_CLIENT_DATA
#error "the tests need the client's data folder"
#endif

namespace {

// Overrides are laid over the preset wherever they stand in the script, so the order of the preset
// line and the property lines does not matter.
TEST(sndshader, a_preset_is_the_start_and_property_lines_override_it) {
  reverbproperties hangar;
  ASSERT_TRUE(reverbpreset("hangar", hangar));
  // One override stands before the preset line and two after it. Density and late reverb delay are
  // not named, so they must keep the hangar values.
  fslenvironment env = readsndshader({"decaytime 2.5", "preset hangar", "gain 0.2", "gainhf 0.5"});
  ASSERT_TRUE(env.valid);
  EXPECT_FALSE(env.dry);
  EXPECT_FLOAT_EQ(env.reverb.decaytime, 2.5f);  // an override before the preset line still wins
  EXPECT_FLOAT_EQ(env.reverb.gain, 0.2f);       // "gainhf" does not set "gain"
  EXPECT_FLOAT_EQ(env.reverb.gainhf, 0.5f);
  EXPECT_FLOAT_EQ(env.reverb.density, hangar.density);
  EXPECT_FLOAT_EQ(env.reverb.latereverbdelay, hangar.latereverbdelay);
}

// clang-format off
TEST(sndshader, every_property_is_read_and_clamped_into_range) {
  // Most values are in range and must come through unchanged. Four are not: decay time 99 becomes
  // 20, echo time 0.5 becomes 0.25, the last late pan part 5 becomes 1, and the second density,
  // -4, becomes 0.
  fslenvironment env = readsndshader({
      "density 0.5", "diffusion 0.25", "gain 0.75", "gainhf 0.125", "gainlf 0.375",
      "decaytime 99", "decayhfratio 1.5", "decaylfratio 0.5", "reflectionsgain 2",
      "reflectionsdelay 0.1", "reflectionspan 0.5, -0.25 0", "latereverbgain 3",
      "latereverbdelay 0.05", "latereverbpan 0 0 5", "echotime 0.5", "echodepth 0.25",
      "modulationtime 1", "modulationdepth 0.5", "airabsorptiongainhf 0.95",
      "hfreference 4000", "lfreference 100", "roomrollofffactor 1", "decayhflimit 0",
      "density -4",  // a later line wins: clamped to 0
  });
  const reverbproperties& p = env.reverb;
  EXPECT_FLOAT_EQ(p.density, 0.0f);
  EXPECT_FLOAT_EQ(p.diffusion, 0.25f);
  EXPECT_FLOAT_EQ(p.gain, 0.75f);
  EXPECT_FLOAT_EQ(p.gainhf, 0.125f);
  EXPECT_FLOAT_EQ(p.gainlf, 0.375f);
  EXPECT_FLOAT_EQ(p.decaytime, 20.0f);
  EXPECT_FLOAT_EQ(p.decayhfratio, 1.5f);
  EXPECT_FLOAT_EQ(p.decaylfratio, 0.5f);
  EXPECT_FLOAT_EQ(p.reflectionsgain, 2.0f);
  EXPECT_FLOAT_EQ(p.reflectionsdelay, 0.1f);
  // A comma between the parts of a vector separates them just as a space does.
  EXPECT_FLOAT_EQ(p.reflectionspan[0], 0.5f);
  EXPECT_FLOAT_EQ(p.reflectionspan[1], -0.25f);
  EXPECT_FLOAT_EQ(p.reflectionspan[2], 0.0f);
  EXPECT_FLOAT_EQ(p.latereverbgain, 3.0f);
  EXPECT_FLOAT_EQ(p.latereverbdelay, 0.05f);
  EXPECT_FLOAT_EQ(p.latereverbpan[2], 1.0f);
  EXPECT_FLOAT_EQ(p.echotime, 0.25f);  // EFX allows at most a quarter second
  EXPECT_FLOAT_EQ(p.echodepth, 0.25f);
  EXPECT_FLOAT_EQ(p.modulationtime, 1.0f);
  EXPECT_FLOAT_EQ(p.modulationdepth, 0.5f);
  EXPECT_FLOAT_EQ(p.airabsorptiongainhf, 0.95f);
  EXPECT_FLOAT_EQ(p.hfreference, 4000.0f);
  EXPECT_FLOAT_EQ(p.lfreference, 100.0f);
  EXPECT_FLOAT_EQ(p.roomrollofffactor, 1.0f);
  EXPECT_EQ(p.decayhflimit, 0);
}
// clang-format on

TEST(sndshader, odd_lines_are_passed_over_and_off_makes_it_dry) {
  // A default-built record holds the values a script starts from when it names no known preset.
  reverbproperties generic;
  // Names must match whole: "gainx" is not "gain", and "offline" is not "off". An unknown preset
  // leaves the starting values in place and does not make the script invalid.
  fslenvironment env = readsndshader({"# a note", "", "gainx 5", "gain", "gain abc", "preset nosuchroom", "offline"});
  ASSERT_TRUE(env.valid);
  EXPECT_FALSE(env.dry);
  EXPECT_FLOAT_EQ(env.reverb.gain, 0.0f);  // "gain abc" reads as 0
  EXPECT_FLOAT_EQ(env.reverb.density, generic.density);
  // The word alone on its line switches the reverb off.
  EXPECT_TRUE(readsndshader({"off"}).dry);
}

TEST(sndshader, preset_names_are_found_in_any_case_with_or_without_underscores) {
  // The first three take the same preset under three spellings; d is for the names that must not
  // be found.
  reverbproperties a, b, c, d;
  ASSERT_TRUE(reverbpreset("spacestation_hall", a));
  ASSERT_TRUE(reverbpreset("SPACESTATIONHALL", b));
  // The long EFX constant name is accepted too, with its common prefix.
  ASSERT_TRUE(reverbpreset("EFX_REVERB_PRESET_SPACESTATION_HALL", c));
  EXPECT_FLOAT_EQ(a.decaytime, b.decaytime);
  EXPECT_FLOAT_EQ(a.decaytime, c.decaytime);
  EXPECT_FALSE(reverbpreset("", d));
  // The start of a preset name is not enough, although several names begin with it.
  EXPECT_FALSE(reverbpreset("spacestation", d));
}

TEST(sndshader, a_missing_script_gives_an_invalid_record) {
  // A failed read shows in the valid flag, so a caller has to test it before using the record.
  EXPECT_FALSE(loadsndshader("/nonexistent/env_scripts/hall.sndshader").valid);
}

// Every script we ship must read, and name a preset that exists, so that no room falls back to
// the generic environment by a typing slip.
TEST(sndshader, every_shipped_script_names_a_known_preset_or_is_off) {
  const std::string folder = std::string(ZEPHRIN_CLIENT_DATA) + "/env_scripts";
  std::vector<std::string> names;
  // Only the stem is kept and the extension is added again below, so a stray file of another type
  // in this folder is looked for as a script of the same name.
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().stem().string());
  // Without this an empty folder would pass, as the loop would have nothing to check.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::vector<std::string> lines;
    ASSERT_TRUE(readlines(folder + "/" + name + ".sndshader", lines));
    bool preset = false, off = false;
    for (const std::string& l : lines) {
      if (l.rfind("preset ", 0) == 0) {
        reverbproperties p;
        // "preset " is 7 characters long, so "preset hangar" leaves "hangar" to look up.
        EXPECT_TRUE(reverbpreset(l.substr(7), p)) << l;
        preset = true;
      }
      off = off || l == "off";
    }
    // A script with neither line would read without error yet leave the room on the generic
    // values.
    EXPECT_TRUE(preset || off);
  }
  // The names the maps and the tram ride use.
  for (const char* needed : {"plain", "hangar", "city", "generic", "psychotic", "spacestationhall",
                             "spacestationcupboard", "spacestationsmallroom"})
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + needed + ".sndshader")) << needed;
}

// clang-format off
TEST(assetpath, absolute_and_climbing_paths_are_refused) {
  // The refused rows cover a leading slash or backslash, a drive letter, two dots in a row, the
  // empty path and a control character. Spaces and subfolders are allowed. "a..b.ogg" climbs
  // nowhere but is refused as well, so the rule looks at the dots and not at whole path parts.
  struct row {
    const char* path;
    bool safe;
  } rows[] = {
      {"sounds/step1.ogg", true},         {"sounds/metal/step1.ogg", true},
      {"sounds/plasma rifle.ogg", true},  {"env_scripts/hangar.sndshader", true},
      {"/etc/passwd", false},             {"\\windows\\x.ogg", false},
      {"c:/sounds/x.ogg", false},         {"../sounds/x.ogg", false},
      {"sounds/../../x.ogg", false},      {"sounds/..", false},
      {"sounds/a..b.ogg", false},         {"", false},
      {"sounds/x\n.ogg", false},
  };
  for (const row& r : rows) EXPECT_EQ(issafeassetpath(r.path), r.safe) << r.path;
}
// clang-format on

}  // namespace
