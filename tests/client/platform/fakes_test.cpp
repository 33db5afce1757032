// The fake backends that the client's screen tests stand on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fakeclock.h"
#include "fakedownload.h"
#include "fakefreesl.h"
#include "fakekeys.h"
#include "fakenet.h"
#include "fakeplainsound.h"
#include "faketolk.h"
#include "fakewindow.h"
#include "lines.h"
#include "fakeplatform.h"
#include "soundfolder.h"

namespace {

// Nothing is heard or decoded here: whether a sound plays is worked out from the fake clock, so
// the test moves time by hand and can check the exact millisecond at which a sound ends.
TEST(fakefreesl, a_sound_plays_for_its_length_of_fake_time_and_a_loop_until_stopped) {
  fakeclock clock;
  fakefreesl fsl(clock);
  fsl.lengths["sounds/tramstart.ogg"] = 2000;
  unsigned tram = fsl.fslLoadSound("sounds/tramstart.ogg");
  unsigned hum = fsl.fslLoadSound("sounds/cargolift.ogg");
  // Handles grow with each load, so a later load can be told from an earlier one.
  EXPECT_GT(hum, tram);
  fsl.fslSoundSetLooping(hum, true);
  EXPECT_FALSE(fsl.fslSoundIsPlaying(tram));
  fsl.fslSoundPlay(tram);
  fsl.fslSoundPlay(hum);
  // The end is exclusive: a 2000 ms sound plays at 1999 ms and has stopped at exactly 2000 ms.
  clock.sleep(1999);
  EXPECT_TRUE(fsl.fslSoundIsPlaying(tram));
  clock.sleep(1);
  EXPECT_FALSE(fsl.fslSoundIsPlaying(tram));
  clock.sleep(100000);
  EXPECT_TRUE(fsl.fslSoundIsPlaying(hum));
  fsl.fslSoundStop(hum);
  EXPECT_FALSE(fsl.fslSoundIsPlaying(hum));
  // The count is of calls that started the sound, and running out does not change it.
  EXPECT_EQ(fsl.find(tram)->plays, 1);
}

TEST(fakefreesl, missing_refused_and_freed_sounds_never_play) {
  fakeclock clock;
  fakefreesl fsl(clock);
  fsl.missing.insert("sounds/nothing.ogg");
  // Three ways to be refused: a name listed as missing, an absolute path, and a path that climbs
  // out with "..".
  for (const std::string& path :
       {std::string("sounds/nothing.ogg"), std::string("/etc/x.ogg"), std::string("../x.ogg")}) {
    unsigned h = fsl.fslLoadSound(path);
    // A refused load still hands out a nonzero handle, so the handle alone does not tell a caller
    // that the load failed; the sound just never plays.
    EXPECT_NE(h, 0u);
    fsl.fslSoundPlay(h);
    EXPECT_FALSE(fsl.fslSoundIsPlaying(h)) << path;
  }
  unsigned h = fsl.fslLoadSound("sounds/pa.ogg");
  fsl.fslFreeSound(h, true);
  fsl.fslSoundPlay(h);
  EXPECT_FALSE(fsl.fslSoundIsPlaying(h));
  // Freeing marks the record instead of erasing it, so find() and lasthandleof() still answer for
  // a freed handle and a test can check what was released.
  EXPECT_TRUE(fsl.find(h)->freed);
  EXPECT_EQ(fsl.lasthandleof("sounds/pa.ogg"), h);
}

TEST(fakefreesl, stop_all_places_and_environments_are_recorded) {
  fakeclock clock;
  fakefreesl fsl(clock);
  unsigned a = fsl.fslLoadSound("sounds/a.ogg");
  fsl.fslSoundSetPosition(a, 3, 4, 5);
  fsl.fslSoundSetLooping(a, true);
  fsl.fslSoundPlay(a);
  fsl.fslSoundStopAllSounds();
  EXPECT_FALSE(fsl.fslSoundIsPlaying(a));
  EXPECT_EQ(fsl.find(a)->x, 3);
  EXPECT_EQ(fsl.find(a)->z, 5);
  EXPECT_EQ(fsl.stopalls, 1);
  fsl.missing.insert("env_scripts/none.sndshader");
  fslenvironment hall = fsl.fslLoadListenerEnvironment("env_scripts/hangar.sndshader");
  fslenvironment none = fsl.fslLoadListenerEnvironment("env_scripts/none.sndshader");
  fsl.fslSetListenerEnvironment(&hall);
  fsl.fslSetListenerEnvironment(&none);  // an environment that did not load changes nothing
  EXPECT_EQ(fsl.environment.script, "env_scripts/hangar.sndshader");
  // Both calls are counted, including the one that changed nothing, so this number says how often
  // the client asked and not how often the environment changed.
  EXPECT_EQ(fsl.environmentsets, 2);
  fsl.fslSetListenerPosition(7, 8, 9);
  EXPECT_EQ(fsl.listenerx, 7);
  EXPECT_EQ(fsl.listenerz, 9);
}

TEST(fakeplainsounds, slots_play_for_their_length_loop_and_keep_volume_and_frequency) {
  fakeclock clock;
  fakeplainsounds sounds(clock);
  sounds.lengths["sounds/tramstop.ogg"] = 1500;
  sounds.missing.insert("sounds/none.ogg");
  EXPECT_TRUE(sounds.load(102, "sounds/tramstop.ogg", false));
  EXPECT_TRUE(sounds.load(0, "sounds/menu.ogg", false));
  EXPECT_FALSE(sounds.load(7, "sounds/none.ogg", false));
  EXPECT_FALSE(sounds.load(8, "../menu.ogg", false));
  // Slot 0 is marked as streamed although it was loaded with the same arguments as slot 102; the
  // slot number decides it.
  EXPECT_TRUE(sounds.find(0)->stream);
  sounds.play(102, false);
  sounds.play(0, true);
  // The load into slot 7 failed, so this looping play must leave it silent.
  sounds.play(7, true);
  clock.sleep(1499);
  EXPECT_TRUE(sounds.isplaying(102));
  clock.sleep(1);
  EXPECT_FALSE(sounds.isplaying(102));
  EXPECT_TRUE(sounds.isplaying(0));
  EXPECT_FALSE(sounds.isplaying(7));
  sounds.setvolume(20, 50);  // an empty slot: nothing happens
  // Setting the volume of an empty slot must not create a record for it, hence the null pointer.
  EXPECT_EQ(sounds.find(20), nullptr);
  sounds.setvolume(0, 150);
  sounds.setfrequency(0, 44200);
  // Volume is capped at 100, so 150 is stored as 100, while the frequency is kept as given.
  EXPECT_EQ(sounds.find(0)->volume, 100);
  EXPECT_EQ(sounds.find(0)->frequency, 44200);
  sounds.stopall();
  EXPECT_FALSE(sounds.isplaying(0));
  sounds.release(0);
  EXPECT_FALSE(sounds.isloaded(0));
}

// The peer callback stands in for the server: send() runs it at once, and what it delivers waits
// in order until receive() takes it, one message a call. No thread or waiting is involved.
TEST(fakenet, a_peer_answers_what_is_sent_and_a_closed_link_sends_nothing) {
  fakenet net;
  net.peer = [](fakenet& n, const std::string& sent) {
    if (sent == "connecting") {
      n.deliver("connected");
      n.deliver("dir zephrinia");
    }
  };
  EXPECT_FALSE(net.send("connecting"));
  ASSERT_TRUE(net.open("127.0.0.1", 1234));
  EXPECT_TRUE(net.send("connecting"));
  std::string got;
  ASSERT_TRUE(net.receive(got));
  EXPECT_EQ(got, "connected");
  ASSERT_TRUE(net.receive(got));
  EXPECT_EQ(got, "dir zephrinia");
  // An empty queue makes receive() return false at once.
  EXPECT_FALSE(net.receive(got));
  EXPECT_TRUE(net.send(std::string(1500, 'x')));
  // A message of 1500 characters is recorded as its first 999, yet send() still reports success.
  EXPECT_EQ(net.sent.back().size(), 999u);
  net.unknownhosts.insert("nowhere");
  EXPECT_FALSE(net.open("nowhere", 1234));
  // The failed open also ends the earlier connection, which had been open until then.
  EXPECT_FALSE(net.isopen());
}

TEST(fakedownloader, files_arrive_in_the_folder_and_only_by_plain_names) {
  soundfolder folder;
  fakedownloader http("downloads");
  http.web["http://host/zephrinia/bob"] = "playerx 1\r\n";
  EXPECT_TRUE(http.fetch("http://host/zephrinia/bob", "bob"));
  std::string content;
  ASSERT_TRUE(readfile("downloads/bob", content));
  EXPECT_EQ(content, "playerx 1\r\n");
  EXPECT_FALSE(http.fetch("http://host/zephrinia/bob", "../bob"));
  EXPECT_FALSE(http.fetch("http://host/zephrinia/none", "none"));
  EXPECT_FALSE(std::filesystem::exists("downloads/none"));
  // Refused and unknown downloads are recorded too: one that arrived, one with a bad name and one
  // not on the web make three.
  EXPECT_EQ(http.requests.size(), 3u);
  EXPECT_EQ(http.pathof("bob"), "downloads/bob");
}

TEST(fakeplatform, the_bundle_points_at_its_fakes) {
  auto p = makefakeplatform("dl");
  ASSERT_TRUE(p->clock && p->speech && p->keys && p->window && p->net && p->http && p->sounds && p->fsl);
  // Comparing as void* looks at raw addresses, so it shows that the interface pointer and the
  // concrete fake are one object. It relies on the interface sitting at the start of that object.
  EXPECT_EQ(static_cast<void*>(p->clock), static_cast<void*>(p->fclock));
  EXPECT_EQ(static_cast<void*>(p->fsl), static_cast<void*>(p->ffsl));
  EXPECT_EQ(p->http->folder(), "dl");
  // The fakes share the one fake clock.
  unsigned h = p->fsl->fslLoadSound("sounds/pa.ogg");
  p->fsl->fslSoundPlay(h);
  p->sounds->load(1, "sounds/menumove.ogg", false);
  p->sounds->play(1, false);
  // One sleep on the shared clock must end both sounds. Neither has an entry in lengths, so this
  // also needs their default length to be no more than 1000 ms.
  p->clock->sleep(1000);
  EXPECT_FALSE(p->fsl->fslSoundIsPlaying(h));
  EXPECT_FALSE(p->sounds->isplaying(1));
  p->speech->Tolk_Output("hello", false);
  EXPECT_EQ(p->fspeech->last(), "hello");
  EXPECT_TRUE(p->window->openwindow());
  EXPECT_EQ(p->fwindow->title, "zephrinia");
  EXPECT_EQ(p->fwindow->width, 100);
  EXPECT_EQ(p->fwindow->x, 100);
  // The request takes effect one call late: the first doevents() still returns true and the second
  // returns false, so a screen's loop gets one more round before it ends.
  p->fwindow->closerequest = true;
  EXPECT_TRUE(p->window->doevents());
  EXPECT_FALSE(p->window->doevents());
}

}  // namespace

