// A game with something in every part of a slot (a weapon with ammunition,
// stacks and money, learned magic and skills, an ailment with frames left,
// unique parameters, personal and common slots, boxes, a changed relation,
// the view fields and localsave variables of every type) is saved, loaded
// as the load menu loads it after the reset, and saved again: the two files
// are the same bytes, so no field is lost on the way.

#include <cstdio>

#include "foundation/core/FileStream.h"
#include "foundation/core/FlowExceptions.h"
#include "foundation/platform/WallClock.h"
#include "game/kit/DataDir.h"
#include "game/saves/SaveSlot.h"
#include "game/saves/SlotLoad.h"
#include "game/world/CharaFixture.h"
#include "game/world/Group.h"
#include "game/world/ItemBoxes.h"
#include "game/world/MapCharas.h"
#include "game/world/NextMap.h"
#include "game/world/Party.h"
#include "game/world/Shortcut.h"
#include "game/world/ViewState.h"
#include "scenario/Map.h"
#include "script/runtime/Script.h"
#include "script/runtime/ScriptFunction.h"
#include "script/runtime/ScriptMemory.h"
#include "script/runtime/SourceFile.h"
#include "support/WorldTeardown.h"
#include "tools/lib/ScriptArchiveWriter.h"

namespace {

// Fill changes some variables and leaves others at their initial values, so both kinds pass
// through the file. The number goes from 7 to 70; since the reset brings back 7, a 70 after
// loading must come from the slot. The element words[1] stays unassigned, and notSaved has no
// localsave.
constexpr char kVariables[] = R"(
localsave int number = 7;
localsave char letter = 'q';
localsave float ratio = 1.25;
localsave double precise = 2.5;
localsave string word = "text";
localsave string words[3];
localsave int table[4];
int notSaved = 5;
void Fill() { words[0] = "a"; words[2] = "bcd"; table[3] = -9; number = 70; precise = 0.125; }
)";

