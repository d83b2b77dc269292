#pragma once
// The instruments a standard MIDI file asks for, read ahead of playing it so
// that their samples can be loaded before the audio thread needs them.

#include <cstdint>
#include <vector>

struct CMidiProgram {
  int bank = 0;  // 128 for the percussion channel's kits
  int program = 0;
  bool operator==(const CMidiProgram&) const = default;
};

// Every distinct bank and program that a program change of the file selects,
// in the order first met. The percussion channel (channel 10) selects from
// bank 128; the others from the bank their last bank select (controller 0)
// named. A damaged or cut file gives what was read before the damage.
std::vector<CMidiProgram> ProgramsOfMidiFile(const std::vector<std::uint8_t>& file);
