// The slot payload pinned by hand: one faction with no relations, a map
// named "Start", nobody controlled, the wall clock at 2 January 2003
// 04:05:06, and a program whose localsave block follows.

#include <cstdio>
#include <string>

#include "foundation/core/FileStream.h"
#include "foundation/platform/WallClock.h"
#include "game/kit/DataDir.h"
#include "game/saves/SaveSlot.h"
#include "game/world/Chara.h"
#include "game/world/Group.h"
#include "game/world/NextMap.h"
#include "game/world/WorldTest.h"
#include "scenario/Map.h"
#include "scenario/Scenario.h"
#include "script/runtime/Script.h"
#include "script/runtime/ScriptFunction.h"
#include "script/runtime/ScriptMemory.h"
#include "script/runtime/SourceFile.h"
#include "tools/lib/ScriptArchiveWriter.h"

namespace {

// Spaces may stand between pairs of digits but not inside one, and a single digit left at the end
// is dropped. Adjacent literals join without a gap, so each must hold whole pairs.
Bytes Hex(const std::string& text) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < text.size();) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    out.push_back(static_cast<unsigned char>(std::stoi(text.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return out;
}

class SlotLayoutTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    records.Add<CGroupData>(ScenarioTable::Groups, 1, "F");
    // The faction's record is added before the scenario is opened, and the group is then made from
    // the opened table.
    Open();
    std::snprintf(g_DataDir, sizeof g_DataDir, "%s/", dir.Path().c_str());
    SetWallClockForTest(MakeLocalTime(2003, 1, 2, 4, 5, 6));
    ClearGroups();
    AddGroupFromRecord(*static_cast<CGroupData*>(ScenarioTableHead(ScenarioTable::Groups)));
    g_Map = new CMap();
    g_Map->m_Name = "Start";
    g_NextMapName = "Start.map";
    g_ControlledChara = nullptr;
    script_ = new CScript();
    script_->CompileTree(BuildScriptTreeFromTexts("Scripts", {{"Main", "localsave int x = 5;\n"}}), nullptr);
    script_->InitVariables();
    // With a current script the payload gains a variable block after the common slots; the tests
    // with a null script end at those slots.
    g_CurrentScript = script_;
  }
  void TearDown() override {
    // The variables are freed while their script still exists; the globals that could point into
    // it are cleared afterwards.
    script_->FreeVariables();
    delete script_;
    DeleteCurrentCallFrame();
    g_CurrentScript = nullptr;
    g_CurrentSourceFile = nullptr;
    g_CurrentFunction = nullptr;
    for (auto& table : g_VariableTables) table = nullptr;
    delete g_Map;
    g_Map = nullptr;
    ClearGroups();
    DeleteWorldObjects();
    g_NextMapName = "";
    SetWallClockForTest(std::nullopt);
    WorldTest::TearDown();
  }
  CScript* script_ = nullptr;
};

TEST_F(SlotLayoutTest, ThePayloadBeginsWithTheFieldsWrittenByHand) {
  ASSERT_TRUE(WriteSaveSlot(0));
  CFileStream in;
  ASSERT_EQ(OpenSaveSlot(0, in), SlotOpenResult::kOpened);
  Bytes payload(static_cast<std::size_t>(in.GetRemaining()));
  ASSERT_TRUE(in.Read(payload.data(), static_cast<int>(payload.size())));

  Bytes expected = Hex(
      "C9000000"
      "08000000 30312F30322F3033 00"
      "08000000 30343A30353A3036 00"
      "05000000 5374617274 00"
      "01000000 2D 00"
      "00000000"
      "09000000 53746172742E6D6170 00"
      "00000000 00 00000000 00000000"
      "00000000"
      "01000000 00000000 01000000 01000000 00000000"
      "00000000 00000000 00000000");
  // Ten empty common slots of two words each make these 80 zero bytes. With the 113 written above,
  // the fixed part is 193 bytes long.
  expected.insert(expected.end(), 80, 0);
  ASSERT_EQ(expected.size(), 193u);
  // This block is taken from the script's own saver, so the test pins where it starts and not its
  // bytes.
  const Bytes variables = SaveToBytes([this](CFileStream& s) { return script_->SaveVariables(s, 1); });
  expected.insert(expected.end(), variables.begin(), variables.end());
  EXPECT_EQ(payload, expected);

  // The same payload loads; under another root folder name or cut short it
  // is refused.
  auto load = [&](const Bytes& bytes) {
    CFileStream out;
    EXPECT_TRUE(out.OpenReplace((std::string(g_DataDir) + "Local0001.ls").c_str()));
    EXPECT_TRUE(out.Write(bytes.data(), static_cast<int>(bytes.size())));
    EXPECT_TRUE(out.SaveScrambled(g_Scenario->m_KeyTitle.GetText()));
    EXPECT_TRUE(out.Commit());
    ClearGroups();
    CFileStream slot;
    return OpenSaveSlot(1, slot) == SlotOpenResult::kOpened && ReadSlotFields(slot);
  };
  EXPECT_TRUE(load(payload));
  Bytes renamed = payload;
  // Past the 193 fixed bytes and a 4-byte length, index 6 is the last letter of "Scripts".
  // Changing it to "Scriptx" keeps the length, so the name alone can cause the refusal.
  ASSERT_EQ(renamed[193 + 4 + 6], 's');
  renamed[193 + 4 + 6] = 'x';
  EXPECT_FALSE(load(renamed));
  // Cut inside the last value: the variable reader does not say so itself.
  EXPECT_FALSE(load(Bytes(payload.begin(), payload.end() - 3)));
}

}  // namespace
