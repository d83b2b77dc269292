// Learning skills and magic: the result codes and the name order.

#include "CharaFixture.h"

namespace {

using CharaLearningTest = CharaTest;

// Unforced learning must go up by exactly one level: from 0, level 3 gives 5, while forcing
// reaches it directly. Code 4 means that the level is already known. It also covers a lower one,
// so asking for 1 at level 2 takes nothing away.
TEST_F(CharaLearningTest, SkillLevelsAreLearnedOneAtATimeUnlessForced) {
  auto c = Make(kBare, 1);
  EXPECT_EQ(c->GainSkill(Skill(kArchery), 3, false), 5);
  EXPECT_EQ(c->GetSkillLevel(Skill(kArchery)), 0);
  EXPECT_EQ(c->GainSkill(Skill(kArchery), 3, true), 0);
  EXPECT_EQ(c->GetSkillLevel(Skill(kArchery)), 3);
  EXPECT_EQ(c->GainSkill(Skill(kArchery), 9, false), 4);  // clamped to the maximum 3

  auto d = Make(kBare, 1);
  EXPECT_EQ(d->GainSkill(Skill(kArchery), 1, false), 0);
  EXPECT_EQ(d->GainSkill(Skill(kArchery), 1, false), 4);
  EXPECT_EQ(d->GainSkill(Skill(kArchery), 3, false), 5);
  EXPECT_EQ(d->GainSkill(Skill(kArchery), 2, false), 0);
  EXPECT_EQ(d->GainSkill(Skill(kArchery), 1, false), 4);
  EXPECT_EQ(d->GetSkillLevel(Skill(kArchery)), 2);
}

// The magic is learned out of order, so the lists are right only if each entry is inserted by
// name. Fire precedes Fireball as its prefix. Names starting with 0x83 or 0x8c come after the
// ASCII ones, which a comparison of signed bytes would reverse.
TEST_F(CharaLearningTest, KnownMagicGivesFourAndBothListsKeepByteOrder) {
  auto c = Make(kBare, 1);
  for (int id : {kFireball, kKanaMagic, kFire, kAqua}) EXPECT_EQ(c->GainMagic(Magic(id)), 0) << id;
  EXPECT_EQ(c->GainMagic(Magic(kFire)), 4);
  std::vector<int> magic;
  for (CMagicEntry* e = c->GetMagic(); e; e = e->Next()) magic.push_back(e->GetMagic()->GetId());
  EXPECT_EQ(magic, (std::vector<int>{kAqua, kFire, kFireball, kKanaMagic}));

  ASSERT_EQ(c->GainSkill(Skill(kFencing), 1, false), 0);
  ASSERT_EQ(c->GainSkill(Skill(kArchery), 1, false), 0);
  std::vector<int> skills;
  for (CSkillEntry* e = c->GetSkills(); e; e = e->Next()) skills.push_back(e->GetSkill()->GetId());
  EXPECT_EQ(skills, (std::vector<int>{kArchery, kFencing}));
}

}  // namespace
