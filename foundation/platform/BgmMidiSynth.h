#pragma once
// MIDI music through FluidSynth. The General MIDI soundfont is large, so it
// is opened only when the first track is asked for, on a worker thread of
// this class, and even then only the samples of the instruments in use are
// read into memory. Starting a track never waits: the game thread leaves the
// request and returns, without taking any lock that the audio thread holds.
//
// The worker reads which instruments a track selects and loads their samples
// (through a second, silent synthesiser that holds them) before the track is
// handed to the audio thread, so the audio thread finds them in memory when
// the track's program changes come. The mixer's audio thread calls Render;
// the game thread calls the rest.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CBgmMidiSynth {
 public:
  CBgmMidiSynth();
  ~CBgmMidiSynth();
  CBgmMidiSynth(const CBgmMidiSynth&) = delete;
  CBgmMidiSynth& operator=(const CBgmMidiSynth&) = delete;

  // Makes the synthesiser ready to open the soundfont for output at the rate
  // with that many interleaved 16-bit channels. Opens nothing yet; waits for
  // the synthesiser's library if it is still loading, and without it leaves
  // the synthesiser unusable.
  void Start(const std::string& soundFont, int rate, int channels);
  // Ends the worker and frees the synthesiser.
  void Stop();

  // False once the soundfont has failed to open (or before Start): MIDI
  // music then has nothing to play through.
  bool Usable() const;
  // True once the soundfont is open.
  bool Ready() const;
  // Waits up to ms milliseconds until the soundfont is open and every track
  // asked for has been handed to the audio thread (benchmarks and tests);
  // true when so. False at once when no track was ever asked for.
  bool WaitReady(int ms) const;

  // Plays a standard MIDI file from its bytes, looping or once, in place of
  // whatever played, as soon as its instruments are in memory.
  void Play(std::vector<std::uint8_t> midi, bool loop);
  // Stops the track and silences every note, from the next round on.
  void Halt();

  // Fills bytes of the music stream (the mixer's hook; its audio thread).
  static void Render(void* self, std::uint8_t* stream, int bytes);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
