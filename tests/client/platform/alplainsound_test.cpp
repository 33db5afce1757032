// Plain sounds through OpenAL Soft's loopback device: at the listener, volume, frequency and the
// streamed slot.
#include <fstream>
#include <vector>

#include "loopback.h"

namespace {

// The listener is moved off the origin and given a reverberant environment before the sound plays,
// so an even left/right split and silence after the burst show that plain sounds take no notice of
// either.
TEST_F(loopback, plain_sounds_sound_at_the_listener_with_their_volume_and_frequency) {
  ASSERT_TRUE(plain.init());
  ASSERT_TRUE(writeogg("sounds/menumove.ogg", noiseburst(200)));
  fsl.fslSetListenerPosition(50, 0, 3);
  std::ofstream("env_scripts/hall.sndshader") << "preset hangar\r\n";
  fslenvironment env = fsl.fslLoadListenerEnvironment("env_scripts/hall.sndshader");
  fsl.fslSetListenerEnvironment(&env);
  ASSERT_TRUE(plain.load(1, "sounds/menumove.ogg", false));
  plain.play(1, false);
  std::vector<float> pcm = render(600);
  energy e = measure(pcm, 0, 200);
  ASSERT_GT(e.total(), 1.0);
  EXPECT_NEAR(e.left / e.total(), 0.5, 0.05);
  EXPECT_LT(measure(pcm, 250, 600).total(), 1e-6);  // no reverberation tail
  EXPECT_FALSE(plain.isplaying(1));

  plain.setvolume(1, 0);
  plain.play(1, false);
  EXPECT_LT(measure(render(200), 0, 200).total(), 1e-6);

  // Twice its rate: it is over in half its length.
  plain.setvolume(1, 100);
  // Doubling the rate cuts the 200 ms burst to 100 ms, so it still plays after 80 ms and is over
  // by 140 ms.
  plain.setfrequency(1, 2 * rate);
  plain.play(1, false);
  render(80);
  EXPECT_TRUE(plain.isplaying(1));
  render(60);
  EXPECT_FALSE(plain.isplaying(1));

  EXPECT_FALSE(plain.load(2, "sounds/missing.ogg", false));
  // The failed load leaves slot 2 with nothing to play, so even a looping play does not start it.
  plain.play(2, true);
  EXPECT_FALSE(plain.isplaying(2));
  EXPECT_FALSE(plain.load(3, "/etc/passwd", false));
}

TEST_F(loopback, a_streamed_slot_loops_past_its_length_and_ends_when_not_looped) {
  ASSERT_TRUE(plain.init());
  ASSERT_TRUE(writeogg("sounds/menu.ogg", noiseburst(700)));
  ASSERT_TRUE(plain.load(0, "sounds/menu.ogg", false));  // slot 0 streams
  plain.play(0, true);
  std::vector<float> pcm = render(2000);
  EXPECT_TRUE(plain.isplaying(0));
  // With a 700 ms sound this window falls in the third pass, which runs from 1400 to 2100 ms.
  EXPECT_GT(measure(pcm, 1500, 2000).total(), 1.0);
  plain.stop(0);
  EXPECT_FALSE(plain.isplaying(0));
  plain.play(0, false);
  render(400);
  // The loop had reached 2000 ms, 600 ms into its third pass; resuming there would leave only 100
  // ms. Still playing after 400 ms therefore means that play() starts from the beginning.
  EXPECT_TRUE(plain.isplaying(0));
  render(700);
  EXPECT_FALSE(plain.isplaying(0));
  plain.play(0, true);
  plain.stopall();
  EXPECT_FALSE(plain.isplaying(0));
}

}  // namespace