namespace {

TEST(fakesounds, with_checkfiles_only_files_that_exist_load_and_they_play_for_their_own_length) {
  soundfolder folder;
  ASSERT_TRUE(writeogg("sounds/tramstart.ogg", noiseburst(700)));
  fakeclock clock;
  fakefreesl fsl(clock);
  fakeplainsounds plain(clock);
  // With this flag the fakes look at the disk, so the soundfolder and the written file must exist
  // before the loads below.
  fsl.checkfiles = plain.checkfiles = true;
  unsigned there = fsl.fslLoadSound("sounds/tramstart.ogg");
  unsigned gone = fsl.fslLoadSound("sounds/gone.ogg");
  EXPECT_TRUE(plain.load(100, "sounds/tramstart.ogg", false));
  EXPECT_FALSE(plain.load(101, "sounds/gone.ogg", false));
  fsl.fslSoundPlay(there);
  fsl.fslSoundPlay(gone);
  plain.play(100, false);
  EXPECT_FALSE(fsl.fslSoundIsPlaying(gone));
  // No length is entered by hand, so the 700 ms must come from the file itself: both still play at
  // 650 ms and are over at 750 ms.
  clock.sleep(650);
  EXPECT_TRUE(fsl.fslSoundIsPlaying(there));
  EXPECT_TRUE(plain.isplaying(100));
  clock.sleep(100);
  EXPECT_FALSE(fsl.fslSoundIsPlaying(there));
  EXPECT_FALSE(plain.isplaying(100));
}

}  // namespace
