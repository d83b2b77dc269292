/*
 * Checks background music through the mixer calls it causes: a test plays, suspends or shuts down
 * music, then compares the fake backend's log with the expected calls in order. Taking the log
 * also empties it, so an expectation covers just what happened since the last take, and calls a
 * test isn't about are taken and dropped first. The return value of PlayBgm is checked beside the
 * log: true means the track was already looping and was left alone.
 */
#include "foundation/platform/Bgm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FakeSoundFolder.h"
#include "foundation/platform/SoundEffects.h"
#include "support/HeadlessRig.h"
#include "support/TempDir.h"

namespace {

using Calls = std::vector<std::string>;

class BgmTest : public FakeSoundFolderTest {
 protected:
  void SetUp() override {
    FakeSoundFolderTest::SetUp();
    UseSoundFolder({"title.mid", "field.mp3", "x.ogg", "broken.mid"});
    // This file is on disk but the backend refuses it, so it fails at the load step, whereas a
    // name with no file doesn't get that far.
    backend_.failLoads.insert("broken.mid");
    ASSERT_TRUE(InitSound());
    InitBgm();
    // Drops the calls made by starting up, so each test begins with an empty log.
    backend_.TakeCalls();
  }
};

TEST_F(BgmTest, LoopingMusicGoesOnWhenAskedForAgainAndRestartsWhenAskedOnce) {
  EXPECT_FALSE(PlayBgm("title.mid", true));
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"load music title.mid", "play music looping"}));
  // The name matches whatever its case, so this counts as the same track.
  EXPECT_TRUE(PlayBgm("TITLE.MID", true));
  EXPECT_TRUE(backend_.TakeCalls().empty());
  EXPECT_FALSE(PlayBgm("title.mid", false));
  EXPECT_EQ(backend_.TakeCalls(),
            (Calls{"halt music", "free music", "load music title.mid", "play music once"}));
  // Not looping: asking again restarts it.
  EXPECT_FALSE(PlayBgm("title.mid", true));
  EXPECT_EQ(backend_.TakeCalls(),
            (Calls{"halt music", "free music", "load music title.mid", "play music looping"}));
}

TEST_F(BgmTest, Mp3PlaysThroughTheSameStream) {
  EXPECT_FALSE(PlayBgm("field.mp3", false));
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"load music field.mp3", "play music once"}));
}

TEST_F(BgmTest, OtherFormatsAndShortNamesStopTheMusic) {
  PlayBgm("title.mid", true);
  backend_.TakeCalls();
  // The file exists in the sound folder, so it is refused for its format, and the track playing
  // before it is still halted and freed.
  EXPECT_FALSE(PlayBgm("x.ogg", true));
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"halt music", "free music"}));
  PlayBgm("title.mid", true);
  backend_.TakeCalls();
  // Three characters can't even hold an extension such as ".mid".
  EXPECT_FALSE(PlayBgm("abc", true));
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"halt music", "free music"}));
  // Nothing plays any more: the same name starts afresh.
  EXPECT_FALSE(PlayBgm("title.mid", true));
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"load music title.mid", "play music looping"}));
}

TEST_F(BgmTest, ATrackThatDoesNotLoadIsTriedAgainAndNeverReportedAsPlaying) {
  EXPECT_FALSE(PlayBgm("none.mid", true));
  EXPECT_FALSE(PlayBgm("none.mid", true));
  EXPECT_TRUE(backend_.TakeCalls().empty());  // not on disk: never opened
  EXPECT_FALSE(PlayBgm("broken.mid", true));
  EXPECT_FALSE(PlayBgm("broken.mid", true));
  // No halt or free stands between the two loads: a failed load leaves nothing to stop, and its
  // name isn't kept as the current track.
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"load music broken.mid", "load music broken.mid"}));
  EXPECT_FALSE(PlayBgm("x.ogg", true));
  EXPECT_FALSE(PlayBgm("x.ogg", true));
}

TEST_F(BgmTest, SuspendedLoopingMusicResumesFromItsBeginning) {
  PlayBgm("title.mid", true);
  backend_.TakeCalls();
  SuspendBgm();
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"halt music", "free music"}));
  ResumeBgm();
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"load music title.mid", "play music looping"}));
}

TEST_F(BgmTest, SuspendedMusicThatPlayedOnceStaysSilent) {
  PlayBgm("field.mp3", false);
  SuspendBgm();
  backend_.TakeCalls();
  ResumeBgm();
  EXPECT_TRUE(backend_.TakeCalls().empty());
}

TEST_F(BgmTest, ShutdownStopsTheMusicAndUnloadsTheDecoders) {
  PlayBgm("title.mid", true);
  backend_.TakeCalls();
  ShutdownBgm();
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"halt music", "free music", "stop music"}));
}

TEST(BgmWithoutDevice, NothingLoadsWithoutTheAudioDevice) {
  CFakeSoundBackend backend;
  backend.startAudioOk = false;
  SetSoundBackend(&backend);
  TempDir dir;
  std::filesystem::create_directories(dir.Path() / "SOUND");
  // The track is on disk, so the refusals below come from the missing device and not from a
  // missing file.
  std::ofstream(dir.Path() / "SOUND" / "title.mid") << "music";
  SetSoundScenarioFolder(dir.Path().string());
  EXPECT_FALSE(InitSound());
  InitBgm();
  backend.TakeCalls();
  EXPECT_FALSE(PlayBgm("title.mid", true));
  EXPECT_FALSE(PlayBgm("title.mid", true));
  EXPECT_TRUE(backend.TakeCalls().empty());
  ShutdownBgm();
  // The backend is a local of this test, which has no fixture to clean up for it, so it is
  // unhooked before it goes out of scope.
  SetSoundBackend(nullptr);
}

}  // namespace
