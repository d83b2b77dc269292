// The load and save menus as the player drives them: the slot list, the
// questions, the messages and the completion window read from the windows'
// lines; the slot both menus start on; failed writes that keep the old file
// and go back to the list; and a load through the menu that restores the
// saved game.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/core/FileStream.h"
#include "foundation/core/FlowExceptions.h"
#include "foundation/platform/WallClock.h"
#include "game/kit/DataDir.h"
#include "game/saves/SaveSlot.h"
#include "game/saves/SlotLoad.h"
#include "game/ui/MenuRig.h"
#include "game/ui/SaveMenus.h"
#include "game/world/ItemBoxes.h"
#include "game/world/NextMap.h"
#include "game/world/Shortcut.h"
#include "game/world/ViewState.h"
#include "game/world/WorldCalls.h"
#include "support/WorldRecords.h"
#include "support/WorldTeardown.h"

namespace {

constexpr int kMenuX = 2;
constexpr int kMenuY = 3;

class SaveMenusTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    records_.Template(1, "Hero", 10, 10, {});
    records_.Add<CGroupData>(ScenarioTable::Groups, 1, "F1");
    ScenarioHeader header = ScenarioHeader::Blank();
    header.title = "Title";
    header.saveSlots = 4;
    header.terms[8] = "Back";
    header.terms[9] = "Lv";
    header.terms[68] = "Load";
    header.terms[69] = "Save";
    ASSERT_TRUE(records_.Open(dir_, header));
    std::snprintf(g_DataDir, sizeof g_DataDir, "%s/", dir_.Path().c_str());
    SetWallClockForTest(MakeLocalTime(2003, 1, 2, 4, 5, 6));
    g_LastSaveSlot = 0;
    g_Map = new CMap();
    g_Map->m_Name = "Start";
    g_NextMapName = "Start.map";
    ResetWorld();
  }
  void TearDown() override {
    SetFileFaults({});
    SetGameResetEntry({});
    SetWallClockForTest(std::nullopt);
    g_LastSaveSlot = 0;
    g_NextMapName = "";
    ClearArrivalAndView();
    TearDownWorld();
    ClearItemBoxes();
    ClearCommonShortcuts();
    CloseWorldScenario();
    MenuTest::TearDown();
  }
  // The world as the game-state reset leaves it.
  static void ResetWorld() {
    ClearRegisteredCharas();
    ClearParties();
    ClearGroups();
    ClearItemBoxes();
    ClearCommonShortcuts();
    ClearArrivalAndView();
    g_ControlledChara = nullptr;
    AddGroupFromRecord(*Rec<CGroupData>(ScenarioTable::Groups, 1));
  }
  // Two registered characters in party 2, the one under key 3 controlled at
  // level 3, a box with money, and the view fields.
  void MakeGame() {
    ASSERT_TRUE(RegisterParty(2, "P"));
    for (int key : {1, 3}) {
      auto* c = new CChara(Rec<CCharaData>(ScenarioTable::Charas, 1), key);
      ASSERT_TRUE(RegisterChara(key, c));
      c->SetGroup(FindGroup(1));
      c->SetParty(FindParty(2), true);
    }
    ASSERT_TRUE(CreateItemBox(5, "chest", 10));
    g_ViewDir = 3;
    g_ViewFixed = 1;
    g_LightMode = 2;
    g_BackColor = 0x00102030;
    g_ControlledChara = FindRegisteredChara(3);
  }
  std::string SlotPath(int slot) const { return std::string(g_DataDir) + SaveSlotFileName(slot); }
  static Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  Bytes Payload(int slot) {
    CFileStream stream;
    if (OpenSaveSlot(slot, stream) != SlotOpenResult::kOpened) return {};
    Bytes bytes(static_cast<std::size_t>(stream.GetRemaining()));
    if (!bytes.empty()) stream.Read(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
  }
  Bytes Screen() const {
    const auto* p = reinterpret_cast<const unsigned char*>(g_Screen->Pixels());
    return Bytes(p, p + 4 * kScreenWidth * kScreenHeight);
  }
  // Where a watched window stood and what it held.
  static std::string Place(const Shown& s) {
    return std::to_string(s.x) + "," + std::to_string(s.y) + " " + std::to_string(s.w) + "x" + std::to_string(s.h) +
           " style " + std::to_string(s.style);
  }

  TempDir dir_;
  CWorldRecords records_;
};

