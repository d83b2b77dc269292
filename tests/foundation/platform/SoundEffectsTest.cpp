/*
 * Plays sound effects by name against a fake backend that records each call as text, so a test can
 * compare the exact order of loads, plays and deletes and the slot each one used. A test writes
 * small files into a temporary sound folder, opens the device, plays names and then takes the
 * recorded calls, which also empties the record for the next step. Time comes from a settable
 * clock that the wait hooks push forward, so the length of a wait is checked to the millisecond.
 * The fixture must install the backend, folder and clock before InitSound runs.
 */
#include "foundation/platform/SoundEffects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FakeSoundBackend.h"
#include "foundation/platform/ClockWaits.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/TextConvert.h"
#include "support/HeadlessRig.h"
#include "support/TempDir.h"

namespace {

class SoundEffectsTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    SetSoundBackend(&backend_);
    std::filesystem::create_directories(dir_.Path() / "sound" / "se");
    SetSoundScenarioFolder(dir_.Path().string());
    // Time moves only while something waits: a millisecond per yield.
    ResetFrameClock();
    Clock().Set(10000.0);
    // A sleep moves the clock by its whole length at once. Without these hooks nothing would
    // advance the clock during a wait.
    SetClockWaitHooks([this] { Clock().Advance(1.0); }, [this](int ms) { Clock().Advance(ms); });
  }
  void TearDown() override {
    // The sound shuts down while the fake is still installed, so its closing calls reach the fake.
    // The backend pointer is cleared afterwards because backend_ dies with the fixture.
    ShutdownSound();
    SetClockWaitHooks({}, {});
    SetSoundBackend(nullptr);
    HeadlessTest::TearDown();
  }

  // The stream is a temporary, so the file is closed and on disk when the statement ends. The
  // folder must exist already; SetUp makes "sound" and "sound/se".
  void AddFile(const std::string& relative) { std::ofstream(dir_.Path() / relative) << "wave"; }
  // Opens the device and forgets the calls that made it.
  void Open() {
    ASSERT_TRUE(InitSound());
    backend_.TakeCalls();
  }

  CFakeSoundBackend backend_;
  TempDir dir_;
};

using Calls = std::vector<std::string>;

// "e<n>.wav", built by appending (gcc 12 warns wrongly about "e" + std::string).
std::string EffectName(int n) {
  std::string name = "e";
  name += std::to_string(n);
  name += ".wav";
  return name;
}

TEST_F(SoundEffectsTest, ShortNamesAreIgnored) {
  Open();
  // The four-character name exists on disk, so the refusal comes from its length and not from a
  // missing file.
  AddFile("sound/a.wa");
  EXPECT_FALSE(PlaySoundEffect("", false));
  EXPECT_FALSE(PlaySoundEffect("a.wa", false));
  EXPECT_TRUE(backend_.TakeCalls().empty());
}

TEST_F(SoundEffectsTest, AOneLetterNameLoadsIntoTheFirstSlotAndPlays) {
  Open();
  AddFile("sound/a.wav");
  EXPECT_TRUE(PlaySoundEffect("a.wav", false));
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"load 0 a.wav", "play 0"}));
  EXPECT_EQ(Clock().Now(), 10000.0);  // no wait
}

TEST_F(SoundEffectsTest, ABusyEffectOverlapsInNewSlotsAndTheMostRecentIdleOneIsReused) {
  Open();
  AddFile("sound/a.wav");
  // No copy finishes between the plays, so each call finds the earlier ones busy and loads
  // another: slots 0, 1 and 2.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(PlaySoundEffect("a.wav", false));
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"load 0 a.wav", "play 0", "load 1 a.wav", "play 1", "load 2 a.wav", "play 2"}));
  backend_.FinishAll();
  // All three copies are idle now. Slot 2 was used last, so it is found first and nothing is
  // loaded.
  EXPECT_TRUE(PlaySoundEffect("a.wav", false));
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"play 2"}));
  backend_.FinishAll();
  // Another spelling of the same name is the same effect.
  EXPECT_TRUE(PlaySoundEffect("A.WAV", false));
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"play 2"}));
}

TEST_F(SoundEffectsTest, ReuseMovesTheEntryToTheFront) {
  Open();
  AddFile("sound/a.wav");
  AddFile("sound/b.wav");
  PlaySoundEffect("a.wav", false);
  PlaySoundEffect("b.wav", false);
  PlaySoundEffect("a.wav", false);  // busy: a second copy in slot 2
  backend_.FinishAll();
  backend_.TakeCalls();
  // The newest idle "a.wav" (slot 2) is ahead of slot 0 in the cache.
  PlaySoundEffect("a.wav", false);
  // Slot 2 is playing again from the call before, so the search passes over it and takes the older
  // copy in slot 0.
  PlaySoundEffect("a.wav", false);
  PlaySoundEffect("b.wav", false);
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"play 2", "play 0", "play 1"}));
}

