// The party's member choice: the highlighted member in the current colour
// under the cursor, the members as handles, and the cancel option.

#include "game/kit/WindowRig.h"
#include "game/world/Chara.h"
#include "game/world/Group.h"
#include "game/world/Party.h"
#include "game/world/WorldCalls.h"
#include "support/WindowDump.h"
#include "support/WorldRecords.h"

namespace {

class PartySelectTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    records.Template(1, "Hero", 10, 10, {});
    ScenarioHeader header = ScenarioHeader::Blank();
    header.terms[8] = "Back";
    header.colors[1] = 0x111111;
    header.colors[2] = 0x222222;
    ASSERT_TRUE(records.Open(dir, header));
    for (auto& c : members) c = std::make_unique<CChara>(Rec<CCharaData>(ScenarioTable::Charas, 1), 1);
    for (auto& c : members) party->AddMember(c.get());
  }
  void TearDown() override {
    for (auto& c : members) party->RemoveMember(c.get());
    for (auto& c : members) c.reset();
    DeleteWorldObjects();
    CloseWorldScenario();
    WindowTest::TearDown();
  }
  TempDir dir;
  CWorldRecords records;
  // Every party lives until the world objects are deleted, as at shutdown.
  CParty* party = new CParty("P");
  std::unique_ptr<CChara> members[3];
};

TEST_F(PartySelectTest, StartsOnTheHighlightedMemberAndGivesTheChosenOne) {
  // Confirm at once: the cursor starts on the highlighted second member.
  TapRepeatedly(11, SDL_SCANCODE_Z);
  CMessageWindow window;
  window.Init(0, 0, 15, 10, kWindowTranslucent);
  window.Open();
  int index = -2;
  EXPECT_EQ(party->SelectMember(&window, members[1].get(), &index), members[1].get());
  EXPECT_EQ(index, 1);
  int options = 0;
  for (const auto& line : window.Lines()) {
    if (line->kind == kLineText) continue;
    ++options;
  }
  EXPECT_EQ(options, 4);
  const std::string dump = DumpWindowLines(window);
  EXPECT_NE(dump.find("{222222}"), std::string::npos);
  EXPECT_NE(dump.find(std::to_string(static_cast<int>(members[0]->GetHandle())) + ":{111111}"), std::string::npos);
  EXPECT_NE(dump.find("Back"), std::string::npos);
  window.Close();
}

TEST_F(PartySelectTest, CancelGivesNoMemberAndMinusOne) {
  Tap(11, SDL_SCANCODE_X);
  CMessageWindow window;
  window.Init(0, 0, 15, 10, kWindowTranslucent);
  window.Open();
  int index = 5;
  EXPECT_EQ(party->SelectMember(&window, members[0].get(), &index), nullptr);
  EXPECT_EQ(index, -1);
  window.Close();
}

}  // namespace
