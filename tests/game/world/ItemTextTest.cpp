// The help texts of the item kinds for a character who meets every
// requirement and one who meets none, checked through the window's lines.

#include "WorldTest.h"
#include "game/world/Chara.h"
#include "game/world/CharaStatus.h"
#include "game/world/ItemText.h"
#include "game/world/LearnedEntries.h"
#include "support/WindowDump.h"

namespace {

// Ids in separate record tables, which is why the values repeat: 1 is the Bow among the items, the
// hand among the slots and Lore among the skills.
enum {
  kBow = 1, kSword = 2, kArmor = 3, kAcc = 4, kPotion = 5, kBook = 6, kSkillBook = 7, kTool = 8, kStone = 9,
  kHand = 1, kFoot = 2, kLore = 1, kSpark = 1, kBlast = 2, kFire = 1, kBows = 1, kArrows = 2, kMet = 1, kNone = 2
};

class ItemTextTest : public WorldTest {
 protected:
  // Builds one item of each kind with values chosen to reach a certain line or branch of the help
  // text. All records and the header have to be complete before Open at the end, and a change to a
  // value here needs the same change in the goldens below.
  void SetUp() override {
    WorldTest::SetUp();
    records.Slot(kHand, "hand");
    records.Slot(kFoot, "foot");
    records.Category(kBows, "bows");
    records.Category(kArrows, "arrows");
    records.Attribute(kFire, "fire")->m_Color = 0xFF0000;
    records.Skill(kLore, "Lore", 3);
    records.Magic(kSpark, "Spark");
    auto* blast = records.Add<CAreaAttackMagicData>(ScenarioTable::Magic, kBlast, "Blast");
    blast->m_Reach = MagicReach{50, 0, 3, 0, 0, 0};
    auto* bow = records.Equipment<CWeaponData>(kBow, "Bow", 3, {kHand, kHand});
    bow->m_Attack = 5;
    bow->m_HitRate = 80;
    bow->m_Projectile = 1;
    bow->m_MinRange = 2;
    bow->m_MaxRange = 6;
    bow->m_AmmoCategory.SetId(kArrows);
    // Modifiers are built from the inside out, the last argument being the next one in the chain;
    // the bow's text lists kind 2 first and then kind 4 with its fire attribute.
    bow->m_Modifiers.Set(MakeModifier<CWeaponModifier>(2, -1.5f, 0, MakeModifier<CWeaponModifier>(4, 2.0f, kFire)));
    // Level 3 and Lore at 2 lie between the two characters: one is level 5 with Lore 2, the other
    // level 1 without it.
    bow->m_RequiredLevel = 3;
    auto* lore = LinkChain<CSkillRequirement>({kLore});
    lore->m_Level = 2;
    bow->m_SkillRequirements.Set(lore);
    bow->m_Categories.Set(LinkChain<CItemCategoryLink>({kBows}));
    // The closing true makes the slots alternatives, written as "hand, foot", whereas the bow
    // needs both of its slots and shows "hand+hand".
    auto* sword = records.Equipment<CWeaponData>(kSword, "Sword", 2, {kHand, kFoot}, true);
    // A negative value has to keep its own sign, giving "-1" where the bow has "+5".
    sword->m_Attack = -1;
    // An empty slot list is written as "-", and the modifier's 2.5 appears rounded as 3.
    records.Equipment<CArmorData>(kArmor, "Mail", 4, {})->m_Modifiers.Set(MakeModifier<CArmorModifier>(7, 2.5f));
    auto* acc = records.ItemOf<CAccessoryData>(kAcc, "Arrow", 1);
    acc->m_AttackBonus = 2;
    // The middle modifier, kind 5, has no text for an accessory, yet it keeps its place in the
    // list and leaves an empty entry between two commas.
    acc->m_Modifiers.Set(MakeModifier<CAccessoryModifier>(
        0, 1.5f, kFire, MakeModifier<CAccessoryModifier>(5, 9.0f, 0, MakeModifier<CAccessoryModifier>(2, 10.0f))));
    auto* potion = records.ItemOf<CConsumableData>(kPotion, "Potion", 1);
    potion->m_LifeRecovery = 50;
    potion->m_MagicRecovery = 10;
    potion->m_Revive = 1;
    records.Disorder(1, "Poison");
    records.Disorder(2, "Sleep");
    auto* chances = LinkChain<CDisorderChance>({1, 2});
    chances->m_Chance = 30;
    // A negative chance is written with its sign, as "Sleep(-100%)".
    chances->Next()->m_Chance = -100;
    potion->m_Ailments.Set(chances);
    records.ItemOf<CMagicBookData>(kBook, "Tome", 1)->m_Magic.SetId(kSpark);
    auto* skillBook = records.ItemOf<CSkillBookData>(kSkillBook, "Manual", 1);
    skillBook->m_Skill.SetId(kLore);
    skillBook->m_Level = 2;
    auto* tool = records.ItemOf<CMagicToolData>(kTool, "Wand", 1);
    tool->m_Magic.SetId(kBlast);
    tool->m_Level = 4;
    tool->m_Power = 6;
    records.ItemOf<CItemData>(kStone, "Stone", 7)->m_Description = CString("round");
    // Two hand slots for the first character and none for the second, so that slot names come out
    // both as available and as lacking.
    records.Template(kMet, "Met", 10, 10, {kHand, kHand});
    records.Template(kNone, "None", 10, 10, {});
    ScenarioHeader header = ScenarioHeader::Blank();
    // Each pair is a term's number and a short label. The labels all differ, so a line that takes
    // the wrong term cannot match its golden.
    const std::pair<int, const char*> terms[] = {
        {1, "Mag"},     {3, "Sk"},      {9, "Lv"},     {12, "HP"},     {13, "MP"},    {14, "Atk"},   {15, "Def"},
        {16, "Pow"},    {17, "MDef"},   {19, "Attr"},  {20, "Cond"},   {21, "Wt"},    {25, "Rank"},  {26, "Kind"},
        {27, "Weapon"}, {28, "Armor"},  {29, "Acc"},   {30, "Cons"},   {31, "MBook"}, {32, "SBook"}, {33, "Tool"},
        {34, "Slot"},   {35, "Cap"},    {36, "Ranged"}, {37, "Min"},   {38, "Max"},   {39, "Uses"},  {40, "Cat"},
        {41, "Mods"},   {42, "MKind"},  {43, "AreaA"}, {48, "Ang"},    {49, "Tgt"},   {57, "Spd"},   {58, "Hit"},
        {60, "Crit"},   {62, "KO"}};
    for (auto [n, text] : terms) header.terms[n] = text;
    header.colors[1] = 0x111111;
    header.colors[3] = 0x333333;
    header.colors[4] = 0x444444;
    ASSERT_TRUE(records.Open(dir, header));
  }
};

// The base text of an item without requirements or description.
std::string Base(int weight, const std::string& categories = "-") {
  // Gives the four lines that the plainer items share: weight, categories, and the needs for level
  // 1 and no skill. Those two needs carry the E mark of a fulfilled one for both characters, as
  // even the weaker one is level 1.
  return "0/0/0:" + T + "Wt: " + std::to_string(weight) + "\n0/0/0:" + T + "Cat: " + categories + "\n0/0/0:" + E +
         kNeed + "Lv: 1\n0/0/0:" + E + kNeed + "Sk: -\n";
}

// The goldens hold the dumped lines with their colour marks: T for plain text, E for a requirement
// that is met, L for one that is lacking. The second number before each line grows with its depth,
// so the bow's range lines have 4 under the 2 of "Ranged".
TEST_F(ItemTextTest, EachKindWritesItsGoldenForAMeetingAndALackingCharacter) {
  CChara met(Rec<CCharaData>(ScenarioTable::Charas, kMet), 5);
  // Has to succeed before the descriptions are made, as the bow's skill line is expected to be met
  // for this character.
  ASSERT_EQ(met.GainSkill(Rec<CSkillData>(ScenarioTable::Skills, kLore), 2, true), 0);
  CChara none(Rec<CCharaData>(ScenarioTable::Charas, kNone), 1);
  // The bow's values do not depend on who looks at it, so both bow cases share this part and
  // differ only in the slot line and the needs.
  const std::string bowBody = "0/2/0:" + T + "Atk: +5\n0/2/0:" + T + "Pow: +0\n0/2/0:" + T + "Cap: +0\n0/2/0:" + T +
                              "Hit: 80%\n0/2/0:" + T + "Crit: 5%\n0/2/0:" + T + "Ranged\n0/4/0:" + T + "Min: 2\n0/4/0:" +
                              T + "Max: 6\n0/4/0:" + T + "Uses: arrows\n0/2/0:" + T +
                              "Mods: HP徐々に減少(-1.5/秒), Magダメージ(fire:2.0)\n0/0/0:" + T + "Wt: 3\n0/0/0:" + T +
                              "Cat: bows\n";
  struct Case {
    int id;
    CChara* chara;
    std::string golden;
  };
  // Books and the tool add an empty line and then the text of the magic or skill they carry; the
  // stone adds its description in the same way. The skill book's "Rank: 2/3" sets its level 2
  // against Lore's highest level 3, and is marked as lacking for a character without the skill.
  const Case cases[] = {
      {kBow, &met,
       // The second "hand" finds the first hand slot again, already taken.
       "0/0/0:" + T + "Kind: Weapon\n0/2/0:" + L + "Slot: " + E + "hand" + T + "+" + L + "hand\n" + bowBody + "0/0/0:" + E +
           kNeed + "Lv: 3\n0/0/0:" + E + kNeed + "Sk: Lore(2)\n"},
      {kBow, &none,
       "0/0/0:" + T + "Kind: Weapon\n0/2/0:" + L + "Slot: hand" + T + "+" + L + "hand\n" + bowBody + "0/0/0:" + L +
           kNeed + "Lv: 3\n0/0/0:" + L + kNeed + "Sk: Lore(2)\n"},
      {kSword, &met,
       "0/0/0:" + T + "Kind: Weapon\n0/2/0:" + E + "Slot: hand" + T + ", " + L + "foot\n0/2/0:" + T +
           "Atk: -1\n0/2/0:" + T + "Pow: +0\n0/2/0:" + T + "Cap: +0\n0/2/0:" + T + "Hit: 100%\n0/2/0:" + T +
           "Crit: 5%\n" + Base(2)},
      {kArmor, &none,
       "0/0/0:" + T + "Kind: Armor\n0/2/0:" + L + "Slot: -\n0/2/0:" + T + "Def: +0\n0/2/0:" + T + "MDef: +0\n0/2/0:" +
           T + "Cap: +0\n0/2/0:" + T + "Mods: Wt補正(3)\n" + Base(4)},
      {kAcc, &met,
       "0/0/0:" + T + "Kind: Acc\n0/2/0:" + T + "Atk補正: +2\n0/2/0:" + T + "Max補正: +0\n0/2/0:" + T +
           "Mods: Magダメージ(fire:1.5), , 跳ね飛ばし(10.0%)\n" + Base(1)},
      {kPotion, &met,
       "0/0/0:" + T + "Kind: Cons\n0/2/0:" + T + "HP回復: +50\n0/2/0:" + T + "MP回復: +10\n0/2/0:" + T + "KOを回復\n0/2/0:" + T + "Cond効果: Poison(30%), Sleep(-100%)\n" +
           Base(1)},
      {kBook, &met,
       "0/0/0:" + T + "Kind: MBook\n0/2/0:" + T + "Mag: Spark\n" + Base(1) + "0/0/0:\n0/0/0:" + T + "Spark\n0/0/0:" + T +
           "Attr: -\n0/0/0:" + E + kNeed + "Lv: 1\n0/0/0:" + E + kNeed + "Sk: -\n"},
      {kSkillBook, &none,
       "0/0/0:" + T + "Kind: SBook\n0/2/0:" + T + "Sk: Lore(2)\n" + Base(1) + "0/0/0:\n0/0/0:" + T + "Lore\n0/0/0:" + L +
           "Rank: 2/3\n0/0/0:" + E + kNeed + "Lv: 1\n0/0/0:" + E + kNeed + "Sk: -\n"},
      {kTool, &none,
       "0/0/0:" + T + "Kind: Tool\n0/2/0:" + T + "Mag: Blast\n" + Base(1) + "0/0/0:\n0/0/0:" + T + "Blast\n0/0/0:" + T +
           "MKind: AreaA\n0/2/0:" + T + "Pow: 3.0\n0/2/0:" + T + "Min: 0.0\n0/2/0:" + T + "Max: 3.0\n0/2/0:" + T +
           "Ang: 360°\n0/2/0:" + T + "Tgt: 敵\n0/0/0:" + T + "Attr: -\n"},
      {kStone, &none, Base(7) + "0/0/0:\n0/0/0:" + T + "round\n"},
  };
  for (const Case& c : cases) {
    // A new window for each case, since DescribeItem adds lines and those of the previous item
    // would otherwise stand in the dump.
    CMessageWindow window;
    window.Init(0, 0, 40, 30, 0);
    DescribeItem(&window, *Rec<CItemData>(ScenarioTable::Items, c.id), *c.chara);
    // The item id and the character's name tell the cases apart on failure, as the bow is
    // described for both characters.
    EXPECT_EQ(DumpWindowLines(window), c.golden) << c.id << " " << c.chara->GetAlias().GetText();
  }
}

}  // namespace
