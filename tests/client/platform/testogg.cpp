/*
 * Makes the sounds the tests play: noise of a known length, encoded as a mono Ogg Vorbis file.
 * Samples from `noiseburst` go to `writeogg`, which feeds them to the encoder in chunks, collects
 * the packets into Ogg pages and writes the pages out. The three header packets must come before
 * any audio.
 */
#include "testogg.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstdlib>
#include <random>

bool writeogg(const std::string& path, const std::vector<float>& samples, int rate) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, rate, 0.4f) != 0) {
    std::fclose(f);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);
  ogg_packet header, comm, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comm);
  ogg_stream_packetin(&os, &code);
  ogg_page og;
  // Flushing puts the headers on pages of their own, since Vorbis audio has to begin on a fresh
  // page.
  while (ogg_stream_flush(&os, &og)) {
    std::fwrite(og.header, 1, og.header_len, f);
    std::fwrite(og.body, 1, og.body_len, f);
  }
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    // 2500 samples go in as 1024, 1024 and 452. The next round gets 0, which tells the encoder
    // that the input has ended.
    size_t n = std::min<size_t>(1024, samples.size() - pos);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, int(n));
      for (size_t i = 0; i < n; ++i) buf[0][i] = samples[pos + i];
      vorbis_analysis_wrote(&vd, int(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) {
          std::fwrite(og.header, 1, og.header_len, f);
          std::fwrite(og.body, 1, og.body_len, f);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
    // Ends the loop even when no page carried the end mark, after writing out what is still held
    // back.
    if (n == 0 && !eos) {
      while (ogg_stream_flush(&os, &og)) {
        std::fwrite(og.header, 1, og.header_len, f);
        std::fwrite(og.body, 1, og.body_len, f);
      }
      eos = true;
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  // Buffered data may fail to reach the disk only now, so the result of closing counts too.
  return std::fclose(f) == 0;
}

std::vector<float> noiseburst(int ms, int silencems, int rate) {
  // The fixed seed gives the same noise on each call, so measured energies can be compared between
  // runs.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> d(-0.8f, 0.8f);
  std::vector<float> out(size_t(ms) * rate / 1000, 0.0f);
  for (float& s : out) s = d(rng);
  out.resize(out.size() + size_t(silencems) * rate / 1000, 0.0f);
  return out;
}
