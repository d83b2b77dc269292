/*
 * Assembles a short MIDI file in memory and writes it out in one piece. GameOverMidi puts the file
 * header in front of the event bytes made by Track, which has to run first because the track chunk
 * states its length before its data. PutBig and PutDelta are the two number encodings used.
 */
#include "tools/lib/DemoSounds.h"

#include <cstdint>
#include <vector>

#include "foundation/core/FileStream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kTicksPerBeat = 96;

// Highest byte first, as MIDI files want it: 750000 in three bytes becomes 0B 71 B0.
void PutBig(Bytes& out, std::uint32_t value, int size) {
  for (int i = size - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A MIDI variable-length number: seven bits a byte, high bit on all but the last.
void PutDelta(Bytes& out, std::uint32_t ticks) {
  // Groups are collected lowest first and then copied backwards. 288 ticks give 20 and then 82,
  // written as 82 20.
  Bytes reversed{static_cast<std::uint8_t>(ticks & 0x7F)};
  while (ticks >>= 7) reversed.push_back(static_cast<std::uint8_t>(0x80 | (ticks & 0x7F)));
  out.insert(out.end(), reversed.rbegin(), reversed.rend());
}

// One track: a slow tempo, a soft organ, four notes falling to a long last one.
Bytes Track() {
  Bytes track;
  PutDelta(track, 0);
  track.insert(track.end(), {0xFF, 0x51, 0x03});
  PutBig(track, 750000, 3);  // 80 beats a minute
  PutDelta(track, 0);
  track.insert(track.end(), {0xC0, 19});  // church organ
  struct Note {
    std::uint8_t key;
    std::uint32_t beats;
  };
  // A note ends after its own length and the next starts at once with a delta of 0. The six beats
  // last 4.5 seconds.
  for (const Note note : {Note{67, 1}, Note{63, 1}, Note{62, 1}, Note{55, 3}}) {
    PutDelta(track, 0);
    track.insert(track.end(), {0x90, note.key, 80});
    PutDelta(track, note.beats * kTicksPerBeat);
    track.insert(track.end(), {0x80, note.key, 0});
  }
  PutDelta(track, 0);
  track.insert(track.end(), {0xFF, 0x2F, 0x00});
  return track;
}

Bytes GameOverMidi() {
  Bytes file{'M', 'T', 'h', 'd'};
  // The length 6 covers the three two-byte numbers that follow.
  PutBig(file, 6, 4);
  PutBig(file, 0, 2);  // one track
  PutBig(file, 1, 2);
  PutBig(file, kTicksPerBeat, 2);
  const Bytes track = Track();
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  PutBig(file, static_cast<std::uint32_t>(track.size()), 4);
  file.insert(file.end(), track.begin(), track.end());
  return file;
}

}  // namespace

bool WriteDemoSounds(const std::filesystem::path& soundDir, std::string* reason) {
  const std::filesystem::path path = soundDir / kDemoGameOverMusic;
  const Bytes bytes = GameOverMidi();
  CFileStream stream;
  bool ok = stream.OpenReplace(path.string().c_str()) && stream.Write(bytes.data(), static_cast<int>(bytes.size()));
  // Commit runs only after a complete write, while Close runs on either outcome.
  ok = ok && stream.Commit();
  stream.Close();
  if (!ok && reason) *reason = "cannot write " + path.string();
  return ok;
}
