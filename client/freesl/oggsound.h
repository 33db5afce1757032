// Ogg Vorbis decoding through libvorbisfile: whole files for short sounds, and a reader that
// hands out a file piece by piece for the sounds that stream.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct pcmsound {
  int channels = 0;              // 1 or 2
  int rate = 0;                  // samples per second
  std::vector<int16_t> samples;  // interleaved
  int64_t lengthms() const { return channels && rate ? int64_t(samples.size() / channels) * 1000 / rate : 0; }
};

// Decodes a whole file; `mono` mixes every channel down to one. False when the file is
// missing or not Ogg Vorbis.
bool decodeogg(const std::string& path, bool mono, pcmsound& out);

// Reads a file in pieces.
class oggstream {
 public:
  oggstream();
  ~oggstream();
  oggstream(const oggstream&) = delete;
  oggstream& operator=(const oggstream&) = delete;

  bool open(const std::string& path);
  void close();
  bool isopen() const;
  int channels() const;
  int rate() const;
  // Up to `maxframes` frames into `out` (interleaved); 0 at the end of the file.
  int read(int16_t* out, int maxframes);
  // Back to the start (for loops).
  bool rewind();

 private:
  struct state;
  std::unique_ptr<state> s_;
};
