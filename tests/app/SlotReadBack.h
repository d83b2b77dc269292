#pragma once
// Reading the slots a whole-program run saved, in the test process, through
// the game's own loader: the program is opened again without a window, each
// slot is read into a world reset as a load resets it, and what a slot holds
// is summed up as text, so two slots can be compared.

#include <string>

// The scenario in folder (with its trailing '/') and its compiled scripts
// with their initial values; false when the scenario does not open.
bool OpenProgramForChecks(const std::string& folder);
void CloseProgramForChecks();

// Reads the slot into a freshly reset world; gives its registrations (key,
// template, name and alias, level, experience, kills, party, bag), boxes,
// parties, common slots, localsave variables and controlled character as
// text, the bytes of the saved blocks in hex. scratch is a file the block
// bytes pass through.
std::string ReadSlotSummary(int slot, const std::string& scratch);