const char* const kEmptyList =
    "0/0/0:{000000}Save\n"
    "1/2/0:{000000}< 0>: NO DATA\n"
    "1/2/0:{000000}< 1>: NO DATA\n"
    "1/2/0:{000000}< 2>: NO DATA\n"
    "1/2/0:{000000}< 3>: NO DATA\n"
    "1/2/0:{000000}Back\n";

TEST_F(SaveMenusTest, AnEmptySlotIsSavedWithoutAQuestionAndTheScreenComesBack) {
  const Bytes before = Screen();
  Then({kZ});  // slot 0
  Then({kZ});  // the completion window
  RunSaveMenu(kMenuX, kMenuY);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(Place(shown[0]), "2,3 15x20 style 3");
  EXPECT_EQ(shown[0].lines, kEmptyList);
  EXPECT_EQ(Place(shown[1]), "3,4 15x5 style 1");
  EXPECT_EQ(shown[1].lines,
            "0/0/0:{000000}Save: データ0\n"
            "0/0/0:{000000}完了しました。\n"
            "1/2/0:\n");
  // The menu writes the slot the layout tests pin.
  ASSERT_FALSE(Payload(0).empty());
  ASSERT_TRUE(WriteSaveSlot(1));
  EXPECT_EQ(Payload(0), Payload(1));
  EXPECT_TRUE(Boxes().Boxes().empty());
  EXPECT_EQ(Screen(), before);
}

TEST_F(SaveMenusTest, AFilledSlotAsksFirstAndTheCompletionStandsOneTileFurther) {
  ASSERT_TRUE(WriteSaveSlot(1));
  const Bytes old = FileBytes(SlotPath(1));
  MakeGame();
  const Bytes before = Screen();
  // Cancelling the question goes back to the list on the same slot.
  Then({kDown, kZ});
  Then({kX});
  Then({kZ});
  Then({kZ});  // overwrite
  Then({kZ});
  RunSaveMenu(kMenuX, kMenuY);
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(Place(shown[1]), "3,4 15x5 style 1");
  EXPECT_EQ(shown[1].lines,
            "0/0/0:{000000}データ1\n"
            "1/2/0:{000000}Save\n"
            "1/2/0:{000000}Back\n");
  EXPECT_EQ(Place(shown[4]), "4,5 15x5 style 1");
  EXPECT_EQ(shown[4].lines.rfind("0/0/0:{000000}Save: データ1\n", 0), 0u);
  EXPECT_EQ(g_LastSaveSlot, 1);
  EXPECT_NE(FileBytes(SlotPath(1)), old);
  CSaveSlotHead head;
  ASSERT_TRUE(ReadSaveSlotHead(1, head));
  EXPECT_STREQ(head.leader.GetText(), "Hero");
  EXPECT_EQ(head.level, 3);
  EXPECT_EQ(Screen(), before);
}

TEST_F(SaveMenusTest, LeavingTheListSavesNothing) {
  Then({kX});
  RunSaveMenu(kMenuX, kMenuY);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(SlotPath(0)));
}

// Each failing step of the replace mode: the message, no completion window,
// back to the list, and the old file byte for byte.
TEST_F(SaveMenusTest, AFailedWriteShowsItsMessageAndGoesBackToTheList) {
  ASSERT_TRUE(WriteSaveSlot(0));
  const Bytes old = FileBytes(SlotPath(0));
  MakeGame();
  const FileFaults cases[] = {{.failingWrite = 2}, {.failFlush = true}, {.failSync = true},
                              {.failRename = true}, {.corruptReadBack = true}};
  for (const FileFaults& faults : cases) {
    shown.clear();
    Boxes().Clear();
    SetFileFaults(faults);
    Then({kZ});
    Then({kZ});  // overwrite: fails
    Then({kX});  // the list again
    RunSaveMenu(kMenuX, kMenuY);
    SetFileFaults({});
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(Place(shown[2]), "2,3 15x20 style 3");
    EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{"\"Local0000.ls\"\nファイルを開けません。"});
    EXPECT_EQ(FileBytes(SlotPath(0)), old);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
      files += entry.path().filename().string().rfind("Local", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(files, 1);
  }
}

