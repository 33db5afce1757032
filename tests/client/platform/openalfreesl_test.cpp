// Positional sound through OpenAL Soft's loopback device: sides, reverberation, lengths, handles
// and more sounds than sources.
#include <cmath>
#include <fstream>
#include <vector>

#include "loopback.h"

namespace {

TEST_F(loopback, a_sound_to_the_right_is_louder_on_the_right_and_one_to_the_left_on_the_left) {
  ASSERT_TRUE(writeogg("sounds/noise.ogg", noiseburst(300)));
  struct place {
    float x;
    bool rightlouder;
  } cases[] = {{6, true}, {-6, false}, {2.5f, true}, {-2.5f, false}};
  for (const place& c : cases) {
    SCOPED_TRACE(c.x);
    // The listener stands away from the origin so that its position has to be reckoned with. At
    // c.x = -6 the sound is at x = 4, which is left of the listener at 10 but still right of the
    // origin; code that ignored the listener would put it on the wrong side.
    fsl.fslSetListenerPosition(10, 3, 2);
    unsigned h = fsl.fslLoadSound("sounds/noise.ogg");
    fsl.fslSoundSetPosition(h, 10 + c.x, 3, 2);
    fsl.fslSoundPlay(h);
    // Energy is a sum of squared samples, so a ratio of 2 here is only about 1.4 in amplitude.
    energy e = measure(render(300), 0, 300);
    ASSERT_GT(e.total(), 1.0);
    if (c.rightlouder) EXPECT_GT(e.right, 2 * e.left);
    else EXPECT_GT(e.left, 2 * e.right);
    fsl.fslFreeSound(h, true);
  }
}

// A short clap, dry and then in a hall: the energy that is left after it has ended.
struct tails {
  double drydirect, drytail, hallburst, halltail;
};

class reverbtail : public ::testing::TestWithParam<bool> {};

// Runs once for each kind of reverb and builds its own device and layer, since the kind is chosen
// before fslInit. The folder is declared first, so it stays the working folder until the other two
// are gone.
TEST_P(reverbtail, a_hall_leaves_a_longer_tail_than_no_environment) {
  const bool standard = GetParam();
  soundfolder folder;
  auto al = std::make_shared<alsystem>(aloutput::loopback);
  openalfreesl fsl(al);
  if (standard) fsl.usestandardreverb();
  ASSERT_TRUE(fsl.fslInit(0));
  EXPECT_EQ(fsl.reverbkind(), standard ? "reverb" : "eaxreverb");
  ASSERT_TRUE(writeogg("sounds/clap.ogg", noiseburst(60)));
  std::ofstream("env_scripts/hall.sndshader") << "preset concerthall\r\ndecaytime 3\r\n";
  auto run = [&](bool hall) {
    if (hall) {
      fslenvironment env = fsl.fslLoadListenerEnvironment("env_scripts/hall.sndshader");
      EXPECT_TRUE(env.valid);
      fsl.fslSetListenerEnvironment(&env);
    }
    unsigned h = fsl.fslLoadSound("sounds/clap.ogg");
    fsl.fslSoundSetPosition(h, 1, 0, 0);
    fsl.fslSoundPlay(h);
    // Room for 1500 ms of stereo: at 44100 frames a second that is 66150 frames, or 132300 floats.
    // render() counts in frames, hence the halving in the call.
    std::vector<float> pcm(size_t(1500) * rate / 1000 * 2);
    al->render(pcm.data(), int(pcm.size() / 2));
    fsl.fslFreeSound(h, true);
    // Multiplying by 2 last keeps each bound on a left sample: 250 ms is frame 11025, index 22050.
    auto energy = [&](int from, int to) {
      double e = 0;
      for (size_t i = size_t(from) * rate / 1000 * 2; i < size_t(to) * rate / 1000 * 2; ++i)
        e += double(pcm[i]) * pcm[i];
      return e;
    };
    // The clap lasts 60 ms, so the first window holds the clap itself and the second starts 190 ms
    // after its end.
    return std::pair(energy(0, 60), energy(250, 1200));
  };
  // The dry run has to come first. run(false) sets no environment but plays in whatever is set,
  // and the hall stays set on fsl after run(true).
  auto [drydirect, drytail] = run(false);
  auto [hallburst, halltail] = run(true);
  ASSERT_GT(drydirect, 1.0);
  ASSERT_GT(hallburst, 1.0);
  EXPECT_GT(halltail, 0.1);
  // The small constant keeps the bound above zero when the dry tail is exactly 0.
  EXPECT_GT(halltail, 100 * drytail + 1e-6);
  // "off" takes the hall away again.
  std::ofstream("env_scripts/off.sndshader") << "off\r\n";
  fslenvironment off = fsl.fslLoadListenerEnvironment("env_scripts/off.sndshader");
  fsl.fslSetListenerEnvironment(&off);
  // Passing false leaves the environment alone, so this run measures what the "off" script left
  // behind.
  auto [offdirect, offtail] = run(false);
  EXPECT_GT(offdirect, 1.0);
  EXPECT_LT(offtail, halltail / 100);
}

INSTANTIATE_TEST_SUITE_P(eaxandstandard, reverbtail, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? "standardreverb" : "eaxreverb";
                         });

