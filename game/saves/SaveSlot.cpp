/*
 * Writes and reads a slot as one fixed sequence of untagged fields, so WriteSlotFields and
 * ReadSlotFields must keep the same order and widths. Saving builds the whole payload in a stream,
 * scrambles it and commits it last. Loading starts with OpenSaveSlot, after which either the head
 * alone is read for a list or ReadSlotFields carries on into the game state. That second path
 * fills globals as it goes, so a failure midway leaves them partly replaced.
 */
#include "game/saves/SaveSlot.h"

#include <cstdio>
#include <ctime>
#include <optional>

#include "foundation/core/FileStream.h"
#include "foundation/core/FlowExceptions.h"
#include "foundation/platform/MessageBox.h"
#include "foundation/platform/ScenarioFiles.h"
#include "foundation/platform/WallClock.h"
#include "game/kit/DataDir.h"
#include "game/world/Chara.h"
#include "game/world/Group.h"
#include "game/world/ItemBoxes.h"
#include "game/world/MapCharas.h"
#include "game/world/NextMap.h"
#include "game/world/Party.h"
#include "game/world/Shortcut.h"
#include "game/world/ViewState.h"
#include "scenario/Map.h"
#include "scenario/Scenario.h"
#include "script/runtime/Script.h"

int g_LastSaveSlot = 0;

namespace {

constexpr std::int32_t kSlotVersion = 201;
constexpr int kLocalSaveKind = 1;

const char* ScrambleKey() { return g_Scenario ? g_Scenario->m_KeyTitle.GetText() : ""; }

CString StampText(const char* format) {
  std::tm now = GetLocalWallClock();
  char text[64] = {};
  // On a zero result strftime leaves the buffer's contents unspecified, so the text is emptied
  // before it is used.
  if (std::strftime(text, sizeof text, format, &now) == 0) text[0] = '\0';
  return CString(text);
}

bool WriteText(CFileStream& stream, CString text) { return text.Save(stream); }

bool WriteHead(CFileStream& stream) {
  CChara* leader = g_ControlledChara;
  // Without a controlled character the head still holds a name, "-", and level 0, so the number of
  // fields stays the same.
  CString leaderName("-");
  if (leader) leader->GetName(leaderName, true);
  return stream.WriteInt(kSlotVersion) && WriteText(stream, StampText("%m/%d/%y")) &&
         WriteText(stream, StampText("%H:%M:%S")) && WriteText(stream, g_Map ? g_Map->m_Name : CString("")) &&
         WriteText(stream, leaderName) && stream.WriteInt(leader ? leader->GetLevel() : 0);
}

bool WriteView(CFileStream& stream) {
  // The fixed flag is one raw byte between 4-byte words, 13 bytes in all; ReadView must take the
  // same widths.
  return stream.WriteInt(g_ViewDir) && stream.Write(&g_ViewFixed, 1) && stream.WriteInt(g_LightMode) &&
         stream.WriteInt(g_BackColor);
}

bool WriteCommonShortcuts(CFileStream& stream) {
  // No count is stored, so the size of g_CommonShortcuts is part of the file layout.
  for (const CShortcut& slot : g_CommonShortcuts) {
    if (!slot.Write(stream)) return false;
  }
  return true;
}

bool ReadView(CFileStream& stream) {
  // Everything is read into locals first, so a view block cut short changes none of the globals.
  std::int32_t dir = 0, light = 0, back = 0;
  std::uint8_t fixed = 0;
  if (!stream.ReadInt(dir) || !stream.Read(&fixed, 1) || !stream.ReadInt(light) || !stream.ReadInt(back)) return false;
  // The drawing order knows four directions and the stamps three modes.
  g_ViewDir = dir & 3;
  g_ViewFixed = fixed;
  // Direction wraps while light mode is clamped: a stored direction of 5 becomes 1, but a stored
  // mode of 5 becomes 2 and -1 becomes 0.
  g_LightMode = light < 0 ? 0 : (light > 2 ? 2 : light);
  g_BackColor = back;
  return true;
}

// The controlled character and where the next map puts it.
void ReadControlled(std::int32_t key) {
  // Key 0 is what WriteSlotFields stores for no controlled character. Other keys are looked up
  // among the registered characters, so those must be loaded before this runs.
  CChara* chara = key != 0 ? FindRegisteredChara(key) : nullptr;
  g_ControlledChara = chara;
  // Cleared first, so that no position from before the load remains when the key finds no
  // character.
  g_Arrival = CArrival{};
  if (chara) {
    g_Arrival.x = chara->m_X;
    g_Arrival.y = chara->m_Y;
    g_Arrival.level = chara->GetHeightLevel();
    g_Arrival.direction = chara->m_Variant;
  }
}

bool ReadCommonShortcuts(CFileStream& stream) {
  for (CShortcut& slot : g_CommonShortcuts) {
    if (!slot.Read(stream)) return false;
  }
  return true;
}

bool ReadVariables(CFileStream& stream) {
  // Without a script the writer stores no variable block, so there is nothing to read and this
  // counts as success.
  if (!g_CurrentScript) return true;
  try {
    // The loader reports a refused block by throwing; turning that into false gives ReadSlotFields
    // a single way to fail.
    g_CurrentScript->LoadVariables(stream, kLocalSaveKind);
  } catch (const CScriptLoadErrorHandler&) {
    return false;
  }
  return true;
}

}  // namespace

