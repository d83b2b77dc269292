// The slot list as the menus show it, read from the window's lines: filled
// slots with their head, missing, foreign and cut ones as "NO DATA", and the
// cancel option last; the slot count kept to a range the menus can use.

#include <cstdio>
#include <string>

#include "foundation/core/FileStream.h"
#include "game/kit/DataDir.h"
#include "game/kit/WindowRig.h"
#include "game/saves/SaveSlot.h"
#include "game/saves/SlotList.h"
#include "support/TempDir.h"
#include "support/WindowDump.h"
#include "support/WorldRecords.h"

namespace {

class SlotListTest : public WindowTest {
 protected:
  void TearDown() override {
    CloseWorldScenario();
    WindowTest::TearDown();
  }
  void OpenScenario(int slots) {
    ScenarioHeader header = ScenarioHeader::Blank();
    header.title = "Title";
    header.saveSlots = slots;
    header.terms[8] = "Back";
    header.terms[9] = "Lv";
    ASSERT_TRUE(records_.Open(dir_, header));
    std::snprintf(g_DataDir, sizeof g_DataDir, "%s/", dir_.Path().c_str());
  }
  // A slot file holding only a head, cut after `keep` bytes when given.
  void WriteHead(int slot, const char* leader, int level, const char* key = "Title", int keep = -1) {
    CFileStream out;
    ASSERT_TRUE(out.OpenReplace((std::string(g_DataDir) + SaveSlotFileName(slot)).c_str()));
    Bytes bytes;
    auto word = [&](std::uint32_t v) {
      for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto text = [&](const std::string& t) {
      word(static_cast<std::uint32_t>(t.size()));
      bytes.insert(bytes.end(), t.begin(), t.end());
      bytes.push_back(0);
    };
    word(201);
    text("01/02/03");
    text("04:05:06");
    text("Start");
    text(leader);
    word(static_cast<std::uint32_t>(level));
    if (keep >= 0) bytes.resize(static_cast<std::size_t>(keep));
    ASSERT_TRUE(out.Write(bytes.data(), static_cast<int>(bytes.size())));
    ASSERT_TRUE(out.SaveScrambled(key));
    ASSERT_TRUE(out.Commit());
  }

  TempDir dir_;
  CWorldRecords records_;
  CMessageWindow window_;
};

TEST_F(SlotListTest, FilledSlotsShowTheirHeadAndTheRestNoData) {
  OpenScenario(5);
  WriteHead(0, "Hero", 3);
  WriteHead(2, "Hero", 3, "Another");
  WriteHead(3, "-", 0);
  WriteHead(4, "Hero", 3, "Title", 40);  // cut inside the leader
  window_.Init(0, 0, 15, 20, 3);
  ListSaveSlots(&window_);
  // Slot 3 has no leader line; the place's line break still opens one.
  EXPECT_EQ(DumpWindowLines(window_),
            "1/2/1:{000000}< 0>: 01/02/03 04:05:06\n"
            "2/4/0:{000000}Start\n"
            "2/4/0:{000000}Hero Lv3\n"
            "1/2/0:{000000}< 1>: NO DATA\n"
            "1/2/0:{000000}< 2>: NO DATA\n"
            "1/2/1:{000000}< 3>: 01/02/03 04:05:06\n"
            "2/4/0:{000000}Start\n"
            "2/4/0:\n"
            "1/2/0:{000000}< 4>: NO DATA\n"
            "1/2/0:{000000}Back\n");
}

TEST_F(SlotListTest, TheCountIsKeptToARangeTheMenusCanLeave) {
  for (auto [stored, used] : {std::pair{-3, 0}, std::pair{4, 4}, std::pair{50000, 10000}}) {
    OpenScenario(stored);
    EXPECT_EQ(SaveSlotCount(), used) << stored;
    CloseWorldScenario();
  }
}

}  // namespace
