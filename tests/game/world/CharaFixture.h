/*
 * Builds a small scenario in SetUp and gives the tests short ways to reach it. Simple records come
 * first, then the items, ailments, skills and magic that name them by id, then the character
 * templates; ExtendRecords lets a derived fixture add more before Open is called. After that a
 * test looks records up by id, makes characters from the templates and reads their slots back as
 * plain lists. Many expected numbers in the tests are worked out from the values set here, so
 * changing a weight, level or modifier changes results elsewhere.
 */
#pragma once
// The records the character tests share: three slots (right hand, left hand,
// body), bows and arrows, a two-handed bow, its arrows, armor, ailments with
// and without tags, two skills, two magic and a hero template with the
// curves life 50..500, attack 10..100, defence 5..50 and hit rate 80.

#include <memory>
#include <utility>

#include "WorldTest.h"
#include "game/world/Chara.h"
#include "game/world/DisorderEntry.h"
#include "game/world/EquipSlot.h"
#include "game/world/ItemBag.h"
#include "game/world/ItemStack.h"
#include "game/world/LearnedEntries.h"

// Ids are unique only within their own table, so the same number recurs: kBow, kPoison, kArchery,
// kFire and kHero are all 1. An id given to the wrong lookup still compiles and finds some other
// record; Item(kPoison) is the bow.
enum FixtureIds {
  kBow = 1, kArrows = 2, kArmor = 3, kHerb = 4, kDagger = 5, kTwice = 6, kBow2 = 7, kHighArmor = 8,
  kShield = 9, kSplitArmor = 10, kSkilledArmor = 11, kLongbow = 12,
  kRegenSword = 13, kBothArmor = 14,
  kPoison = 1, kTagged = 2, kOnlyTagged = 3, kNoTags = 4, kFlags = 5, kTimed = 6,
  kArchery = 1, kFencing = 2, kHardSkill = 3,
  kFire = 1, kAqua = 2, kHardMagic = 3, kFireball = 4, kKanaMagic = 5,
  kHero = 1, kPlain = 2, kFlat = 3, kBare = 4, kOneHand = 5, kTwoRights = 6, kTight = 7
};

class CharaTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    records.Slot(1, "R");
    records.Slot(2, "L");
    records.Slot(3, "B");
    // None of the templates or equipment below uses this slot.
    records.Slot(4, "X");
    records.Category(1, "bows");
    records.Category(2, "arrows");
    records.Attribute(1, "fire");
    records.Attribute(2, "ice");

    auto* poison = records.Disorder(kPoison, "Poison");
    auto* e = new CDisorderEffect();
    // Effect type 3 changes attack, so poison takes 5 off it. Its end condition of kind 0 is a
    // time: 10 units, which a new entry counts as 300 frames.
    e->m_Type = 3;
    e->m_Value = -5.0f;
    poison->m_Effects.Set(e);
    auto* end = new CDisorderEndCondition();
    end->m_Kind = 0;
    end->m_Value = 10;
    poison->m_EndConditions.Set(end);
    // The tag is attribute 1, which the hero template has and the bare one lacks. The mode is left
    // at its default, in which a tag makes its bearer immune.
    records.Disorder(kTagged, "Tagged")->m_Tags.Set(LinkChain<CAttributeLink>({1}));
    auto* only = records.Disorder(kOnlyTagged, "Only");
    // Mode 1 turns the tags into a condition: only characters with one of them can get the
    // ailment.
    only->m_TagMode = 1;
    only->m_Tags.Set(LinkChain<CAttributeLink>({1}));
    records.Disorder(kNoTags, "None")->m_TagMode = 1;

    // The last argument is the highest level of the skill; a request for level 9 is cut down to 3.
    records.Skill(kArchery, "Archery", 3);
    records.Skill(kFencing, "\x8c\x95", 5);  // a Shift-JIS name
    records.Magic(kFire, "Fire");
    records.Magic(kAqua, "Aqua");

    auto* bow = records.Equipment<CWeaponData>(kBow, "Bow", 3, {1, 2});
    bow->m_Attack = 10;
    bow->m_HitRate = 50;
    bow->m_Projectile = 1;
    // The arrows add 2 to the longest range and 3 to attack, so a loaded bow reaches from 2 to 8.
    bow->m_MinRange = 2;
    bow->m_MaxRange = 6;
    // The bow belongs to category 1 but takes ammunition of category 2, that of the arrows.
    bow->m_AmmoCategory.SetId(2);
    bow->m_Categories.Set(LinkChain<CItemCategoryLink>({1}));
    auto* arrows = records.ItemOf<CAccessoryData>(kArrows, "Arrows", 1);
    arrows->m_AttackBonus = 3;
    arrows->m_RangeBonus = 2;
    arrows->m_Categories.Set(LinkChain<CItemCategoryLink>({2}));
    auto* armor = records.Equipment<CArmorData>(kArmor, "Armor", 4, {3});
    armor->m_Defense = 5;
    // Modifier type 7 raises the bag's capacity, and 1.5 is rounded to 2.
    armor->m_Modifiers.Set(MakeModifier<CArmorModifier>(7, 1.5f));
    records.ItemOf<CConsumableData>(kHerb, "Herb", 1);
    // The last argument makes one of the listed slots enough; without it an item takes all of
    // them.
    records.Equipment<CWeaponData>(kDagger, "Dagger", 1, {1, 2}, true)->m_HitRate = 50;
    records.Equipment<CWeaponData>(kTwice, "Twice", 1, {1, 1});
    records.Equipment<CWeaponData>(kBow2, "Bow2", 3, {1, 2});
    records.Equipment<CArmorData>(kHighArmor, "High", 1, {3})->m_RequiredLevel = 9;
    // Modifier type 5 is the chance, here 50, to block the ailment it names.
    records.Equipment<CArmorData>(kShield, "Shield", 1, {2})->m_Modifiers.Set(
        MakeModifier<CArmorModifier>(5, 50.0f, kPoison));
    // Two modifiers in one chain, each rounded by itself: 1.5 gives 2 and -0.5 gives -1, a bonus
    // of 1.
    records.Equipment<CArmorData>(kSplitArmor, "Split", 0, {3})->m_Modifiers.Set(
        MakeModifier<CArmorModifier>(7, 1.5f, 0, MakeModifier<CArmorModifier>(7, -0.5f)));
    records.Equipment<CArmorData>(kSkilledArmor, "Skilled", 1, {3})->m_SkillRequirements.Set(
        LinkChain<CSkillRequirement>({kFencing}));
    // Worn on the body, so it can stay on beside the bow. The ammunition category is set on
    // purpose: with it, projectile 0 is the only reason left to refuse arrows.
    auto* longbow = records.Equipment<CWeaponData>(kLongbow, "Longbow", 1, {3});
    longbow->m_Projectile = 0;
    longbow->m_AmmoCategory.SetId(2);

    auto* flags = records.Disorder(kFlags, "Flags");
    CDisorderEffect* effects = nullptr;
    // Counts down because each effect is put in front of the chain, which therefore runs from type
    // 0 to 12.
    for (int type = 12; type >= 0; --type) {
      auto* effect = new CDisorderEffect();
      effect->m_Type = type;
      effect->m_Value = static_cast<float>(type);
      effect->SetNext(effects);
      effects = effect;
    }
    flags->m_Effects.Set(effects);
    auto* timed = records.Disorder(kTimed, "Timed");
    CDisorderEndCondition* ends = nullptr;
    // Also built from the back: the chain reads time 2, time 3, damage 50. Two conditions of the
    // same kind are needed to show that they are summed.
    for (auto [kind, value] : {std::pair{1, 50}, std::pair{0, 3}, std::pair{0, 2}}) {
      auto* c = new CDisorderEndCondition();
      c->m_Kind = kind;
      c->m_Value = value;
      c->SetNext(ends);
      ends = c;
    }
    timed->m_EndConditions.Set(ends);

    // Asks for level 9 and Fencing together, as the magic and the armor below do, so that a test
    // can meet one requirement without the other.
    auto* hardSkill = records.Skill(kHardSkill, "Hard", 1);
    hardSkill->m_RequiredLevel = 9;
    hardSkill->m_Requirements.Set(LinkChain<CSkillRequirement>({kFencing}));
    auto* hardMagic = records.Magic(kHardMagic, "HardMagic");
    hardMagic->m_RequiredLevel = 9;
    hardMagic->m_SkillRequirements.Set(LinkChain<CSkillRequirement>({kFencing}));
    records.Magic(kFireball, "Fireball");
    // The first byte lies above all ASCII letters, so this name sorts last when bytes are compared
    // as unsigned.
    records.Magic(kKanaMagic, "\x83\x41");
    records.Equipment<CWeaponData>(kRegenSword, "Regen", 1, {1})->m_Modifiers.Set(MakeModifier<CWeaponModifier>(2, 3.0f));
    auto* both = records.Equipment<CArmorData>(kBothArmor, "Both", 1, {3});
    both->m_RequiredLevel = 9;
    both->m_SkillRequirements.Set(LinkChain<CSkillRequirement>({kFencing}));

    // The hero: curves, an attribute, starting items, grants and forms.
    auto* hero = MakeBare(kHero, "Hero", 20);
    hero->m_Growth[kCurveExperience] = CGrowthParam(0, 900, 2.0f);
    hero->m_Attributes.Set(LinkChain<CCharaAttributeLink>({1}));
    hero->m_Items.Set(Stacks({{kBow, 2}, {kArrows, 10}, {kArmor, 1}, {kHighArmor, 1}}));
    auto* skillGrant = LinkChain<CSkillGrant>({kArchery});
    skillGrant->m_CharaLevel = 5;
    hero->m_Skills.Set(skillGrant);
    auto* magicGrant = LinkChain<CMagicGrant>({kFire});
    magicGrant->m_CharaLevel = 3;
    hero->m_Magic.Set(magicGrant);
    // The bow's category 1 appears in the rules for both form 3 and form 1, so the hero's rules
    // overlap; the bare template has just one rule.
    hero->m_FormRules.Set(FormRules({{5, {2}}, {3, {99, 1}}, {1, {1}}}));
    // No slot record 99 is registered, so this list has an unknown id between two known ones.
    auto* plain = records.Template(kPlain, "Plain", 10, 10, {3, 99, 1});
    plain->m_Translucent = 1;
    auto* frame = new CCharaAnimation();
    frame->m_Height = 3;
    auto* form = new CCharaForm();
    form->m_Slots[0].Set(frame);
    plain->m_Forms.Set(form);
    // With no slots and a name of one letter, its save record is little more than the fixed
    // fields; the test of the record's size counts on that.
    auto* flat = records.Template(kFlat, "A", 1, 10, {});
    for (CGrowthParam& curve : flat->m_Growth) curve = CGrowthParam(7, 99, 1.0f);
    MakeBare(kBare, "Bare", 20)->m_FormRules.Set(FormRules({{3, {99, 1}}}));
    // These two lack a proper pair of hands: one has no left hand, the other two slots of record
    // 1.
    MakeBare(kOneHand, "OneHand", 20, {1, 3});
    MakeBare(kTwoRights, "TwoRights", 20, {1, 1});
    // A capacity of 2 is less than the bow's weight of 3, so a worn bow cannot come off into this
    // bag.
    MakeBare(kTight, "Tight", 2);
    ExtendRecords();
    Open();
  }
  // Tests add records of their own here.
  virtual void ExtendRecords() {}

  // Level limit 10, the curves life 50..500, attack 10..100, defence 5..50,
  // action 10 and hit rate 80, and the slots.
  CCharaData* MakeBare(int id, const char* name, int bag, std::initializer_list<int> slots = {1, 2, 3}) {
    auto* data = records.Template(id, name, 10, bag, slots);
    data->m_Growth[kCurveLife] = CGrowthParam(50, 500, 1.0f);
    data->m_Growth[kCurveAttack] = CGrowthParam(10, 100, 1.0f);
    data->m_Growth[kCurveDefense] = CGrowthParam(5, 50, 1.0f);
    data->m_Growth[kCurveHitRate] = CGrowthParam(80, 80, 1.0f);
    data->m_Growth[kCurveAction] = CGrowthParam(10, 10, 1.0f);
    return data;
  }
  // Builds each stack as a chain of one, because the count has to be set per entry, and joins them
  // at the tail to keep the given order. An empty list gives null.
  static CItemStackData* Stacks(std::initializer_list<std::pair<int, int>> entries) {
    CItemStackData* head = nullptr;
    CListNode* last = nullptr;
    for (auto [id, count] : entries) {
      auto* e = LinkChain<CItemStackData>({id});
      e->m_Count = count;
      if (last) last->SetNext(e); else head = e;
      last = e;
    }
    return head;
  }
  // Keeps the order of the rules as written. Each rule gets a category chain of its own.
  static CItemCategoryGroup* FormRules(std::initializer_list<std::pair<int, std::initializer_list<int>>> rules) {
    CItemCategoryGroup* head = nullptr;
    CListNode* last = nullptr;
    for (const auto& [form, categories] : rules) {
      auto* g = new CItemCategoryGroup();
      g->m_FormIndex = form;
      g->m_Categories.Set(LinkChain<CItemCategoryLink>(categories));
      if (last) last->SetNext(g); else head = g;
      last = g;
    }
    return head;
  }

  template <class T = CItemData>
  T* Item(int id) { return Rec<T>(ScenarioTable::Items, id); }
  CDisorderData* Disorder(int id) { return Rec<CDisorderData>(ScenarioTable::Disorders, id); }
  CSkillData* Skill(int id) { return Rec<CSkillData>(ScenarioTable::Skills, id); }
  CMagicData* Magic(int id) { return Rec<CMagicData>(ScenarioTable::Magic, id); }
  CCharaData* Template(int id) { return Rec<CCharaData>(ScenarioTable::Charas, id); }

  std::unique_ptr<CChara> Make(int templateId, int level) {
    return std::make_unique<CChara>(Template(templateId), level);
  }
  // The item ids of the slots' own items (0 for none) and the link indexes.
  static std::vector<int> Worn(const CChara& c) {
    // A linked slot has no item of its own and reads 0, just like an empty one; Links tells them
    // apart. A bow in both hands gives {1, 0, 0} here and {-1, 0, -1} there.
    std::vector<int> ids;
    for (CEquipSlot* s = c.GetSlots(); s; s = s->Next()) ids.push_back(s->item ? s->item->GetId() : 0);
    return ids;
  }
  static std::vector<int> Links(const CChara& c) {
    // Uses -1 for no link, since 0 is the index of the first slot.
    std::vector<int> ids;
    for (CEquipSlot* s = c.GetSlots(); s; s = s->Next()) ids.push_back(s->link ? s->link->GetIndex() : -1);
    return ids;
  }
};
