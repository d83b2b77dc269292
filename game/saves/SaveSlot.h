#pragma once
// The numbered slot files "Local%04d.ls": one saved game each, scrambled with
// the scenario title. The head (version, date, time, place, leader, level)
// is what the slot list shows; the rest is the game state.

#include <string>

#include "foundation/core/CString.h"

class CFileStream;

// The slot last chosen in the load or save menu; both start on it.
extern int g_LastSaveSlot;

// The head of a slot as the list shows it.
struct CSaveSlotHead {
  CString date;
  CString time;
  CString place;
  CString leader;
  int level = 0;
};

// "Local0000.ls" and so on.
std::string SaveSlotFileName(int slot);

// The whole payload, fields 1 to 18, from the current game state. False when
// any write failed.
bool WriteSlotFields(CFileStream& stream);
// Writes the slot through the replace mode; on any failure shows the quoted
// file name with "ファイルを開けません。", leaves the old file whole and gives
// false.
bool WriteSaveSlot(int slot);

enum class SlotOpenResult { kMissing, kForeign, kOpened };
// Opens the slot for reading and unscrambles it with the title.
SlotOpenResult OpenSaveSlot(int slot, CFileStream& stream);

// Fields 1 to 6; false when any of them cannot be read whole.
bool ReadSlotHead(CFileStream& stream, CSaveSlotHead& head);
// The head of a slot file for the list; false when it is missing, foreign or
// cut inside its head.
bool ReadSaveSlotHead(int slot, CSaveSlotHead& head);

// Fields 1 to 18 into the game state, which the reset has just cleared.
// False when the slot is damaged: a field cut short, a block its loader
// refuses, or a variable block that does not match the program.
bool ReadSlotFields(CFileStream& stream);
