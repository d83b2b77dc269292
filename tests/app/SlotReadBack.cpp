/*
 * Loads saved slots into the global world and turns them into comparable text.
 * OpenProgramForChecks comes first, because the reading needs g_Scenario and the current script;
 * ReadSlotSummary may then be called for one slot after another, and CloseProgramForChecks ends
 * the session. ClearAfterShutdown stands apart: it frees what a finished run left behind, so that
 * another can start in the same process.
 */
#include "SlotReadBack.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <vector>

#include "app/ScriptBinding.h"
#include "builtins/BitmapSlots.h"
#include "foundation/core/FileStream.h"
#include "foundation/platform/FontGlyphSource.h"
#include "foundation/platform/MainWindow.h"
#include "game/kit/DataDir.h"
#include "game/kit/GameFonts.h"
#include "game/saves/SaveSlot.h"
#include "game/world/Chara.h"
#include "game/world/CharaRef.h"
#include "game/world/CharaStatus.h"
#include "game/world/ItemBag.h"
#include "game/world/ItemBoxes.h"
#include "game/world/MapCharas.h"
#include "game/world/Party.h"
#include "game/world/Shortcut.h"
#include "game/world/WorldCalls.h"
#include "scenario/CharaData.h"
#include "scenario/Map.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioOpen.h"
#include "scenario/SmallRecords.h"
#include "script/runtime/Script.h"
#include "script/runtime/ScriptFunction.h"
#include "support/WorldTeardown.h"

namespace {

// The world as a load finds it after the reset.
void ResetWorld() {
  // Nulled so that a character of an earlier slot is not taken for this one's.
  g_ControlledChara = nullptr;
  ClearItemBoxes();
  ClearRegisteredCharas();
  ClearParties();
  ClearGroups();
  // The starting groups come from the scenario's records, so clearing alone would leave none.
  for (CGroupData* g = g_Scenario->m_Groups; g; g = static_cast<CGroupData*>(g->GetNext())) AddGroupFromRecord(*g);
  ClearCommonShortcuts();
  // Freed and set up anew, so values loaded from an earlier slot do not show through.
  ScriptBinding().freeVariables();
  ScriptBinding().initVariables();
}

// The bytes a save function writes, in hex.
std::string BytesOf(const std::string& scratch, const std::function<bool(CFileStream&)>& write) {
  CFileStream out;
  // Failures stay visible in the text: "?" for a file that did not open, "(failed)" before
  // whatever a failing save wrote.
  if (!out.Open(scratch.c_str(), true)) return "?";
  const bool ok = write(out);
  out.Close();
  std::ifstream in(scratch, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  in.close();
  std::filesystem::remove(scratch);
  std::string hex = ok ? "" : "(failed)";
  char digits[4];
  for (unsigned char byte : bytes) {
    // Two digits for every byte keep the boundaries clear: 1 and 35 give "0123". With the
    // terminator they fit in digits.
    std::snprintf(digits, sizeof digits, "%02X", byte);
    hex += digits;
  }
  return hex;
}

}  // namespace

// Deleting a null pointer does nothing, so this also works after a run that never made some of
// these objects.
void ClearAfterShutdown() {
  delete g_MainWindow;
  delete g_Scenario;
  g_Scenario = nullptr;
  delete g_Map;
  g_Map = nullptr;
  delete g_GameFont;
  g_GameFont = nullptr;
  FreeTextFont();
  DeleteCurrentCallFrame();
}

// Replaces a scenario that is still open. It also returns false when the script engine does not
// start, and the scenario then stays open until the next call or CloseProgramForChecks.
bool OpenProgramForChecks(const std::string& folder) {
  delete g_Scenario;
  g_Scenario = nullptr;
  if (!OpenScenario((folder + "Main.lx2").c_str())) return false;
  std::snprintf(g_DataDir, sizeof g_DataDir, "%s", folder.c_str());
  if (!ScriptBinding().initScriptEngine()) return false;
  ScriptBinding().initVariables();
  return true;
}

// The world goes first and the scenario last, since characters point to their scenario records.
void CloseProgramForChecks() {
  TearDownWorld();
  ClearItemBoxes();
  ScriptBinding().destroy();
  delete g_Scenario;
  g_Scenario = nullptr;
}

// The loaded world stays in place afterwards, so a caller can still inspect g_ControlledChara and
// its bag until the next read resets it.
std::string ReadSlotSummary(int slot, const std::string& scratch) {
  ResetWorld();
  CFileStream stream;
  EXPECT_EQ(OpenSaveSlot(slot, stream), SlotOpenResult::kOpened) << slot;
  EXPECT_TRUE(ReadSlotFields(stream)) << slot;
  stream.Close();
  std::ostringstream game;
  for (CCharaRef* e = g_RegisteredCharas; e; e = e->Next()) {
    CChara* c = e->GetChara();
    // An entry can be without a character, and the line below dereferences it.
    if (!c) continue;
    // Tests search this text for pieces such as "chara 1 template 1", so its words and their order
    // matter. A character without a record gets template 0.
    game << "chara " << RegisteredCharaKey(c) << " template " << (c->GetData() ? c->GetData()->GetId() : 0) << " "
         << c->GetName().GetText() << "/" << c->GetAlias().GetText() << " level " << c->GetLevel() << " exp "
         << c->GetStatus(kExperience) << " kills " << c->GetStatusEx(0) << " party "
         << (c->GetParty() == FindParty(1)) << " bag "
         << BytesOf(scratch, [c](CFileStream& s) { return c->GetBag()->Save(s); }) << "\n";
  }
  game << "boxes " << BytesOf(scratch, [](CFileStream& s) { return SaveItemBoxes(s); }) << "\n";
  game << "parties " << BytesOf(scratch, [](CFileStream& s) { return SaveParties(s); }) << "\n";
  game << "common " << BytesOf(scratch, [](CFileStream& s) {
    for (const CShortcut& shortcut : g_CommonShortcuts) {
      if (!shortcut.Write(s)) return false;
    }
    return true;
  }) << "\n";
  game << "localsave " << BytesOf(scratch, [](CFileStream& s) { return g_CurrentScript->SaveVariables(s, 1); })
       << "\n";
  game << "controlled " << (g_ControlledChara ? RegisteredCharaKey(g_ControlledChara) : 0) << "\n";
  return game.str();
}
