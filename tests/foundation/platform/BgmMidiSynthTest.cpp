// The MIDI synthesiser on the real soundfont (skipped where none is
// installed), rendered by hand in place of the mixer's audio thread.

#include "foundation/platform/BgmMidiSynth.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "foundation/platform/Bgm.h"

namespace {

constexpr int kRate = 44100;
constexpr int kFrames = 1024;
constexpr int kLoadWaitMs = 60000;

// One note held for a quarter second, then the end of the track.
std::vector<std::uint8_t> OneNote() {
  return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 15,
          0x00, 0xC0, 0x00, 0x00, 0x90, 60, 100, 0x30, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
}

// The same note on another instrument.
std::vector<std::uint8_t> WithProgram(std::vector<std::uint8_t> midi, int program) {
  midi[24] = static_cast<std::uint8_t>(program);
  return midi;
}

// The loudest sample of a number of rounds of rendering.
int Loudest(CBgmMidiSynth& synth, int channels, int rounds) {
  std::vector<std::int16_t> buffer(static_cast<std::size_t>(kFrames) * channels);
  int loudest = 0;
  for (int i = 0; i < rounds; ++i) {
    CBgmMidiSynth::Render(&synth, reinterpret_cast<std::uint8_t*>(buffer.data()),
                          static_cast<int>(buffer.size() * sizeof(std::int16_t)));
    for (std::int16_t s : buffer) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  }
  return loudest;
}

class BgmMidiSynthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(BgmSoundFontPath())) GTEST_SKIP() << "no soundfont installed";
  }
};

TEST_F(BgmMidiSynthTest, TheSoundfontOpensAtTheFirstTrackWhichThenPlaysAndHaltSilences) {
  CBgmMidiSynth synth;
  synth.Start(BgmSoundFontPath(), kRate, 2);
  EXPECT_TRUE(synth.Usable());
  EXPECT_FALSE(synth.WaitReady(kLoadWaitMs));  // nothing asked for: nothing opens
  EXPECT_FALSE(synth.Ready());
  EXPECT_EQ(Loudest(synth, 2, 2), 0);
  synth.Play(OneNote(), false);  // returns at once, opened or not
  ASSERT_TRUE(synth.WaitReady(kLoadWaitMs));
  EXPECT_GT(Loudest(synth, 2, 8), 0);
  synth.Halt();
  Loudest(synth, 2, 1);
  EXPECT_EQ(Loudest(synth, 2, 4), 0);
  // The synthesiser stays open: the next track plays once handed over.
  synth.Play(OneNote(), true);
  ASSERT_TRUE(synth.WaitReady(kLoadWaitMs));
  EXPECT_GT(Loudest(synth, 2, 8), 0);
  synth.Stop();
  EXPECT_FALSE(synth.Usable());
  EXPECT_EQ(Loudest(synth, 2, 2), 0);
}

TEST_F(BgmMidiSynthTest, MonoOutputGetsBothSides) {
  CBgmMidiSynth synth;
  synth.Start(BgmSoundFontPath(), kRate, 1);
  synth.Play(OneNote(), false);
  ASSERT_TRUE(synth.WaitReady(kLoadWaitMs));
  EXPECT_GT(Loudest(synth, 1, 8), 0);
}

// A track overtaken before the worker handed it over never plays: a halt
// right after it leaves silence, a second track plays in its place.
TEST_F(BgmMidiSynthTest, OnlyTheLatestRequestCounts) {
  CBgmMidiSynth synth;
  synth.Start(BgmSoundFontPath(), kRate, 2);
  synth.Play(OneNote(), true);
  synth.Halt();
  EXPECT_FALSE(synth.WaitReady(kLoadWaitMs) && Loudest(synth, 2, 8) > 0);
  synth.Play(OneNote(), true);
  synth.Play(WithProgram(OneNote(), 56), true);
  ASSERT_TRUE(synth.WaitReady(kLoadWaitMs));
  EXPECT_GT(Loudest(synth, 2, 8), 0);
}

TEST(BgmMidiSynthNoFontTest, MissingSoundFontLeavesItUnusableAndSilent) {
  CBgmMidiSynth synth;
  EXPECT_FALSE(synth.Usable());
  synth.Start("/nonexistent/soundfont.sf2", kRate, 2);
  EXPECT_FALSE(synth.WaitReady(kLoadWaitMs));
  EXPECT_FALSE(synth.Usable());
  synth.Play(OneNote(), true);
  EXPECT_EQ(Loudest(synth, 2, 2), 0);
}

}  // namespace
