// Writes small Ogg Vorbis files for the sound tests.
#pragma once
#include <string>
#include <vector>

// Mono samples from -1 to 1 at `rate`.
bool writeogg(const std::string& path, const std::vector<float>& samples, int rate = 44100);

// A burst of noise `ms` long, then `silencems` of silence.
std::vector<float> noiseburst(int ms, int silencems = 0, int rate = 44100);
