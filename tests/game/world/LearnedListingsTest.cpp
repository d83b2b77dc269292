// The listings of learned magic and skills, skill requirements, a skill's
// help text and the slot names of an equipment item, checked through the
// window's lines.

#include "WorldTest.h"
#include "game/world/Chara.h"
#include "game/world/CharaStatus.h"
#include "game/world/LearnedEntries.h"
#include "game/world/LearnedListings.h"
#include "support/WindowDump.h"

namespace {

// Each record table numbers its own entries, so the same id may stand for different records: 1 is
// the skill A, the magic Light, the equipment Twice and the template Hands.
enum { kA = 1, kB = 2, kNeedsBoth = 3, kNoCost = 1, kMpOnly = 2, kBothCosts = 3, kTwice = 1, kNoSlots = 2 };
enum { kTwoHands = 1, kMage = 2 };

class LearnedListingsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    records.Slot(1, "hand");
    records.Skill(kA, "A", 5);
    records.Skill(kB, "B", 5);
    auto* both = records.Skill(kNeedsBoth, "Both", 4);
    both->m_RequiredLevel = 3;
    // The chain asks for A at level 3 and then B at level 1, in the order in which the requirement
    // lines are expected to name them.
    auto* a3 = LinkChain<CSkillRequirement>({kA, kB});
    a3->m_Level = 3;
    a3->Next()->m_Level = 1;
    both->m_Requirements.Set(a3);
    both->m_Description = CString("text");
    records.Magic(kNoCost, "Light");
    records.Magic(kMpOnly, "Mist")->m_MagicCost = 5;
    auto* fire = records.Magic(kBothCosts, "Nova");
    fire->m_LifeCost = 3;
    fire->m_MagicCost = 5;
    records.Equipment<CWeaponData>(kTwice, "Twice", 1, {1, 1});
    records.Equipment<CWeaponData>(kNoSlots, "Loose", 1, {});
    records.Template(kTwoHands, "Hands", 10, 10, {1, 1});
    records.Template(kMage, "Mage", 10, 10, {});
    ScenarioHeader header = ScenarioHeader::Blank();
    // Short Latin terms keep the expected lines readable, and the three colours differ so that a
    // dumped segment shows whether it was written as plain, enough or lacking.
    header.terms[3] = "Sk";
    header.terms[9] = "Lv";
    header.terms[12] = "HP";
    header.terms[13] = "MP";
    header.terms[25] = "Rank";
    header.colors[1] = kText;
    header.colors[3] = kEnough;
    header.colors[4] = kLacking;
    // The records and the header have to be complete before they are opened, since the tests look
    // up their data through the opened tables.
    ASSERT_TRUE(records.Open(dir, header));
  }
  static constexpr std::uint32_t kText = 0x111111, kEnough = 0x333333, kLacking = 0x444444;
  // The three helpers spell the colours below as the dump writes them, in front of the segment
  // they apply to.
  static std::string T() { return "{111111}"; }
  static std::string E() { return "{333333}"; }
  static std::string L() { return "{444444}"; }
  CSkillData* Skill(int id) { return Rec<CSkillData>(ScenarioTable::Skills, id); }
  CMagicData* Magic(int id) { return Rec<CMagicData>(ScenarioTable::Magic, id); }
  std::unique_ptr<CChara> Make(int id, int level = 1) {
    return std::make_unique<CChara>(Rec<CCharaData>(ScenarioTable::Charas, id), level);
  }
  CMessageWindow window;
};

TEST_F(LearnedListingsTest, MagicOptionsShowTheirCostsColouredByWhatTheCasterCanPay) {
  auto c = Make(kMage);
  for (int id : {kNoCost, kMpOnly, kBothCosts}) ASSERT_EQ(c->GainMagic(Magic(id)), 0);
  c->Status(kLife) = 10;
  // Both gauges cover the dearest magic: life 10 against 3, and magic exactly 5 against 5, which
  // still counts as enough.
  c->Status(kMagic) = 5;
  window.Init(0, 0, 30, 10, 0);
  // The result is the number of options pushed, and a magic without costs gets no suffix at all.
  EXPECT_EQ(c->GetMagic()->PushOptions(&window, *c), 3);
  EXPECT_EQ(DumpWindowLines(window), "1/2/0:" + T() + "Light\n1/2/0:" + T() + "Mist" + E() + " (5MP)\n1/2/0:" +
                                         T() + "Nova" + E() + " (3HP, 5MP)\n");
  // One gauge short is enough to colour the suffix lacking.
  c->Status(kMagic) = 4.5f;
  // Options are appended to the window, so without this the second listing would follow the first
  // three lines.
  window.Clear();
  c->GetMagic()->PushOptions(&window, *c);
  EXPECT_EQ(DumpWindowLines(window), "1/2/0:" + T() + "Light\n1/2/0:" + T() + "Mist" + L() + " (5MP)\n1/2/0:" +
                                         T() + "Nova" + L() + " (3HP, 5MP)\n");
}

