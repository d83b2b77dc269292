// The golden combat numbers: one unarmed blow after SeedRandom(1), whose
// first values 41, 18467 and 6334 give the hit roll 0.1251, the damage roll
// 42.5434 and the critical roll 19.3304. Every expected value below was
// worked out by hand from those rolls and the combat formulas in single
// precision, never taken from the code's output.

#include "CombatFixture.h"
#include "game/world/PlaySettings.h"

namespace {

// One row per blow. A faces direction 2 (+x), so a T facing 0 is hit from the front, 2 from
// behind, 1 and 3 from the side. The experience equals the damage because T has 100 life and
// yields 100.
struct GoldenCase {
  const char* name;
  int foeDir;
  int unarmedCritical;
  float hitRate;
  bool mirror;
  float foeLife;
  int draws;
  float taken;      // -1: no hit
  float foeLifeAfter;
  const char* text; // on T, null for none
  float expGain;
};

TEST_F(CombatTest, GoldenBlows) {
  const GoldenCase cases[] = {
      {"front", 0, 5, 100, false, 100, 3, 33.6318f, 66.3682f, "34", 33.6318f},
      {"side1", 1, 5, 100, false, 100, 3, 54.5593f, 45.4407f, "55", 54.5593f},
      {"side3", 3, 5, 100, false, 100, 3, 54.5593f, 45.4407f, "55", 54.5593f},
      {"back", 2, 5, 100, false, 100, 3, 75.6521f, 24.3479f, "76", 75.6521f},
      {"critical", 0, 100, 100, false, 100, 3, 53.3019f, 46.6981f, "53", 53.3019f},
      {"miss", 0, 5, 0, false, 100, 1, -1, 100, nullptr, 0},
      {"reflection", 0, 5, 100, true, 100, 3, 33.6318f, 66.3682f, "34", 33.6318f},
  };
  for (const GoldenCase& k : cases) {
    SCOPED_TRACE(k.name);
    Arena(k.foeDir);
    g_Scenario->m_Numbers[0].value = k.unarmedCritical;
    a->Status(kHitRate) = k.hitRate;
    if (k.mirror) {
      ASSERT_EQ(t->Equip(Rec<CItemData>(ScenarioTable::Items, kMirror), t->GetBag()), 0);
    }
    t->target = a;
    const float exp0 = a->GetStatus(kExperience);
    texts.clear();
    // Seeding comes after all the setup, so that the draws counted below belong to the blow alone.
    // A miss stops after the hit roll, hence 1 draw instead of 3.
    SeedRandom(1);
    EXPECT_TRUE(a->Attack());
    EXPECT_EQ(Drawn(1), k.draws);
    EXPECT_NEAR(t->GetStatus(kLife), k.foeLifeAfter, 1e-3);
    EXPECT_NEAR(a->GetStatus(kExperience) - exp0, k.expGain, 1e-3);
    // A miss spends the gauge too, and Attack still returns true for it.
    EXPECT_EQ(a->GetStatus(kAction), 0.0f);
    if (k.taken >= 0) {
      EXPECT_NEAR(t->frameLifeDamage, k.taken, 1e-3);
      // A hit makes T drop its target; a miss leaves it.
      EXPECT_EQ(t->target, nullptr);
    } else {
      EXPECT_EQ(t->target, a);
    }
    std::vector<std::string> onT;
    for (const SpawnedText& s : texts) onT.push_back(s.text);
    if (k.mirror) {
      // 30 % of 42.5434 = 12.7630 through A's defence 10 gives 5.8301.
      ASSERT_EQ(texts.size(), 2u);
      // The reflection is taken from the damage before T's defence, and T earns experience for it
      // as for a blow of its own. The number on T appears before the one on A.
      EXPECT_EQ(texts[0].text, "34");
      EXPECT_EQ(texts[1].text, "6");
      EXPECT_NEAR(a->GetStatus(kLife), 100 - 5.8301f, 1e-3);
      EXPECT_NEAR(t->GetStatus(kExperience), 5.8301f, 1e-3);
    } else if (k.text) {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0].text, k.text);
      EXPECT_EQ(texts[0].colour, CScenario::GetColorDamage());
      // Ground level 1, thickness 1 and one text step of 1.6.
      EXPECT_NEAR(texts[0].h, 1.0f + 1.0f + 1.6f, 1e-4);
    } else {
      EXPECT_TRUE(texts.empty());
    }
    ClearMapCharas();
    ClearRegisteredCharas();
  }
}

