// The real sound layers rendered through OpenAL Soft's loopback device: what the player would
// hear, sample by sample.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "alplainsound.h"
#include "alsystem.h"
#include "openalfreesl.h"
#include "soundfolder.h"

constexpr int rate = alsystem::loopbackrate;

struct energy {
  double left = 0, right = 0;
  double total() const { return left + right; }
};

class loopback : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fsl.fslInit(0));
    fsl.fslInitSourceManager(1000000000);
    ASSERT_EQ(al->devicename(), "loopback");
  }

  // Renders `ms` and returns it (left, right interleaved).
  std::vector<float> render(int ms) {
    std::vector<float> out(size_t(ms) * rate / 1000 * 2);
    const int block = 441;  // 10 ms steps, so the streams are fed as the device moves on
    for (size_t f = 0; f < out.size() / 2; f += block) {
      int n = int(std::min<size_t>(block, out.size() / 2 - f));
      al->render(out.data() + f * 2, n);
      plain.feedstreams();
    }
    return out;
  }

  static energy measure(const std::vector<float>& pcm, int fromms, int toms) {
    energy e;
    size_t from = size_t(fromms) * rate / 1000, to = std::min(pcm.size() / 2, size_t(toms) * rate / 1000);
    for (size_t f = from; f < to; ++f) {
      e.left += double(pcm[f * 2]) * pcm[f * 2];
      e.right += double(pcm[f * 2 + 1]) * pcm[f * 2 + 1];
    }
    return e;
  }

  soundfolder folder;
  std::shared_ptr<alsystem> al = std::make_shared<alsystem>(aloutput::loopback);
  openalfreesl fsl{al};
  alplainsounds plain{al};
};
