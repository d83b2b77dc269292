// The help texts of the magic kinds, with and without a character, checked
// through the window's lines.

#include "WorldTest.h"
#include "game/world/Chara.h"
#include "game/world/CharaStatus.h"
#include "game/world/MagicText.h"
#include "support/WindowDump.h"

namespace {

// The first six are magics, then come two character templates, an attribute and a skill, which are
// numbered in tables of their own.
enum { kPlain = 1, kArea = 2, kBolt = 3, kRing = 4, kHeal = 5, kCall = 6, kMageTemplate = 1, kImp = 2, kFireAttribute = 1, kLoreSkill = 1 };

class MagicTextTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    records.Attribute(kFireAttribute, "fire")->m_Color = 0xFF0000;
    records.Skill(kLoreSkill, "Lore", 3);
    auto* plain = records.Magic(kPlain, "Plain");
    plain->m_LifeCost = 3;
    plain->m_MagicCost = 5;
    plain->m_RequiredLevel = 2;
    plain->m_Description = CString("desc");
    auto* area = records.Add<CAreaAttackMagicData>(ScenarioTable::Magic, kArea, "Area");
    // In order: full power, minimum 1, maximum 10, and 50 percent of the power added to the
    // maximum.
    area->m_Reach = MagicReach{100, 1, 10, 50, 0, 0};
    area->m_Angle = 90;
    area->m_Attribute.SetId(kFireAttribute);
    auto* skills = LinkChain<CSkillRequirement>({kLoreSkill});
    skills->m_Level = 2;
    area->m_SkillRequirements.Set(skills);
    auto* bolt = records.Add<CSingleAttackMagicData>(ScenarioTable::Magic, kBolt, "Bolt");
    // This kind is written as an absorption of MP, with its rate to one decimal.
    bolt->m_SpecialKind = 2;
    bolt->m_SpecialRate = 25.0f;
    records.Disorder(1, "Poison");
    auto* chance = LinkChain<CDisorderChance>({1});
    chance->m_Chance = 40;
    bolt->m_Ailments.Set(chance);
    records.Add<CAreaSupportMagicData>(ScenarioTable::Magic, kRing, "Ring")->m_TargetEveryone = 1;
    // Half of the power 7.9 is 3.95, which is printed as 4.0. The unset ranges come out as 0 to
    // 10.
    records.Add<CHealMagicData>(ScenarioTable::Magic, kHeal, "Heal")->m_Reach.powerRate = 50;
    auto* call = records.Add<CSummonMagicData>(ScenarioTable::Magic, kCall, "Call");
    call->m_Chara.SetId(kImp);
    call->m_LevelRate = 50;
    call->m_Lifetime = 20;
    records.Template(kMageTemplate, "Mage", 10, 10, {});
    records.Template(kImp, "Imp", 10, 10, {});
    ScenarioHeader header = ScenarioHeader::Blank();
    const std::pair<int, const char*> terms[] = {
        {3, "Sk"},    {9, "Lv"},    {12, "HP"},    {13, "MP"},     {16, "Pow"},  {19, "Attr"}, {20, "Cond"},
        {37, "Min"},  {38, "Max"},  {42, "Kind"},  {43, "AreaA"},  {44, "One"},  {45, "AreaS"}, {46, "Cure"},
        {47, "Call"}, {48, "Ang"},  {49, "Tgt"},   {51, "Rec"},    {52, "Fac"},  {54, "Life"}};
    // The terms must be in the header before the records are opened below, or the texts would lack
    // their labels.
    for (auto [n, text] : terms) header.terms[n] = text;
    header.colors[1] = 0x111111;
    header.colors[3] = 0x333333;
    header.colors[4] = 0x444444;
    ASSERT_TRUE(records.Open(dir, header));
  }
  // A null character asks for the text of the magic alone. A new window for each call keeps the
  // dump to a single text.
  std::string Describe(int id, const CChara* chara, int level, float power) {
    CMessageWindow window;
    window.Init(0, 0, 38, 30, 0);
    DescribeMagic(&window, *Rec<CMagicData>(ScenarioTable::Magic, id), chara, level, power);
    return DumpWindowLines(window);
  }
};

