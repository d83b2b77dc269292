// Reading ahead which instruments a MIDI file selects.

#include "foundation/platform/MidiPrograms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A chunk is its four-letter kind, the body's length in four bytes with the highest first, then
// the body. A six-byte body gets the length 0, 0, 0, 6.
Bytes Chunk(const std::string& kind, const Bytes& body) {
  Bytes out(kind.begin(), kind.end());
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(body.size() >> shift));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// The header body is six bytes: format 1, the track count and 96 ticks per quarter note. The
// count's high byte is fixed at 0, so this serves up to 255 tracks.
Bytes File(const std::vector<Bytes>& tracks) {
  Bytes out = Chunk("MThd", {0, 1, 0, static_cast<std::uint8_t>(tracks.size()), 0, 96});
  for (const Bytes& track : tracks) {
    Bytes chunk = Chunk("MTrk", track);
    out.insert(out.end(), chunk.begin(), chunk.end());
  }
  return out;
}

struct Case {
  const char* what;
  Bytes file;
  std::vector<CMidiProgram> programs;
};

// Expected pairs are bank and program, in the order first selected. In the running-status case
// 0x81 0x00 is a delay of 128 ticks, and the 11 after it reuses status 0xC5.
TEST(MidiProgramsTest, FindsEachSelectedInstrumentOnce) {
  const Case cases[] = {
      {"none selected", File({{0x00, 0x90, 60, 100, 0x10, 0x80, 60, 0}}), {}},
      {"program changes in order, once each",
       File({{0x00, 0xC0, 19, 0x00, 0xC1, 48, 0x00, 0xC2, 19, 0x00, 0xFF, 0x2F, 0x00}}),
       {{0, 19}, {0, 48}}},
      {"the percussion channel selects kits", File({{0x00, 0xC9, 25}}), {{128, 25}}},
      {"a bank select holds for its channel only",
       File({{0x00, 0xB3, 0x00, 8, 0x00, 0xC3, 4, 0x00, 0xC4, 4}}),
       {{8, 4}, {0, 4}}},
      {"running status, meta and system-exclusive events are stepped over",
       File({{0x00, 0xF0, 0x03, 0x41, 0x10, 0xF7, 0x00, 0xFF, 0x03, 0x02, 'h', 'i', 0x00, 0xC5, 10, 0x81, 0x00, 11}}),
       {{0, 10}, {0, 11}}},
      {"every track is read", File({{0x00, 0xC0, 1}, {0x00, 0xC1, 2}}), {{0, 1}, {0, 2}}},
      {"a cut track gives what came before the cut", File({{0x00, 0xC0, 7, 0x00, 0xC1}}), {{0, 7}}},
      {"a data byte without a status ends the track", File({{0x00, 0x05, 0x00, 0xC0, 3}}), {}},
      {"a too long variable number ends the track", File({{0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xC0, 3}}), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgramsOfMidiFile(c.file), c.programs) << c.what;
}

TEST(MidiProgramsTest, ALengthBeyondTheFileIsReadAsFarAsItGoes) {
  Bytes file = File({{0x00, 0xC0, 33, 0x00, 0xC1, 34}});
  // The header chunk takes 14 bytes and the track's length sits at offsets 4 to 7 of its chunk, so
  // this is the lowest length byte: 6 becomes 255.
  file[14 + 7] = 0xFF;  // the track's length: far more than is there
  EXPECT_EQ(ProgramsOfMidiFile(file), (std::vector<CMidiProgram>{{0, 33}, {0, 34}}));
  EXPECT_TRUE(ProgramsOfMidiFile({}).empty());
  EXPECT_TRUE(ProgramsOfMidiFile({'M', 'T', 'r', 'k'}).empty());
}

}  // namespace