TEST_F(SaveMenusTest, TheLoadMenuReportsAMissingSlotAndAsksForAFilledOne) {
  MakeGame();
  ASSERT_TRUE(WriteSaveSlot(0));
  Then({kDown, kZ});  // slot 1: no file
  Then({kZ});
  Then({kUp, kZ});    // slot 0
  Then({kX});         // not now
  Then({kX});
  RunLoadMenu(kMenuX, kMenuY);
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(Place(shown[0]), "2,3 15x20 style 3");
  EXPECT_EQ(shown[0].lines,
            "0/0/0:{000000}Load\n"
            "1/2/1:{000000}< 0>: 01/02/03 04:05:06\n"
            "2/4/0:{000000}Start\n"
            "2/4/0:{000000}Hero Lv3\n"
            "1/2/0:{000000}< 1>: NO DATA\n"
            "1/2/0:{000000}< 2>: NO DATA\n"
            "1/2/0:{000000}< 3>: NO DATA\n"
            "1/2/0:{000000}Back\n");
  EXPECT_EQ(Place(shown[1]), "3,4 15x5 style 1");
  EXPECT_EQ(shown[1].lines,
            "0/0/0:{000000}\"Local0001.ls\"\n"
            "0/0/0:{000000}ファイルがありません。\n");
  EXPECT_EQ(Place(shown[3]), "3,4 15x5 style 1");
  EXPECT_EQ(shown[3].lines,
            "0/0/0:{000000}データ0\n"
            "1/2/0:{000000}Load\n"
            "1/2/0:{000000}Back\n");
  EXPECT_EQ(g_LastSaveSlot, 0);
  EXPECT_TRUE(Boxes().Boxes().empty());
  EXPECT_EQ(g_ControlledChara, FindRegisteredChara(3));
}

// Saved through the save menu and loaded through the load menu, the game
// comes back whole: saved again, it gives the same bytes.
TEST_F(SaveMenusTest, ASlotLoadedThroughTheMenuRestoresTheSavedGame) {
  MakeGame();
  Then({kDown, kDown, kZ});  // slot 2
  Then({kZ});
  RunSaveMenu(kMenuX, kMenuY);
  const Bytes saved = Payload(2);
  ASSERT_FALSE(saved.empty());
  g_ViewDir = 0;
  g_NextMapName = "Elsewhere.map";
  int resets = 0;
  SetGameResetEntry([&] {
    ++resets;
    ResetWorld();
  });
  // The load menu starts on the slot last saved.
  Then({kZ});
  Then({kZ});
  EXPECT_THROW(RunLoadMenu(kMenuX, kMenuY), CLoadHandler);
  EXPECT_EQ(resets, 1);
  CChara* controlled = FindRegisteredChara(3);
  ASSERT_NE(controlled, nullptr);
  EXPECT_EQ(g_ControlledChara, controlled);
  EXPECT_EQ(controlled->GetParty(), FindParty(2));
  EXPECT_STREQ(g_NextMapName.GetText(), "Start.map");
  EXPECT_EQ(g_ViewDir, 3);
  EXPECT_EQ(g_ViewFixed, 1);
  EXPECT_EQ(g_LightMode, 2);
  EXPECT_EQ(g_BackColor, 0x00102030);
  ASSERT_TRUE(WriteSaveSlot(3));
  EXPECT_EQ(Payload(3), saved);
}

// A slot that cannot be read after the reset sends the game to the title.
TEST_F(SaveMenusTest, ASlotDamagedPastItsHeadEndsAtTheTitle) {
  MakeGame();
  ASSERT_TRUE(WriteSaveSlot(0));
  Bytes cut = Payload(0);
  cut.resize(cut.size() - 10);
  {
    CFileStream out;
    ASSERT_TRUE(out.OpenReplace(SlotPath(0).c_str()));
    ASSERT_TRUE(out.Write(cut.data(), static_cast<int>(cut.size())));
    ASSERT_TRUE(out.SaveScrambled("Title"));
    ASSERT_TRUE(out.Commit());
  }
  SetGameResetEntry([] { ResetWorld(); });
  Then({kZ});
  Then({kZ});
  EXPECT_THROW(RunLoadMenu(kMenuX, kMenuY), CInitHandler);
  EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{"\"Local0000.ls\"\nデータファイルが壊れています。"});
}

}  // namespace