TEST_F(CombatTest, GoldenKill) {
  Arena(0);
  // 30 is less than the 33.6318 dealt. Life stops at 0, yet the experience follows the full damage
  // and not the life that was left.
  t->Status(kLife) = 30.0f;
  const int money0 = a->GetBag()->GetMoney();
  SeedRandom(1);
  EXPECT_TRUE(a->Attack());
  EXPECT_EQ(Drawn(1), 3);
  EXPECT_EQ(t->GetStatus(kLife), 0.0f);
  EXPECT_NEAR(a->GetStatus(kExperience), 33.6318f, 1e-3);
  EXPECT_EQ(a->GetBag()->GetMoney(), money0 + 50);
  EXPECT_EQ(t->GetStatusEx(1), 1);
  EXPECT_EQ(a->GetStatusEx(0), 1);
  EXPECT_FLOAT_EQ(t->GetFall(), 0.9f);
  ASSERT_EQ(texts.size(), 3u);
  // The money over A, then T's knock-down text and its damage, stacked.
  EXPECT_EQ(texts[0].text, "50");
  EXPECT_EQ(texts[0].colour, CScenario::GetColorMoneyGain());
  EXPECT_EQ(texts[1].text, "やられた");
  EXPECT_NEAR(texts[1].h, 2.0f + 1.6f, 1e-4);
  EXPECT_EQ(texts[2].text, "34");
  EXPECT_NEAR(texts[2].h, 2.0f + 3.2f, 1e-4);
}

TEST_F(CombatTest, DefenceAndNegativeRatesInDirectHits) {
  Arena(0);
  t->Status(kDefense) = 50.0f;
  // With defence equal to the damage, 50 * exp(-1) = 18.3940 is left; with defence 0 the hit
  // passes whole.
  EXPECT_NEAR(t->TakeHit(50.0f, nullptr, nullptr, true), 18.3940f, 1e-3);
  t->Status(kDefense) = 0.0f;
  EXPECT_NEAR(t->TakeHit(50.0f, nullptr, nullptr, true), 50.0f, 1e-4);

  CChara* healed = Put(kFoe, 5, 5, 0, kFaction2);
  healed->Status(kLife) = 50.0f;
  ASSERT_EQ(healed->Equip(Rec<CItemData>(ScenarioTable::Items, kMirror), healed->GetBag()), 0);
  const auto* x = Rec<CAttributeData>(ScenarioTable::Attributes, kX);
  healed->frameLifeDamage = 0.0f;
  // X has a rate of -50 against Y, which T's template carries: 40 * -50 % = -20. The defence of 10
  // does not reduce a heal, and the negative result raises life from 50 to 70.
  EXPECT_NEAR(healed->TakeHit(40.0f, x, a, true), -20.0f, 1e-4);
  EXPECT_NEAR(healed->GetStatus(kLife), 70.0f, 1e-4);
  EXPECT_NEAR(healed->frameLifeDamage, -20.0f, 1e-4);
  // No reflection on A for a heal.
  EXPECT_EQ(a->GetStatus(kLife), 100.0f);
  texts.clear();
  healed->SpawnDamageNumbers();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "20");
  EXPECT_EQ(texts[0].colour, CScenario::GetColorRecovery());
}

TEST_F(CombatTest, BloodUsesSevenDrawsPerParticle) {
  g_ShowBlood = 1;
  Arena(0);
  SeedRandom(1);
  EXPECT_TRUE(a->Attack());
  // (int)(33.6318 * 100 / 100) = 33 particles.
  EXPECT_EQ(CountParticles(), 33);
  // 33 particles * 7 draws = 231 on top of the blow's three. The damage is the same as without
  // blood, so the particles must draw after the three rolls.
  EXPECT_EQ(Drawn(1), 3 + 231);
  EXPECT_NEAR(t->GetStatus(kLife), 66.3682f, 1e-3);
}

}  // namespace
