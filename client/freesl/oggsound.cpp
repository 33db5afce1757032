/*
 * Wraps libvorbisfile in a reader that yields whole frames of 16-bit samples, and builds the
 * whole-file decoder on top of it. A stream gives nothing until it is opened; opening closes what
 * was open before. The decoder gathers blocks until a read returns 0, then reduces the channels to
 * one or two.
 */
#include "oggsound.h"

#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdio>

struct oggstream::state {
  OggVorbis_File file{};
  bool open = false;
  int channels = 0;
  int rate = 0;
};

oggstream::oggstream() : s_(std::make_unique<state>()) {}
oggstream::~oggstream() { close(); }

bool oggstream::open(const std::string& path) {
  close();
  if (ov_fopen(path.c_str(), &s_->file) != 0) return false;
  vorbis_info* info = ov_info(&s_->file, -1);
  if (!info || info->channels < 1 || info->rate < 1) {
    // Cleared by hand, because the open flag is still false here and close() would skip it.
    ov_clear(&s_->file);
    return false;
  }
  s_->open = true;
  s_->channels = info->channels;
  s_->rate = int(info->rate);
  return true;
}

void oggstream::close() {
  if (s_->open) ov_clear(&s_->file);
  s_->open = false;
  s_->channels = s_->rate = 0;
}

bool oggstream::isopen() const { return s_->open; }
int oggstream::channels() const { return s_->channels; }
int oggstream::rate() const { return s_->rate; }

int oggstream::read(int16_t* out, int maxframes) {
  if (!s_->open || maxframes <= 0) return 0;
  // One 16-bit sample per channel: a stereo frame takes 4 bytes, so 4096 frames ask for 16384
  // bytes.
  const int framebytes = 2 * s_->channels;
  char* dst = reinterpret_cast<char*>(out);
  int want = maxframes * framebytes;
  int got = 0;
  // ov_read may return far less than asked, so it is called until the buffer is full or the data
  // ends.
  while (got < want) {
    int section = 0;
    long n = ov_read(&s_->file, dst + got, want - got, 0, 2, 1, &section);
    // A gap in the data is passed over and decoding goes on after it; other negative results end
    // the read as the end of the file does.
    if (n == OV_HOLE) continue;
    if (n <= 0) break;
    vorbis_info* info = ov_info(&s_->file, -1);
    if (info && info->channels != s_->channels) break;  // a chained file that changes layout ends here
    got += int(n);
  }
  return got / framebytes;
}

bool oggstream::rewind() { return s_->open && ov_raw_seek(&s_->file, 0) == 0; }

bool decodeogg(const std::string& path, bool mono, pcmsound& out) {
  out = {};
  oggstream in;
  if (!in.open(path)) return false;
  const int ch = in.channels();
  std::vector<int16_t> block(size_t(4096) * ch);
  std::vector<int16_t> all;
  for (;;) {
    int frames = in.read(block.data(), 4096);
    if (frames <= 0) break;
    all.insert(all.end(), block.begin(), block.begin() + std::ptrdiff_t(frames) * ch);
  }
  out.rate = in.rate();
  if (mono && ch > 1) {
    out.channels = 1;
    size_t frames = all.size() / ch;
    out.samples.resize(frames);
    for (size_t f = 0; f < frames; ++f) {
      // Summed as an int because 16 bits would overflow: 30000 and 20000 make 50000, averaged to
      // 25000.
      int sum = 0;
      for (int c = 0; c < ch; ++c) sum += all[f * ch + c];
      out.samples[f] = int16_t(sum / ch);
    }
  } else if (ch > 2) {  // plain sounds play mono or stereo: keep the first two channels
    out.channels = 2;
    size_t frames = all.size() / ch;
    out.samples.resize(frames * 2);
    for (size_t f = 0; f < frames; ++f) {
      out.samples[f * 2] = all[f * ch];
      out.samples[f * 2 + 1] = all[f * ch + 1];
    }
  } else {
    out.channels = ch;
    out.samples = std::move(all);
  }
  // A file that opens but yields no samples counts as a failure too.
  return !out.samples.empty();
}
