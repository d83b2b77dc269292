// The real mixer under SDL's dummy audio driver, with files the tests write.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/platform/Bgm.h"
#include "foundation/platform/SoundBackend.h"
#include "foundation/platform/SoundEffects.h"
#include "support/HeadlessRig.h"
#include "support/TempDir.h"

namespace {

void PutLittle(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void PutBig(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A WAV of silence: 44,100 Hz, stereo, 16 bits.
std::vector<unsigned char> SilentWave(int ms) {
  const std::uint32_t dataBytes = 44100u * 4u * static_cast<std::uint32_t>(ms) / 1000u;
  std::vector<unsigned char> out;
  for (char c : std::string("RIFF")) out.push_back(c);
  PutLittle(out, 36 + dataBytes, 4);
  for (char c : std::string("WAVEfmt ")) out.push_back(c);
  PutLittle(out, 16, 4);
  PutLittle(out, 1, 2);          // PCM
  PutLittle(out, 2, 2);          // channels
  PutLittle(out, 44100, 4);      // rate
  PutLittle(out, 44100 * 4, 4);  // bytes per second
  PutLittle(out, 4, 2);          // block
  PutLittle(out, 16, 2);         // bits
  for (char c : std::string("data")) out.push_back(c);
  PutLittle(out, dataBytes, 4);
  out.resize(out.size() + dataBytes, 0);
  return out;
}

// A standard MIDI file of one track that plays middle C for half a second.
std::vector<unsigned char> OneNoteMidi() {
  const std::vector<unsigned char> track = {
      0x00, 0xC0, 0x00,        // piano
      0x00, 0x90, 60, 100,     // note on
      0x60, 0x80, 60, 0,       // 96 ticks later, note off
      0x00, 0xFF, 0x2F, 0x00,  // end of track
  };
  std::vector<unsigned char> out;
  for (char c : std::string("MThd")) out.push_back(c);
  PutBig(out, 6, 4);
  PutBig(out, 0, 2);   // format 0
  PutBig(out, 1, 2);   // one track
  PutBig(out, 96, 2);  // ticks per quarter note
  for (char c : std::string("MTrk")) out.push_back(c);
  PutBig(out, static_cast<std::uint32_t>(track.size()), 4);
  out.insert(out.end(), track.begin(), track.end());
  return out;
}

class SoundMixerTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    SetSoundBackend(nullptr);
    std::filesystem::create_directories(dir_.Path() / "SOUND");
    SetSoundScenarioFolder(dir_.Path().string());
    ASSERT_TRUE(InitSound());
    InitBgm();
  }
  void TearDown() override {
    ShutdownBgm();
    ShutdownSound();
    HeadlessTest::TearDown();
  }

  TempDir dir_;
};

TEST_F(SoundMixerTest, OpensSixteenBitAudioAt44100HzWith256Channels) {
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
  EXPECT_EQ(rate, 44100);
  EXPECT_EQ(SDL_AUDIO_BITSIZE(format), 16);
  EXPECT_EQ(Mix_AllocateChannels(-1), 256);
}

TEST_F(SoundMixerTest, AWaveLoadsPlaysReadsBusyAndKnowsItsLength) {
  dir_.WriteBytes("SOUND/half.wav", SilentWave(500));
  EXPECT_TRUE(PlaySoundEffect("HALF.WAV", false));
  ISoundBackend& mixer = MixerSoundBackend();
  EXPECT_TRUE(mixer.IsWavePlaying(0));
  EXPECT_EQ(mixer.WaveLengthMs(0), 500);
}

TEST_F(SoundMixerTest, MusicDecodersForMidiAndMp3AreThere) {
  bool midi = false;
  bool mp3 = false;
  for (int i = 0; i < Mix_GetNumMusicDecoders(); ++i) {
    std::string name = Mix_GetMusicDecoder(i);
    midi = midi || name == "MIDI";
    mp3 = mp3 || name == "MP3";
  }
  EXPECT_TRUE(midi);
  EXPECT_TRUE(mp3);
}

// The loudest sample that the mixer has sent to the device since the last reset.
std::atomic<int> g_Loudest{0};

void ListenToOutput(void*, Uint8* stream, int bytes) {
  const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
  int loudest = g_Loudest.load();
  for (int i = 0; i < bytes / 2; ++i) loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
  g_Loudest = loudest;
}

// Waits (on the real clock) until the output has been loud, for up to ms.
bool HeardWithin(int ms) {
  for (int waited = 0; waited < ms; waited += 10) {
    if (g_Loudest.load() > 0) return true;
    SDL_Delay(10);
  }
  return false;
}

TEST_F(SoundMixerTest, AMidiFilePlaysThroughTheSoundfont) {
  if (!std::filesystem::exists(BgmSoundFontPath())) GTEST_SKIP() << "no soundfont at " << BgmSoundFontPath();
  dir_.WriteBytes("SOUND/note.mid", OneNoteMidi());
  g_Loudest = 0;
  Mix_SetPostMix(ListenToOutput, nullptr);
  EXPECT_FALSE(PlayBgm("note.mid", true));  // a new track reports false
  ASSERT_TRUE(WaitForMidiSoundFont(60000));
  EXPECT_TRUE(HeardWithin(10000));
  EXPECT_TRUE(PlayBgm("NOTE.MID", true));  // and then goes on
  // Stopped, the music falls silent from the mixer's next round on.
  StopBgm();
  SDL_Delay(200);
  g_Loudest = 0;
  EXPECT_FALSE(HeardWithin(200));
  Mix_SetPostMix(nullptr, nullptr);
}

}  // namespace