TEST_F(SoundEffectsTest, AFullCacheDropsItsLeastRecentlyUsedEntryEvenWhilePlaying) {
  Open();
  for (int i = 0; i < 257; ++i) AddFile("sound/" + EffectName(i));
  // Fills all 256 slots, e0 in slot 0 up to e255 in slot 255, which leaves e0 the least recently
  // used.
  for (int i = 0; i < 256; ++i) ASSERT_TRUE(PlaySoundEffect(EffectName(i).c_str(), false));
  backend_.FinishAll();
  // Every other slot is idle, so the delete of slot 0 shows that age alone picks the entry to
  // drop.
  backend_.playing.insert(0);  // the oldest effect still plays
  backend_.TakeCalls();
  EXPECT_TRUE(PlaySoundEffect("e256.wav", false));
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"delete 0", "load 0 e256.wav", "play 0"}));
  EXPECT_EQ(backend_.loaded.size(), 256u);
  // The evicted effect is gone: asking for it loads it again, which evicts
  // the next oldest (slot 1).
  EXPECT_TRUE(PlaySoundEffect("e0.wav", false));
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"delete 1", "load 1 e0.wav", "play 1"}));
}

TEST_F(SoundEffectsTest, AFileThatDoesNotLoadLeavesTheCacheAsItWas) {
  Open();
  AddFile("sound/a.wav");
  AddFile("sound/bad.wav");
  PlaySoundEffect("a.wav", false);
  backend_.FinishAll();
  backend_.failLoads.insert("bad.wav");
  backend_.TakeCalls();
  EXPECT_FALSE(PlaySoundEffect("missing.wav", false));
  EXPECT_FALSE(PlaySoundEffect("bad.wav", false));
  // The missing file is refused before the backend is asked; only the file that exists but fails
  // to load leaves a call.
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"load 1 bad.wav"}));
  // Slot 1 is free again and "a.wav" is still cached in slot 0.
  AddFile("sound/c.wav");
  EXPECT_TRUE(PlaySoundEffect("a.wav", false));
  EXPECT_TRUE(PlaySoundEffect("c.wav", false));
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"play 0", "load 1 c.wav", "play 1"}));
}

TEST_F(SoundEffectsTest, WaitingLastsTheWavesLengthOnceTheFramesEndHasPassed) {
  Open();
  AddFile("sound/a.wav");
  backend_.waveLengthMs = 500;
  // The length comes from the backend, not from the file's four bytes: 10000 + 500 gives 10500.
  EXPECT_TRUE(PlaySoundEffect("a.wav", true));
  EXPECT_EQ(Clock().Now(), 10500.0);
}

TEST_F(SoundEffectsTest, NamesResolveOnlyInsideTheSoundFolder) {
  Open();
  // This file really exists one level above the sound folder, so a name that climbed out would
  // find something to play.
  AddFile("x.wav");
  AddFile("sound/se/hit.wav");
  for (const char* name : {"..\\x.wav", "/x.wav", "a/../../x.wav", "../x.wav"}) {
    EXPECT_FALSE(PlaySoundEffect(name, false)) << name;
  }
  EXPECT_TRUE(backend_.TakeCalls().empty());
  // Letter case and backslashes do not matter. The recorded name is the one on disk, "hit.wav",
  // not the spelling asked for.
  EXPECT_TRUE(PlaySoundEffect("Se\\Hit.WAV", false));
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"load 0 hit.wav", "play 0"}));
}

TEST_F(SoundEffectsTest, WithoutAnAudioSubsystemNothingIsEverCalled) {
  // The failure is set before InitSound, which is called directly here because Open expects
  // success.
  backend_.startAudioOk = false;
  EXPECT_FALSE(InitSound());
  EXPECT_EQ(Boxes().Texts(), (std::vector<std::string>{kSoundLoadFailedText}));
  // The box's line on standard error carries the platform's reason too.
  EXPECT_EQ(Boxes().Boxes()[0].line, "lumox2run: " + Cp932ToUtf8(kSoundLoadFailedText) + " no audio device");
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"start audio"}));
  AddFile("sound/a.wav");
  // Asks to wait, yet returns at once: with no sound there is no length to wait for, and the clock
  // stays at 10000.
  EXPECT_FALSE(PlaySoundEffect("a.wav", true));
  ShutdownSound();
  EXPECT_TRUE(backend_.TakeCalls().empty());
  EXPECT_EQ(Clock().Now(), 10000.0);
}

TEST_F(SoundEffectsTest, AMixerThatDoesNotOpenStopsTheSubsystemAgain) {
  backend_.openMixerOk = false;
  backend_.failureReason = "device busy";
  EXPECT_FALSE(InitSound());
  EXPECT_EQ(Boxes().Texts(), (std::vector<std::string>{kSoundInitFailedText}));
  EXPECT_EQ(Boxes().Boxes()[0].line, "lumox2run: " + Cp932ToUtf8(kSoundInitFailedText) + " device busy");
  // The failed InitSound itself undoes the start of the subsystem, so the later ShutdownSound has
  // nothing left to stop.
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"start audio", "open mixer", "stop audio"}));
  AddFile("sound/a.wav");
  EXPECT_FALSE(PlaySoundEffect("a.wav", false));
  ShutdownSound();
  EXPECT_TRUE(backend_.TakeCalls().empty());
}

TEST_F(SoundEffectsTest, ShutdownFreesEveryCachedEffectThenClosesTheDevice) {
  Open();
  AddFile("sound/a.wav");
  AddFile("sound/b.wav");
  PlaySoundEffect("a.wav", false);
  PlaySoundEffect("b.wav", false);
  backend_.TakeCalls();
  ShutdownSound();
  // Effects go from the most recently used to the oldest, so slot 1 comes before slot 0. Both are
  // still playing, and both are freed before the mixer closes.
  EXPECT_EQ(backend_.TakeCalls(), (Calls{"delete 1", "delete 0", "close mixer", "stop audio"}));
}

}  // namespace
