// The reverberation environment record and the ".sndshader" script it is read from.
//
// A script is a keyword file, one property a line, the keyword, a blank, then the value:
//
//   preset spacestation_hall      start from one of OpenAL Soft's EFX presets (by its name in
//                                 efx-presets.h without EFX_REVERB_PRESET_, any case,
//                                 underscores optional)
//   decaytime 2.5                 then any property below overrides the preset (or the generic
//   gain 0.3                      environment when no preset is named)
//
// Properties (the EAX reverb parameters): density, diffusion, gain, gainhf, gainlf, decaytime,
// decayhfratio, decaylfratio, reflectionsgain, reflectionsdelay, reflectionspan (three
// numbers), latereverbgain, latereverbdelay, latereverbpan (three numbers), echotime,
// echodepth, modulationtime, modulationdepth, airabsorptiongainhf, hfreference, lfreference,
// roomrollofffactor, decayhflimit (0 or 1). "off" on a line of its own makes a dry
// environment (no reverberation). Values out of range are clamped to what EFX allows.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct reverbproperties {
  float density = 1.0f;
  float diffusion = 1.0f;
  float gain = 0.3162f;
  float gainhf = 0.8913f;
  float gainlf = 1.0f;
  float decaytime = 1.49f;
  float decayhfratio = 0.83f;
  float decaylfratio = 1.0f;
  float reflectionsgain = 0.05f;
  float reflectionsdelay = 0.007f;
  float reflectionspan[3] = {0, 0, 0};
  float latereverbgain = 1.2589f;
  float latereverbdelay = 0.011f;
  float latereverbpan[3] = {0, 0, 0};
  float echotime = 0.25f;
  float echodepth = 0.0f;
  float modulationtime = 0.25f;
  float modulationdepth = 0.0f;
  float airabsorptiongainhf = 0.9943f;
  float hfreference = 5000.0f;
  float lfreference = 250.0f;
  float roomrollofffactor = 0.0f;
  int decayhflimit = 1;
};

// What the client keeps of a loaded environment.
struct fslenvironment {
  bool valid = false;  // false: the script could not be read; setting it changes nothing
  bool dry = false;    // "off": no reverberation at all
  std::string script;  // the path it was read from
  reverbproperties reverb;
};

// Reads a script's lines into a record (valid). Unknown lines are passed over.
fslenvironment readsndshader(const std::vector<std::string>& lines);
// Reads a script file; a file that cannot be read gives an invalid record.
fslenvironment loadsndshader(const std::string& path);

// One of OpenAL Soft's EFX presets by name, in any case, with or without its underscores
// ("hangar", "spacestation_hall", "spacestationhall", "GENERIC"...).
// False when there is none of that name.
bool reverbpreset(std::string_view name, reverbproperties& out);

// Clamps every property into the range EFX accepts.
reverbproperties clampreverb(const reverbproperties& p);