class FullSaveTest : public CharaTest {
 protected:
  // ResetGame looks up both group records by id, so they have to exist before SetUp reaches its
  // last line.
  void ExtendRecords() override {
    records.Add<CGroupData>(ScenarioTable::Groups, 1, "F1");
    records.Add<CGroupData>(ScenarioTable::Groups, 2, "F2");
  }
  void SetUp() override {
    CharaTest::SetUp();
    std::snprintf(g_DataDir, sizeof g_DataDir, "%s/", dir.Path().c_str());
    // With the clock fixed, a time taken from it is the same for both saves and cannot make their
    // bytes differ.
    SetWallClockForTest(MakeLocalTime(2003, 1, 2, 4, 5, 6));
    g_Map = new CMap();
    g_Map->m_Name = "Start";
    g_NextMapName = "Start.map";
    script_ = new CScript();
    script_->CompileTree(BuildScriptTreeFromTexts("Scripts", {{"Main", kVariables}}), nullptr);
    script_->InitVariables();
    g_CurrentScript = script_;
    ResetGame();
  }
  void TearDown() override {
    // The entry set by the test captures this fixture and uses its script, so it is dropped before
    // either goes away.
    SetGameResetEntry({});
    SetWallClockForTest(std::nullopt);
    // The variables are freed while the script still exists; after that the global pointers and
    // tables are cleared so that none refers to the deleted script.
    script_->FreeVariables();
    delete script_;
    DeleteCurrentCallFrame();
    g_CurrentScript = nullptr;
    g_CurrentSourceFile = nullptr;
    g_CurrentFunction = nullptr;
    for (auto& table : g_VariableTables) table = nullptr;
    g_NextMapName = "";
    ClearArrivalAndView();
    TearDownWorld();
    CharaTest::TearDown();
  }
  // What the game-state reset does to the world and the variables.
  void ResetGame() {
    // This runs both at the end of SetUp and inside LoadSaveSlot, so a load starts from the state
    // the game was built on. The groups are made again from their records, which undoes the
    // relation changed in MakeGame and leaves it to the file to restore.
    ClearItemBoxes();
    ClearRegisteredCharas();
    ClearParties();
    ClearGroups();
    for (int id : {1, 2}) AddGroupFromRecord(*Rec<CGroupData>(ScenarioTable::Groups, id));
    ClearArrivalAndView();
    ClearCommonShortcuts();
    g_ControlledChara = nullptr;
    script_->FreeVariables();
    DeleteCurrentCallFrame();
    script_->InitVariables();
  }
  // A failed ASSERT here leaves only this method, not the calling test, which would go on with a
  // half-built game.
  void MakeGame() {
    ASSERT_TRUE(RegisterParty(2, "P"));
    auto* hero = new CChara(Template(kHero), 5);
    auto* other = new CChara(Template(kBare), 2);
    ASSERT_TRUE(RegisterChara(1, hero));
    ASSERT_TRUE(RegisterChara(3, other));
    for (CChara* c : {hero, other}) {
      c->SetGroup(FindGroup(1));
      c->SetParty(FindParty(2), true);
    }
    hero->SetName("Hero", "H");
    ASSERT_EQ(hero->Equip(Item(kBow), hero->GetBag()), 0);
    // The bow is equipped first because the arrows are attached to a weapon.
    ASSERT_EQ(hero->AttachToWeapon(Item(kArrows)), 0);
    ASSERT_EQ(hero->GetBag()->Add(Item(kHerb), 3), 0);
    hero->GetBag()->ChangeMoney(1234);
    ASSERT_EQ(hero->GainMagic(Magic(kAqua)), 0);
    ASSERT_EQ(hero->GainSkill(Skill(kFencing), 2, true), 0);
    ASSERT_TRUE(hero->AddDisorder(Disorder(kTimed)));
    hero->UniqueParam(0) = 11;
    hero->UniqueParam(255) = -7;
    hero->Shortcut(0).SetItem(Item(kHerb));
    hero->Shortcut(4).SetMagic(Magic(kFire));
    // Box 5 is made before box 2 and box 2 stays empty, which covers ids created out of order and
    // a box with no contents.
    ASSERT_TRUE(CreateItemBox(5, "chest", 10));
    ASSERT_EQ(FindItemBox(5)->Add(Item(kHerb), 2), 0);
    FindItemBox(5)->ChangeMoney(50);
    ASSERT_TRUE(CreateItemBox(2, "empty", 3));
    FindGroup(2)->SetRelation(FindGroup(1), 0);
    g_ViewDir = 3;
    g_ViewFixed = 1;
    g_LightMode = 2;
    g_BackColor = 0x00102030;
    g_CommonShortcuts[0].SetItem(Item(kHerb));
    g_CommonShortcuts[9].SetMagic(Magic(kAqua));
    ASSERT_TRUE(script_->RunFunction("Fill"));
    // The controlled character is the second one registered, so a load that simply took the first
    // would be noticed.
    g_ControlledChara = other;
  }
  // Returns what is left to read once OpenSaveSlot has succeeded, or nothing if the slot does not
  // open. The test rejects an empty first result, so two failed reads cannot pass as equal.
  Bytes Payload(int slot) {
    CFileStream stream;
    if (OpenSaveSlot(slot, stream) != SlotOpenResult::kOpened) return {};
    Bytes bytes(static_cast<std::size_t>(stream.GetRemaining()));
    if (!bytes.empty()) stream.Read(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
  }
  // The address is looked up at each call because the reset frees the variables and makes them
  // again; one kept from before the load would be stale. An unknown name fails the test and gives
  // 0.
  ScriptAddr Cell(const char* name) {
    CVariable* variable = script_->FindGlobalVariable(name);
    EXPECT_NE(variable, nullptr) << name;
    return variable ? g_VariableTables[kScopeProgram][variable->GetSlot()] : 0;
  }

  CScript* script_ = nullptr;
};

TEST_F(FullSaveTest, EveryPartOfTheGameComesBackAndSavesTheSameBytes) {
  MakeGame();
  CChara* savedHero = FindRegisteredChara(1);
  // The hero's bytes are taken before the load, since the reset clears the registered characters.
  // Afterwards savedHero is only compared as an address, not followed.
  const Bytes heroRecord = Saved(*savedHero);
  ASSERT_TRUE(WriteSaveSlot(0));
  const Bytes first = Payload(0);
  ASSERT_FALSE(first.empty());

  SetGameResetEntry([this] { ResetGame(); });
  // A successful load does not return: it ends by throwing CLoadHandler, so the throw is the
  // expected result.
  EXPECT_THROW(LoadSaveSlot(0), CLoadHandler);
  CChara* hero = FindRegisteredChara(1);
  CChara* other = FindRegisteredChara(3);
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(hero, savedHero);
  EXPECT_EQ(Saved(*hero), heroRecord);
  EXPECT_EQ(g_ControlledChara, other);
  EXPECT_EQ(g_Arrival.x, other->m_X);
  EXPECT_EQ(g_Arrival.direction, other->m_Variant);
  EXPECT_EQ(hero->GetParty(), FindParty(2));
  EXPECT_EQ(other->GetParty(), FindParty(2));
  EXPECT_EQ(hero->GetBag()->GetMoney(), 1234);
  EXPECT_EQ(hero->UniqueParam(255), -7);
  EXPECT_EQ(FindItemBox(5)->GetMoney(), 50);
  EXPECT_EQ(g_CommonShortcuts[9].GetRecord(), Magic(kAqua));
  EXPECT_EQ(ReadScript<std::int32_t>(Cell("number")), 70);
  EXPECT_EQ(ReadScript<double>(Cell("precise")), 0.125);
  // The offset 16 reaches words[2], as each string cell takes 8 bytes; below, 12 reaches table[3],
  // at 4 bytes an int.
  EXPECT_STREQ(ReadStringCell(Cell("words") + 16).GetText(), "bcd");
  EXPECT_EQ(ReadScript<std::int32_t>(Cell("table") + 12), -9);
  EXPECT_TRUE(Boxes().Boxes().empty());

  ASSERT_TRUE(WriteSaveSlot(1));
  EXPECT_EQ(Payload(1), first);
}

}  // namespace
