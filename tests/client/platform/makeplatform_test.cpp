// The real bundle without an audio device: sounds still play, and end, in real time, because
// lifts and trams wait for their sounds to finish.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform.h"
#include "soundfolder.h"

namespace {

// Polls `playing` until it answers false, for at most five seconds; true when it did.
template <class F>
bool endswithin5s(F playing) {
  for (int i = 0; i < 500; ++i) {
    if (!playing()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(realplatform, with_the_silent_device_a_sound_plays_and_then_ends) {
  soundfolder folder;
  ASSERT_TRUE(writeogg("sounds/short.ogg", noiseburst(1000)));  // long enough to be caught playing on a loaded machine
  realplatformoptions options;
  options.silent = true;
  auto p = makerealplatform(options);
  ASSERT_TRUE(p->fsl->fslInit(0));
  p->fsl->fslInitSourceManager(1000000000);
  ASSERT_TRUE(p->sounds->init());

  unsigned h = p->fsl->fslLoadSound("sounds/short.ogg");
  p->fsl->fslSoundPlay(h);
  EXPECT_TRUE(p->fsl->fslSoundIsPlaying(h));
  EXPECT_TRUE(endswithin5s([&] { return p->fsl->fslSoundIsPlaying(h); }));

  ASSERT_TRUE(p->sounds->load(100, "sounds/short.ogg", false));
  ASSERT_TRUE(p->sounds->load(0, "sounds/short.ogg", false));
  p->sounds->play(100, false);
  p->sounds->play(0, false);
  EXPECT_TRUE(p->sounds->isplaying(100));
  EXPECT_TRUE(p->sounds->isplaying(0));
  EXPECT_TRUE(endswithin5s([&] { return p->sounds->isplaying(100); }));
  EXPECT_TRUE(endswithin5s([&] { return p->sounds->isplaying(0); }));

  // A loop goes on until it is stopped.
  p->sounds->play(0, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_TRUE(p->sounds->isplaying(0));
  p->sounds->stop(0);
  EXPECT_FALSE(p->sounds->isplaying(0));
}

TEST(realplatform, the_clock_moves_forward_and_sleeps) {
  auto p = makerealplatform({"downloads", true, ""});
  int64_t a = p->clock->now();
  p->clock->sleep(20);
  EXPECT_GE(p->clock->now() - a, 20);
  EXPECT_EQ(p->http->folder(), "downloads");
  EXPECT_TRUE(p->net->initnetwork());
}

}  // namespace