std::string SaveSlotFileName(int slot) {
  char name[32];
  // The width is a minimum: slot 7 gives "Local0007.ls", slot 12345 gives "Local12345.ls".
  std::snprintf(name, sizeof name, "Local%04d.ls", slot);
  return name;
}

bool WriteSlotFields(CFileStream& stream) {
  CString nextMap = g_NextMapName;
  bool ok = WriteHead(stream) && nextMap.Save(stream) && WriteView(stream) && SaveItemBoxes(stream) &&
            SaveGroups(stream) && SaveRegisteredCharas(stream) && SaveParties(stream) &&
            stream.WriteInt(g_ControlledChara ? RegisteredCharaKey(g_ControlledChara) : 0) &&
            WriteCommonShortcuts(stream);
  return ok && (!g_CurrentScript || g_CurrentScript->SaveVariables(stream, kLocalSaveKind));
}

bool WriteSaveSlot(int slot) {
  const std::string name = SaveSlotFileName(slot);
  std::optional<std::string> path = ResolveScenarioFile(g_DataDir, ScenarioFolder::Root, name, ResolveMode::Create);
  CFileStream stream;
  // The old slot file stays in place until Commit. Each later step runs only if the one before it
  // succeeded, so a partial payload is never committed.
  bool ok = path && stream.OpenReplace(path->c_str());
  ok = ok && WriteSlotFields(stream);
  ok = ok && stream.SaveScrambled(ScrambleKey());
  ok = ok && stream.Commit();
  stream.Close();
  if (!ok) ErrorBox("\"%s\"\nファイルを開けません。", name.c_str());
  return ok;
}

SlotOpenResult OpenSaveSlot(int slot, CFileStream& stream) {
  std::optional<std::string> path =
      ResolveScenarioFile(g_DataDir, ScenarioFolder::Root, SaveSlotFileName(slot), ResolveMode::Existing);
  if (!path || !stream.Open(path->c_str(), false)) return SlotOpenResult::kMissing;
  if (!stream.Unscramble(ScrambleKey())) {
    // Only kOpened leaves the stream open, and the caller then has to close it.
    stream.Close();
    return SlotOpenResult::kForeign;
  }
  return SlotOpenResult::kOpened;
}

bool ReadSlotHead(CFileStream& stream, CSaveSlotHead& head) {
  std::int32_t version = 0, level = 0;
  bool ok = stream.ReadInt(version) && head.date.Load(stream) && head.time.Load(stream) &&
            head.place.Load(stream) && head.leader.Load(stream) && stream.ReadInt(level);
  // Assigned even on failure, when it may be 0; callers must go by the returned flag.
  head.level = level;
  return ok;
}

bool ReadSaveSlotHead(int slot, CSaveSlotHead& head) {
  CFileStream stream;
  if (OpenSaveSlot(slot, stream) != SlotOpenResult::kOpened) return false;
  bool ok = ReadSlotHead(stream, head);
  stream.Close();
  return ok;
}

bool ReadSlotFields(CFileStream& stream) {
  CSaveSlotHead head;
  CString nextMap;
  std::int32_t controlled = 0;
  // The next map's name waits in a local until the view is read too, so a slot cut anywhere up to
  // here leaves the game state as it was.
  if (!ReadSlotHead(stream, head) || !nextMap.Load(stream) || !ReadView(stream)) return false;
  g_NextMapName = nextMap;
  if (!LoadItemBoxes(stream) || !LoadGroups(stream) || !LoadRegisteredCharas(stream) || !LoadParties(stream) ||
      !stream.ReadInt(controlled)) {
    return false;
  }
  ReadControlled(controlled);
  // The variable reader does not look at each read: a slot cut inside the
  // values shows only in the stream's failure flag.
  return ReadCommonShortcuts(stream) && ReadVariables(stream) && !stream.HasReadFailed();
}