TEST_F(MagicTextTest, EachKindWritesItsGoldenWithAndWithoutACharacter) {
  CChara mage(Rec<CCharaData>(ScenarioTable::Charas, kMageTemplate), 1);
  // Life of exactly 3 pays Plain's 3 and is coloured enough; magic of 4 misses its 5 and is
  // coloured lacking.
  mage.Status(kLife) = 3;
  mage.Status(kMagic) = 4;
  // A magic without skill requirements still gets this line when a character is given, and the
  // dash counts as enough.
  const std::string noSkills = "0/0/0:" + E + kNeed + "Sk: -\n";
  struct Case {
    int id;
    bool withChara;
    std::string golden;
  };
  // A character adds the costs, the requirements and the sums behind the numbers. Area's maximum
  // is 10 plus half of 7.9, so 13.95, printed as 14.0 with (10.0+4.0) behind it; without a
  // character the sum is left out.
  const Case cases[] = {
      {kPlain, true,
       "0/0/0:" + T + "Plain\n0/0/0:" + E + "消費HP: 3\n0/0/0:" + L + "消費MP: 5\n0/0/0:" + T + "Attr: -\n0/0/0:" + L +
           kNeed + "Lv: 2\n" + noSkills + "0/0/0:\n0/0/0:" + T + "desc\n"},
      {kPlain, false, "0/0/0:" + T + "Plain\n0/0/0:" + T + "Attr: -\n0/0/0:\n0/0/0:" + T + "desc\n"},
      {kArea, true,
       "0/0/0:" + T + "Area\n0/0/0:" + T + "Kind: AreaA\n0/2/0:" + T + "Pow: 7.9 (7.9*100%)\n0/2/0:" + T +
           "Min: 1.0\n0/2/0:" + T + "Max: 14.0 (10.0+4.0)\n0/2/0:" + T + "Fac: 50%\n0/2/0:" + T + "Ang: 90°\n0/2/0:" +
           T + "Tgt: 敵\n0/0/0:" + T + "Attr: {FF0000}fire\n0/0/0:" + E + kNeed + "Lv: 1\n0/0/0:" + L + kNeed +
           "Sk: Lore(2)\n"},
      {kArea, false,
       "0/0/0:" + T + "Area\n0/0/0:" + T + "Kind: AreaA\n0/2/0:" + T + "Pow: 7.9\n0/2/0:" + T + "Min: 1.0\n0/2/0:" + T +
           "Max: 14.0\n0/2/0:" + T + "Ang: 90°\n0/2/0:" + T + "Tgt: 敵\n0/0/0:" + T + "Attr: {FF0000}fire\n"},
      {kBolt, false,
       "0/0/0:" + T + "Bolt\n0/0/0:" + T + "Kind: One\n0/2/0:" + T + "Pow: 7.9\n0/2/0:" + T + "Min: 1.0\n0/2/0:" + T +
           "Max: 10.0\n0/2/0:" + T + "MP吸収: 25.0%\n0/2/0:" + T + "Cond効果: Poison(40%)\n0/0/0:" + T + "Attr: -\n"},
      {kRing, true,
       "0/0/0:" + T + "Ring\n0/0/0:" + T + "Kind: AreaS\n0/2/0:" + T + "Rec: 7.9 (7.9*100%)\n0/2/0:" + T +
           "Min: 0.0\n0/2/0:" + T + "Max: 10.0 (10.0+0.0)\n0/2/0:" + T + "Fac: 0%\n0/2/0:" + T + "Ang: 360°\n0/2/0:" +
           T + "Tgt: 全員\n0/0/0:" + T + "Attr: -\n0/0/0:" + E + kNeed + "Lv: 1\n" + noSkills},
      {kHeal, false,
       "0/0/0:" + T + "Heal\n0/0/0:" + T + "Kind: Cure\n0/2/0:" + T + "Pow: 4.0\n0/2/0:" + T + "Min: 0.0\n0/2/0:" + T +
           "Max: 10.0\n0/0/0:" + T + "Attr: -\n"},
      {kCall, true,
       "0/0/0:" + T + "Call\n0/0/0:" + T + "Kind: Call\n0/2/0:" + T + "Call: Imp\n0/2/0:" + T + "Lv: 3 (5*50%)\n0/2/0:" +
           T + "Life: 20[秒]\n0/0/0:" + T + "Attr: -\n0/0/0:" + E + kNeed + "Lv: 1\n" + noSkills},
      {kCall, false,
       "0/0/0:" + T + "Call\n0/0/0:" + T + "Kind: Call\n0/2/0:" + T + "Call: Imp\n0/2/0:" + T + "Lv: 3\n0/2/0:" + T +
           "Life: 20[秒]\n0/0/0:" + T + "Attr: -\n"},
  };
  for (const Case& c : cases) {
    // Level 5 and power 7.9 are passed in and do not come from the mage, who is at level 1. That
    // is why Call shows level 3, from 5 * 50% = 2.5.
    EXPECT_EQ(Describe(c.id, c.withChara ? &mage : nullptr, 5, 7.9f), c.golden) << c.id << " " << c.withChara;
  }
}

TEST_F(MagicTextTest, SummonLevelsRoundHalfAwayAndSaturate) {
  // 2.5 goes to 3 and -2.5 to -3, so halves move away from zero on both sides.
  EXPECT_EQ(SummonLevel(50, 5), 3);
  EXPECT_EQ(SummonLevel(-50, 5), -3);
  EXPECT_EQ(SummonLevel(100, 0), 0);
  // The product is far beyond an int, even after the division by 100, and must stop at the largest
  // int instead of wrapping.
  EXPECT_EQ(SummonLevel(2147483647, 2147483647), 2147483647);
}

}  // namespace