TEST_F(LearnedListingsTest, SkillOptionsShowLevelAndMaximum) {
  auto c = Make(kMage);
  ASSERT_EQ(c->GainSkill(Skill(kA), 2, true), 0);
  ASSERT_EQ(c->GainSkill(Skill(kB), 1, false), 0);
  window.Init(0, 0, 30, 10, 0);
  EXPECT_EQ(c->GetSkills()->PushOptions(&window), 2);
  EXPECT_EQ(DumpWindowLines(window), "1/2/0:" + T() + "A(2/5)\n1/2/0:" + T() + "B(1/5)\n");
}

TEST_F(LearnedListingsTest, RequirementsAreColouredByTheLearnedLevelAndAnEmptyListIsEnough) {
  auto c = Make(kMage);
  ASSERT_EQ(c->GainSkill(Skill(kA), 2, true), 0);
  ASSERT_EQ(c->GainSkill(Skill(kB), 1, false), 0);
  window.Init(0, 0, 30, 10, 0);
  // A is learned at 2 where 3 is asked and comes out lacking; B is learned at 1 where 1 is asked
  // and comes out enough. The comma between them keeps the text colour.
  PushSkillRequirements(&window, Skill(kNeedsBoth)->m_Requirements.Head(), c->GetSkills());
  // Neither call ends the line, so the dash for the empty list lands directly behind B(1), and in
  // the same colour.
  PushSkillRequirements(&window, nullptr, c->GetSkills());
  EXPECT_EQ(DumpWindowLines(window), "0/0/0:" + L() + "A(3)" + T() + ", " + E() + "B(1)-\n");
  // One missed requirement decides the result: B is met, but A falls one level short.
  EXPECT_EQ(c->CheckRequirement(0, Skill(kNeedsBoth)->m_Requirements.Head()), 2);
}

TEST_F(LearnedListingsTest, SkillHelpTextColoursTheLevelLineByReachability) {
  struct Case {
    int known;  // learned level of the skill, 0 none
    int level;
    bool reachable;
  };
  // The level after the learned one is reachable, as 1 from 0 or 3 from 2, while 3 from 1 skips a
  // level and is coloured lacking.
  for (const Case& k : {Case{0, 1, true}, Case{1, 3, false}, Case{2, 3, true}}) {
    auto c = Make(kMage, 1);
    if (k.known) {
      ASSERT_EQ(c->GainSkill(Skill(kA), k.known, true), 0);
    }
    // A window for each case keeps the texts of earlier cases out of the dump.
    CMessageWindow w;
    w.Init(0, 0, 38, 20, 0);
    DescribeSkill(&w, *Skill(kA), k.level, *c);
    const std::string level = (k.reachable ? E() : L()) + "Rank: " + std::to_string(k.level) + "/5\n";
    EXPECT_EQ(DumpWindowLines(w), "0/0/0:" + T() + "A\n0/0/0:" + level + "0/0/0:" + E() + "\x95\x4b\x97\x76Lv: 1\n" +
                                      "0/0/0:" + E() + "\x95\x4b\x97\x76Sk: -\n")
        << k.known << " " << k.level;
  }
  // Every requirement missed: both requirement lines lacking, then the text.
  auto c = Make(kMage, 1);
  // The character is at level 1 where 3 is asked and knows neither A nor B. The rank line is still
  // enough, because it depends on the learned level and not on the requirements.
  window.Init(0, 0, 38, 20, 0);
  DescribeSkill(&window, *Skill(kNeedsBoth), 1, *c);
  EXPECT_EQ(DumpWindowLines(window), "0/0/0:" + T() + "Both\n0/0/0:" + E() + "Rank: 1/4\n0/0/0:" + L() +
                                         "\x95\x4b\x97\x76Lv: 3\n0/0/0:" + L() + "\x95\x4b\x97\x76Sk: A(3)" + T() + ", " + L() +
                                         "B(1)\n0/0/0:\n0/0/0:" + T() + "text\n");
}

TEST_F(LearnedListingsTest, SlotNamesLookUpTheFirstSlotOfARecordEachTime) {
  auto c = Make(kTwoHands);
  window.Init(0, 0, 30, 10, 0);
  // The weapon takes two hands and the character has two, yet the second name is expected as
  // lacking: a repeated record does not move on to the character's next slot of that kind.
  WriteSlotNames(&window, Rec<CWeaponData>(ScenarioTable::Items, kTwice)->m_Slots.Head(), "+", c->GetSlots());
  // The bar parts the output of the two calls, which share one line. An item without slots gives a
  // dash in the lacking colour, unlike the empty requirement list.
  window.PushString("|", kText, 0);
  WriteSlotNames(&window, Rec<CWeaponData>(ScenarioTable::Items, kNoSlots)->m_Slots.Head(), "+", c->GetSlots());
  EXPECT_EQ(DumpWindowLines(window), "0/0/0:" + E() + "hand" + T() + "+" + L() + "hand" + T() + "|" + L() + "-\n");
}

}  // namespace
