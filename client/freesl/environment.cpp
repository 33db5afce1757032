/*
 * Turns the text of a sound shader script into reverb settings within the ranges of OpenAL's EAX
 * reverb effect. loadsndshader reads the file and hands its lines to readsndshader, which goes
 * over them twice: first for a named preset, then for the single properties that override it. The
 * preset comes from a fixed table through reverbpreset, and clampreverb runs last, over whatever
 * the preset and the property lines left. No OpenAL call is made here; only the constants and
 * preset values of its headers are used.
 */
#include "environment.h"

#include <AL/efx-presets.h>
#include <AL/efx.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

#include "keyword.h"
#include "lines.h"

namespace {

// The name may be written with underscores for reading, since the lookup reduces it with presetkey
// before comparing.
struct presetentry {
  const char* name;
  EFXEAXREVERBPROPERTIES p;
};

// Each preset macro expands to a braced list full of commas. It still counts as one argument here,
// because arguments are split before they are expanded.
#define ZPRESET(name, macro) \
  { name, macro }
// Searched from the top and the first match wins, so two names must not become equal once their
// underscores are dropped.
const presetentry presets[] = {
    ZPRESET("generic", EFX_REVERB_PRESET_GENERIC),
    ZPRESET("paddedcell", EFX_REVERB_PRESET_PADDEDCELL),
    ZPRESET("room", EFX_REVERB_PRESET_ROOM),
    ZPRESET("bathroom", EFX_REVERB_PRESET_BATHROOM),
    ZPRESET("livingroom", EFX_REVERB_PRESET_LIVINGROOM),
    ZPRESET("stoneroom", EFX_REVERB_PRESET_STONEROOM),
    ZPRESET("auditorium", EFX_REVERB_PRESET_AUDITORIUM),
    ZPRESET("concerthall", EFX_REVERB_PRESET_CONCERTHALL),
    ZPRESET("cave", EFX_REVERB_PRESET_CAVE),
    ZPRESET("arena", EFX_REVERB_PRESET_ARENA),
    ZPRESET("hangar", EFX_REVERB_PRESET_HANGAR),
    ZPRESET("carpetedhallway", EFX_REVERB_PRESET_CARPETEDHALLWAY),
    ZPRESET("hallway", EFX_REVERB_PRESET_HALLWAY),
    ZPRESET("stonecorridor", EFX_REVERB_PRESET_STONECORRIDOR),
    ZPRESET("alley", EFX_REVERB_PRESET_ALLEY),
    ZPRESET("forest", EFX_REVERB_PRESET_FOREST),
    ZPRESET("city", EFX_REVERB_PRESET_CITY),
    ZPRESET("mountains", EFX_REVERB_PRESET_MOUNTAINS),
    ZPRESET("quarry", EFX_REVERB_PRESET_QUARRY),
    ZPRESET("plain", EFX_REVERB_PRESET_PLAIN),
    ZPRESET("parkinglot", EFX_REVERB_PRESET_PARKINGLOT),
    ZPRESET("sewerpipe", EFX_REVERB_PRESET_SEWERPIPE),
    ZPRESET("underwater", EFX_REVERB_PRESET_UNDERWATER),
    ZPRESET("drugged", EFX_REVERB_PRESET_DRUGGED),
    ZPRESET("dizzy", EFX_REVERB_PRESET_DIZZY),
    ZPRESET("psychotic", EFX_REVERB_PRESET_PSYCHOTIC),
    ZPRESET("spacestation_alcove", EFX_REVERB_PRESET_SPACESTATION_ALCOVE),
    ZPRESET("spacestation_mediumroom", EFX_REVERB_PRESET_SPACESTATION_MEDIUMROOM),
    ZPRESET("spacestation_shortpassage", EFX_REVERB_PRESET_SPACESTATION_SHORTPASSAGE),
    ZPRESET("spacestation_longpassage", EFX_REVERB_PRESET_SPACESTATION_LONGPASSAGE),
    ZPRESET("spacestation_largeroom", EFX_REVERB_PRESET_SPACESTATION_LARGEROOM),
    ZPRESET("spacestation_hall", EFX_REVERB_PRESET_SPACESTATION_HALL),
    ZPRESET("spacestation_cupboard", EFX_REVERB_PRESET_SPACESTATION_CUPBOARD),
    ZPRESET("spacestation_smallroom", EFX_REVERB_PRESET_SPACESTATION_SMALLROOM),
    ZPRESET("castle_smallroom", EFX_REVERB_PRESET_CASTLE_SMALLROOM),
    ZPRESET("castle_hall", EFX_REVERB_PRESET_CASTLE_HALL),
    ZPRESET("factory_hall", EFX_REVERB_PRESET_FACTORY_HALL),
    ZPRESET("factory_smallroom", EFX_REVERB_PRESET_FACTORY_SMALLROOM),
    ZPRESET("icepalace_hall", EFX_REVERB_PRESET_ICEPALACE_HALL),
    ZPRESET("wooden_hall", EFX_REVERB_PRESET_WOODEN_HALL),
    ZPRESET("sport_emptystadium", EFX_REVERB_PRESET_SPORT_EMPTYSTADIUM),
    ZPRESET("prefab_workshop", EFX_REVERB_PRESET_PREFAB_WORKSHOP),
    ZPRESET("dome_tomb", EFX_REVERB_PRESET_DOME_TOMB),
    ZPRESET("pipe_large", EFX_REVERB_PRESET_PIPE_LARGE),
    ZPRESET("pipe_resonant", EFX_REVERB_PRESET_PIPE_RESONANT),
    ZPRESET("outdoors_valley", EFX_REVERB_PRESET_OUTDOORS_VALLEY),
    ZPRESET("chapel", EFX_REVERB_PRESET_CHAPEL),
    ZPRESET("smallwaterroom", EFX_REVERB_PRESET_SMALLWATERROOM),
};
#undef ZPRESET

// Copies field by field, so reverbproperties need not share the layout of the OpenAL struct. A
// field added there has to be added here, in clampreverb and in readsndshader as well.
reverbproperties fromefx(const EFXEAXREVERBPROPERTIES& e) {
  reverbproperties p;
  p.density = e.flDensity;
  p.diffusion = e.flDiffusion;
  p.gain = e.flGain;
  p.gainhf = e.flGainHF;
  p.gainlf = e.flGainLF;
  p.decaytime = e.flDecayTime;
  p.decayhfratio = e.flDecayHFRatio;
  p.decaylfratio = e.flDecayLFRatio;
  p.reflectionsgain = e.flReflectionsGain;
  p.reflectionsdelay = e.flReflectionsDelay;
  // The size comes from the destination, which therefore must not be larger than the three floats
  // of the source.
  std::memcpy(p.reflectionspan, e.flReflectionsPan, sizeof p.reflectionspan);
  p.latereverbgain = e.flLateReverbGain;
  p.latereverbdelay = e.flLateReverbDelay;
  std::memcpy(p.latereverbpan, e.flLateReverbPan, sizeof p.latereverbpan);
  p.echotime = e.flEchoTime;
  p.echodepth = e.flEchoDepth;
  p.modulationtime = e.flModulationTime;
  p.modulationdepth = e.flModulationDepth;
  p.airabsorptiongainhf = e.flAirAbsorptionGainHF;
  p.hfreference = e.flHFReference;
  p.lfreference = e.flLFReference;
  p.roomrollofffactor = e.flRoomRolloffFactor;
  p.decayhflimit = e.iDecayHFLimit;
  return p;
}

// Lower case without underscores: "SPACESTATION_HALL", "spacestation_hall" and
// "spacestationhall" are one name (a room's environment name cannot hold "_").
std::string presetkey(std::string_view s) {
  std::string out;
  // The cast matters: std::tolower is undefined for a negative char, which bytes above 127 can be.
  for (char c : s)
    if (c != '_') out += char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Leniently read floats: leading blanks, then as much of a number as there is; nothing gives 0.
std::string_view skipblanks(std::string_view v) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  return v;
}

// Takes one number off the front of v together with the separators after it, so repeated calls
// walk along a list. From "+0.5, x 2" three calls give 0.5, 0 and 2.
float readfloat(std::string_view& v) {
  v = skipblanks(v);
  // std::from_chars does not accept a leading plus sign.
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  float f = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
  // A number outside the range of float, such as 1e99, also ends up here and reads as 0.
  if (ec != std::errc()) {
    // The unreadable word is dropped up to the next blank or comma; left in place, it would be met
    // again by the next call and hide the numbers after it.
    f = 0;
    while (!v.empty() && v.front() != ' ' && v.front() != '\t' && v.front() != ',') v.remove_prefix(1);
  } else {
    v.remove_prefix(size_t(end - v.data()));
  }
  while (!v.empty() && (v.front() == ',' || v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  return f;
}

float clampf(float v, float lo, float hi) { return std::clamp(v, lo, hi); }

}  // namespace

// Leaves `out` untouched when the name is unknown. "EFX_REVERB_PRESET_CASTLE_HALL" becomes
// "efxreverbpresetcastlehall", loses its 15-letter prefix and matches "castle_hall", whose key is
// "castlehall".
bool reverbpreset(std::string_view name, reverbproperties& out) {
  std::string n = presetkey(name);
  if (n.rfind("efxreverbpreset", 0) == 0) n = n.substr(15);
  for (const presetentry& e : presets)
    if (n == presetkey(e.name)) {
      // Replaces the whole struct, so anything set in it earlier is lost.
      out = fromefx(e.p);
      return true;
    }
  return false;
}

// OpenAL rejects an effect property outside its range instead of adjusting it, so each value is
// brought to the nearest limit. A decaytime of 50 becomes 20, and one that could not be read, and
// so is 0, becomes 0.1.
reverbproperties clampreverb(const reverbproperties& in) {
  reverbproperties p = in;
  p.density = clampf(p.density, AL_EAXREVERB_MIN_DENSITY, AL_EAXREVERB_MAX_DENSITY);
  p.diffusion = clampf(p.diffusion, AL_EAXREVERB_MIN_DIFFUSION, AL_EAXREVERB_MAX_DIFFUSION);
  p.gain = clampf(p.gain, AL_EAXREVERB_MIN_GAIN, AL_EAXREVERB_MAX_GAIN);
  p.gainhf = clampf(p.gainhf, AL_EAXREVERB_MIN_GAINHF, AL_EAXREVERB_MAX_GAINHF);
  p.gainlf = clampf(p.gainlf, AL_EAXREVERB_MIN_GAINLF, AL_EAXREVERB_MAX_GAINLF);
  p.decaytime = clampf(p.decaytime, AL_EAXREVERB_MIN_DECAY_TIME, AL_EAXREVERB_MAX_DECAY_TIME);
  p.decayhfratio = clampf(p.decayhfratio, AL_EAXREVERB_MIN_DECAY_HFRATIO, AL_EAXREVERB_MAX_DECAY_HFRATIO);
  p.decaylfratio = clampf(p.decaylfratio, AL_EAXREVERB_MIN_DECAY_LFRATIO, AL_EAXREVERB_MAX_DECAY_LFRATIO);
  p.reflectionsgain = clampf(p.reflectionsgain, AL_EAXREVERB_MIN_REFLECTIONS_GAIN, AL_EAXREVERB_MAX_REFLECTIONS_GAIN);
  p.reflectionsdelay =
      clampf(p.reflectionsdelay, AL_EAXREVERB_MIN_REFLECTIONS_DELAY, AL_EAXREVERB_MAX_REFLECTIONS_DELAY);
  p.latereverbgain = clampf(p.latereverbgain, AL_EAXREVERB_MIN_LATE_REVERB_GAIN, AL_EAXREVERB_MAX_LATE_REVERB_GAIN);
  p.latereverbdelay = clampf(p.latereverbdelay, AL_EAXREVERB_MIN_LATE_REVERB_DELAY, AL_EAXREVERB_MAX_LATE_REVERB_DELAY);
  p.echotime = clampf(p.echotime, AL_EAXREVERB_MIN_ECHO_TIME, AL_EAXREVERB_MAX_ECHO_TIME);
  p.echodepth = clampf(p.echodepth, AL_EAXREVERB_MIN_ECHO_DEPTH, AL_EAXREVERB_MAX_ECHO_DEPTH);
  p.modulationtime = clampf(p.modulationtime, AL_EAXREVERB_MIN_MODULATION_TIME, AL_EAXREVERB_MAX_MODULATION_TIME);
  p.modulationdepth = clampf(p.modulationdepth, AL_EAXREVERB_MIN_MODULATION_DEPTH, AL_EAXREVERB_MAX_MODULATION_DEPTH);
  p.airabsorptiongainhf =
      clampf(p.airabsorptiongainhf, AL_EAXREVERB_MIN_AIR_ABSORPTION_GAINHF, AL_EAXREVERB_MAX_AIR_ABSORPTION_GAINHF);
  p.hfreference = clampf(p.hfreference, AL_EAXREVERB_MIN_HFREFERENCE, AL_EAXREVERB_MAX_HFREFERENCE);
  p.lfreference = clampf(p.lfreference, AL_EAXREVERB_MIN_LFREFERENCE, AL_EAXREVERB_MAX_LFREFERENCE);
  p.roomrollofffactor =
      clampf(p.roomrollofffactor, AL_EAXREVERB_MIN_ROOM_ROLLOFF_FACTOR, AL_EAXREVERB_MAX_ROOM_ROLLOFF_FACTOR);
  p.decayhflimit = p.decayhflimit ? 1 : 0;
  for (float& f : p.reflectionspan) f = clampf(f, -1.0f, 1.0f);
  for (float& f : p.latereverbpan) f = clampf(f, -1.0f, 1.0f);
  return p;
}

// An empty list of lines still gives a valid environment, holding the default reverb after
// clamping.
fslenvironment readsndshader(const std::vector<std::string>& lines) {
  fslenvironment env;
  env.valid = true;
  reverbproperties& p = env.reverb;
  // The preset is applied first wherever its line stands, so that every property line
  // overrides it.
  {
    keywordrules first;
    // The result is ignored on purpose of leniency: an unknown preset leaves the defaults
    // standing.
    first.key2("preset", [&](std::string_view v) { reverbpreset(skipblanks(v), p); });
    first.apply(lines);
  }
  // "preset" has no rule in this second set; one here would wipe out the property lines above it.
  // With "gain 0.5" before "preset cave", the result is the cave with a gain of 0.5.
  keywordrules rules;
  // The inner lambda refers to the field itself, not to the parameter, so it stays usable after f
  // returns, as long as env lives.
  auto f = [&rules](const char* key, float& field) {
    rules.key2(key, [&field](std::string_view v) { field = readfloat(v); });
  };
  // The pointer is captured by value because the parameter is gone when the rule runs. Missing
  // components read as 0: "reflectionspan 0.5" gives 0.5, 0, 0 and keeps nothing of the preset's
  // vector.
  auto f3 = [&rules](const char* key, float* field) {
    rules.key2(key, [field](std::string_view v) {
      for (int i = 0; i < 3; ++i) field[i] = readfloat(v);
    });
  };
  f("density", p.density);
  f("diffusion", p.diffusion);
  f("gain", p.gain);
  f("gainhf", p.gainhf);
  f("gainlf", p.gainlf);
  f("decaytime", p.decaytime);
  f("decayhfratio", p.decayhfratio);
  f("decaylfratio", p.decaylfratio);
  f("reflectionsgain", p.reflectionsgain);
  f("reflectionsdelay", p.reflectionsdelay);
  f3("reflectionspan", p.reflectionspan);
  f("latereverbgain", p.latereverbgain);
  f("latereverbdelay", p.latereverbdelay);
  f3("latereverbpan", p.latereverbpan);
  f("echotime", p.echotime);
  f("echodepth", p.echodepth);
  f("modulationtime", p.modulationtime);
  f("modulationdepth", p.modulationdepth);
  f("airabsorptiongainhf", p.airabsorptiongainhf);
  f("hfreference", p.hfreference);
  f("lfreference", p.lfreference);
  f("roomrollofffactor", p.roomrollofffactor);
  // Read as a number, so any value other than 0 switches the limit on, and a word that is no
  // number switches it off.
  rules.key2("decayhflimit", [&p](std::string_view v) { p.decayhflimit = readfloat(v) != 0 ? 1 : 0; });
  // Only sets the flag; the reverb values are still read and clamped as usual.
  rules.word("off", [&env] { env.dry = true; });
  rules.apply(lines);
  // Has to follow both passes, as the rules store numbers just as they were read: "gain 3" is 3
  // until here and 1 afterwards.
  p = clampreverb(p);
  return env;
}

// A file that cannot be read gives a default environment, with neither `valid` nor `script` set
// here.
fslenvironment loadsndshader(const std::string& path) {
  std::vector<std::string> lines;
  if (!readlines(path, lines)) return {};
  fslenvironment env = readsndshader(lines);
  env.script = path;
  return env;
}
