/*
 * Runs a load in fixed order: global file, open, reset, read. Only the two open failures return;
 * once the fields have been read, control leaves by an exception.
 */
#include "game/saves/SlotLoad.h"

#include <string>

#include "foundation/core/FileStream.h"
#include "foundation/core/FlowExceptions.h"
#include "foundation/platform/MessageBox.h"
#include "game/saves/GlobalData.h"
#include "game/saves/SaveSlot.h"
#include "game/world/WorldCalls.h"

namespace {

std::function<void()> g_Reset;

}  // namespace

void SetGameResetEntry(std::function<void()> reset) { g_Reset = std::move(reset); }

void LoadSaveSlot(int slot) {
  const std::string name = SaveSlotFileName(slot);
  SaveGlobalData();
  CFileStream stream;
  switch (OpenSaveSlot(slot, stream)) {
    case SlotOpenResult::kMissing:
      ErrorBox("\"%s\"\nファイルを開けません。", name.c_str());
      return;
    case SlotOpenResult::kForeign:
      ErrorBox("\"%s\"\nデータファイルが壊れています。", name.c_str());
      return;
    case SlotOpenResult::kOpened:
      break;
  }
  // The reset waits until the slot has opened, so a missing or foreign file costs no progress, and
  // it precedes the read so that it cannot clear what was loaded.
  if (g_Reset) g_Reset();
  const bool whole = ReadSlotFields(stream);
  stream.Close();
  if (!whole) {
    ErrorBox("\"%s\"\nデータファイルが壊れています。", name.c_str());
    throw CInitHandler();
  }
  throw CLoadHandler();
}