TEST_F(loopback, a_sound_plays_for_its_length_and_a_looping_one_until_stopped) {
  ASSERT_TRUE(writeogg("sounds/short.ogg", noiseburst(200)));
  unsigned once = fsl.fslLoadSound("sounds/short.ogg");
  unsigned loop = fsl.fslLoadSound("sounds/short.ogg");
  fsl.fslSoundSetLooping(loop, true);
  fsl.fslSoundPlay(once);
  fsl.fslSoundPlay(loop);
  render(100);
  EXPECT_TRUE(fsl.fslSoundIsPlaying(once));
  // 400 ms have now been rendered in all, twice the length of the file, so only the looping sound
  // can still be going.
  render(300);
  EXPECT_FALSE(fsl.fslSoundIsPlaying(once));
  EXPECT_TRUE(fsl.fslSoundIsPlaying(loop));
  fsl.fslSoundStopAllSounds();
  EXPECT_FALSE(fsl.fslSoundIsPlaying(loop));
  // Played again, it starts over.
  fsl.fslSoundPlay(once);
  render(50);
  EXPECT_TRUE(fsl.fslSoundIsPlaying(once));
}

TEST_F(loopback, handles_are_never_reused_and_files_that_cannot_load_play_nothing) {
  ASSERT_TRUE(writeogg("sounds/a.ogg", noiseburst(100)));
  std::ofstream("sounds/notogg.ogg") << "not a sound";
  const std::string absolute = folder.path() + "/sounds/a.ogg";
  unsigned first = fsl.fslLoadSound("sounds/a.ogg");
  EXPECT_NE(first, 0u);
  fsl.fslFreeSound(first, true);
  unsigned seen = first;
  for (const std::string& path :
       {std::string("sounds/a.ogg"), std::string("sounds/missing.ogg"), std::string("sounds/notogg.ogg"), absolute,
        std::string("sounds/../sounds/a.ogg"), std::string("")}) {
    SCOPED_TRACE(path);
    unsigned h = fsl.fslLoadSound(path);
    // Failed loads use up a number too: each handle is greater than the one before, whatever the
    // path was.
    EXPECT_GT(h, seen);
    seen = h;
    fsl.fslSoundSetPosition(h, 1, 0, 0);
    fsl.fslSoundPlay(h);
    render(20);
    // The absolute path and the one with ".." name the same good file, yet they play nothing; only
    // the plain relative path is accepted. The 20 ms rendered are well short of the file's 100.
    EXPECT_EQ(fsl.fslSoundIsPlaying(h), path == "sounds/a.ogg");
  }
  // A freed handle is dead: playing it does nothing.
  fsl.fslSoundPlay(first);
  EXPECT_FALSE(fsl.fslSoundIsPlaying(first));
}

// More sounds than OpenAL has sources: a sound that is played takes the source of one that is
// silent, never of one that sounds.
TEST_F(loopback, more_sounds_than_sources_still_play_without_silencing_others) {
  ASSERT_TRUE(writeogg("sounds/tick.ogg", noiseburst(100)));
  unsigned looping = fsl.fslLoadSound("sounds/tick.ogg");
  fsl.fslSoundSetLooping(looping, true);
  fsl.fslSoundPlay(looping);
  std::vector<unsigned> handles;
  for (int i = 0; i < 4500; ++i) handles.push_back(fsl.fslLoadSound("sounds/tick.ogg"));
  // One handle from the start, one from the middle and the last, so that sounds loaded both before
  // and after the sources ran out are played.
  for (unsigned h : {handles.front(), handles[2000], handles.back()}) {
    fsl.fslSoundPlay(h);
    EXPECT_TRUE(fsl.fslSoundIsPlaying(h)) << h;
  }
  EXPECT_TRUE(fsl.fslSoundIsPlaying(looping));
  // 30 ms is less than the tick's 100, so the last handle must still sound without looping.
  render(30);
  EXPECT_TRUE(fsl.fslSoundIsPlaying(handles.back()));
  EXPECT_TRUE(fsl.fslSoundIsPlaying(looping));
}

}  // namespace
