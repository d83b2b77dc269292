// Sound start-up that leaves the device's open for later: the frames open it
// once the mixer is ready, music asked for meanwhile follows, an effect
// waits for it, and a late failure is reported as an early one is.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FakeSoundFolder.h"
#include "foundation/platform/Bgm.h"
#include "foundation/platform/SoundEffects.h"
#include "support/HeadlessRig.h"
#include "support/TempDir.h"

namespace {

using Calls = std::vector<std::string>;

// Begins each test with the sound started but its device still closed. From there a test makes
// requests, sets mixerReady and calls ServiceSoundStart in place of a frame, then compares the
// backend's calls.
class SoundStartTest : public FakeSoundFolderTest {
 protected:
  void SetUp() override {
    FakeSoundFolderTest::SetUp();
    UseSoundFolder({"title.mid", "field.mp3", "hit.wav"});
    backend_.mixerReady = false;
    ASSERT_TRUE(InitSound(open_));
    InitBgm();
    // With kWhenReady the mixer's preparation begins inside InitSound; otherwise it is left to the
    // first ServiceSoundStart.
    const Calls started =
        open_ == SoundOpen::kWhenReady ? Calls{"start audio", "prepare mixer"} : Calls{"start audio"};
    EXPECT_EQ(backend_.TakeCalls(), started);
    EXPECT_FALSE(IsSoundOpen());
  }
  // Starts the sound again with open.
  void Restart(SoundOpen open) {
    // Runs the fixture's own end and start by hand. The calls of the shutdown must be dropped
    // before SetUp, which compares the record with the start-up calls alone, and open_ must change
    // first because SetUp reads it.
    TearDown();
    backend_.TakeCalls();
    open_ = open;
    SetUp();
  }

  SoundOpen open_ = SoundOpen::kWhenReady;
};

TEST_F(SoundStartTest, TheFirstFrameThatFindsTheMixerReadyOpensItAndStartsTheTrackAskedForMeanwhile) {
  EXPECT_FALSE(PlayBgm("title.mid", true));
  // The request is remembered while the device is closed, so the same looping track already
  // reports true.
  EXPECT_TRUE(PlayBgm("title.mid", true));  // already the looping track
  EXPECT_TRUE(backend_.TakeCalls().empty());
  ServiceSoundStart();
  // While the mixer is not ready, a frame only asks for its preparation again and does not block
  // on the open.
  EXPECT_EQ(backend_.TakeCalls(), Calls{"prepare mixer"});
  EXPECT_FALSE(IsSoundOpen());
  backend_.mixerReady = true;
  ServiceSoundStart();
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"open mixer", "start music", "load music title.mid", "play music looping"}));
  EXPECT_TRUE(IsSoundOpen());
  // Once the device is open, further frames make no backend calls and the track is not started
  // twice.
  ServiceSoundStart();
  EXPECT_TRUE(PlayBgm("title.mid", true));
  EXPECT_TRUE(backend_.TakeCalls().empty());
}

TEST_F(SoundStartTest, LeftForTheNextFrameTheLoadingBeginsThereAndAnEffectBeforeItStillPlays) {
  Restart(SoundOpen::kAfterNextFrame);
  EXPECT_FALSE(PlayBgm("title.mid", true));
  EXPECT_TRUE(backend_.TakeCalls().empty());
  ServiceSoundStart();
  EXPECT_EQ(backend_.TakeCalls(), Calls{"prepare mixer"});
  backend_.mixerReady = true;
  ServiceSoundStart();
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"open mixer", "start music", "load music title.mid", "play music looping"}));
  EXPECT_TRUE(IsSoundOpen());

  Restart(SoundOpen::kAfterNextFrame);
  // No frame has passed, so no preparation was asked for. The effect opens the mixer itself, even
  // though mixerReady is false.
  EXPECT_TRUE(PlaySoundEffect("hit.wav", false));
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"open mixer", "load 0 hit.wav", "play 0"}));
}

TEST_F(SoundStartTest, OnlyTheLastRequestMeanwhileCounts) {
  struct Case {
    const char* name;
    // Besides "stop", the words "suspend" and "resume" are commands too; any other text is a track
    // name.
    std::vector<std::string> requests;  // "stop" stops the music
    Calls afterOpen;
  };
  const Case cases[] = {
      {"a later track", {"title.mid", "field.mp3"}, {"open mixer", "start music", "load music field.mp3", "play music once"}},
      {"stopped", {"title.mid", "stop"}, {"open mixer", "start music"}},
      {"suspended", {"title.mid", "suspend"}, {"open mixer", "start music"}},
      {"suspended and resumed", {"title.mid", "suspend", "resume"},
       {"open mixer", "start music", "load music title.mid", "play music looping"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case afresh, so that no request is left over from the one before.
    Restart(SoundOpen::kWhenReady);
    for (const std::string& request : c.requests) {
      if (request == "stop") {
        StopBgm();
      } else if (request == "suspend") {
        SuspendBgm();
      } else if (request == "resume") {
        ResumeBgm();
      } else {
        // Only title.mid is asked to loop, which is why field.mp3 ends in "play music once".
        PlayBgm(request.c_str(), request == "title.mid");
      }
    }
    backend_.mixerReady = true;
    ServiceSoundStart();
    EXPECT_EQ(backend_.TakeCalls(), c.afterOpen);
  }
}

TEST_F(SoundStartTest, AnEffectWaitsForTheDeviceAndTheMusicFollowsAtTheNextFrame) {
  PlayBgm("title.mid", true);
  EXPECT_TRUE(PlaySoundEffect("hit.wav", false));
  // The effect call opens the device but leaves the music alone; the remembered track starts in
  // the next ServiceSoundStart.
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"open mixer", "load 0 hit.wav", "play 0"}));
  ServiceSoundStart();
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"start music", "load music title.mid", "play music looping"}));
}

TEST_F(SoundStartTest, AMixerThatFailsToOpenLaterIsReportedThenAndItsTrackIsNotThoughtPlaying) {
  backend_.openMixerOk = false;
  backend_.failureReason = "cannot open the sound mixer: libmissing.so";
  PlayBgm("title.mid", true);
  backend_.mixerReady = true;
  ServiceSoundStart();
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"open mixer", "stop audio"}));
  EXPECT_EQ(Boxes().Texts(), (std::vector<std::string>{kSoundInitFailedText}));
  EXPECT_NE(Boxes().Boxes()[0].line.find("libmissing.so"), std::string::npos);
  EXPECT_FALSE(IsSoundOpen());
  // False means the track is not held to be playing. Had the first request survived the failure,
  // this repeat would report true.
  EXPECT_FALSE(PlayBgm("title.mid", true));
  EXPECT_FALSE(PlaySoundEffect("hit.wav", false));
  // A failed open is final: later frames do not try again.
  ServiceSoundStart();
  EXPECT_TRUE(backend_.TakeCalls().empty());
}

TEST_F(SoundStartTest, ShutdownBeforeTheMixerOpensOnlyStopsTheAudioSubsystem) {
  PlayBgm("title.mid", true);
  ShutdownBgm();
  ShutdownSound();
  // There is no "close mixer" because the mixer was not opened; the stop pairs with the "start
  // audio" of SetUp.
  EXPECT_EQ(backend_.TakeCalls(), Calls{"stop audio"});
  backend_.mixerReady = true;
  // Shutdown also drops the pending open and the remembered track, so a mixer that becomes ready
  // afterwards is left closed.
  ServiceSoundStart();
  EXPECT_TRUE(backend_.TakeCalls().empty());
}

}  // namespace
