// The knock-back slide as the map sees it, the stack of floating texts that
// each draw of a character starts again from the bottom, and a hit of an
// ailment's ending attribute reaching the ailment through TakeHit.

#include "CombatFixture.h"
#include "game/world/ViewState.h"
#include "scenario/SmallRecords.h"

namespace {

using CombatSlideTest = CombatTest;

TEST_F(CombatSlideTest, AKnockBackSlidesFromTheCellTheHitLandedIn) {
  Arena(1);
  Wear(a, kPusher);
  const int standing = t->GetHeightLevel();
  SeedRandom(1);
  ASSERT_TRUE(a->Attack());
  ASSERT_TRUE(t->IsStepping());
  ASSERT_EQ(t->m_X, 4);
  EXPECT_EQ(t->m_Variant & 3, 0);  // it faces A while it slides away
  // Ten frames of thirty are left: the hit cell is still where it is.
  int x = 0, y = 0, level = 0;
  t->GetCellPos(x, y, level);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 3);
  EXPECT_EQ(level, standing);
  float px = 0.0f, py = 0.0f, pl = 0.0f;
  t->GetPos(px, py, pl);
  EXPECT_NEAR(px, 4.0f - 1.0f / 3.0f, 1e-5f);
  EXPECT_FLOAT_EQ(py, 3.0f);
  EXPECT_FLOAT_EQ(pl, static_cast<float>(standing));
  // The sprite lags behind the new cell towards the hit cell (-x), which
  // on screen is up and to the left for view direction 0.
  int dx = 0, dy = 0;
  t->GetScreenOffset(dx, dy, false);
  EXPECT_EQ(dx, 6);
  EXPECT_EQ(dy, 3);

  for (int i = 0; i < 10; ++i) Frame();
  ASSERT_TRUE(t->IsStepping());
  t->GetPos(px, py, pl);
  EXPECT_FLOAT_EQ(px, 4.0f);
  Frame();
  EXPECT_FALSE(t->IsStepping());
  t->GetCellPos(x, y, level);
  EXPECT_EQ(x, 4);
  EXPECT_EQ(y, 3);
  EXPECT_EQ(t->m_Variant & 3, 0);
}

TEST_F(CombatSlideTest, AnOrdinaryStepAfterASlideRunsAlongItsFacing) {
  Arena(1);
  Wear(a, kPusher);
  SeedRandom(1);
  ASSERT_TRUE(a->Attack());
  for (int i = 0; i < 11; ++i) Frame();
  ASSERT_FALSE(t->IsStepping());
  // A step towards +y from (4, 3): its origin is the cell behind its facing.
  ASSERT_TRUE(t->TryStep(3, 2, 1));
  int x = 0, y = 0, level = 0;
  t->GetCellPos(x, y, level);
  EXPECT_EQ(x, 4);
  EXPECT_EQ(y, 3);
  EXPECT_EQ(t->m_Y, 4);
}

TEST_F(CombatSlideTest, EachDrawRestacksTheFloatingTextsFromTheBottom) {
  Arena(0);
  const float head = static_cast<float>(t->GetHeightLevel() + t->m_Thickness);
  t->frameLifeDamage = 5.0f;
  t->SpawnDamageNumbers();
  t->SpawnDamageNumbers();
  Frame();
  t->SpawnDamageNumbers();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_FLOAT_EQ(texts[0].h, head + 1.6f);
  EXPECT_FLOAT_EQ(texts[1].h, head + 3.2f);
  EXPECT_FLOAT_EQ(texts[2].h, head + 1.6f);
  EXPECT_EQ(t->popupCount, 1);
}

constexpr int kThaw = 3;

class CombatEndingTest : public CombatTest {
 protected:
  // An ailment that only a hit of attribute Y ends (X would heal T).
  void ExtendCombatRecords() override {
    auto* end = new CDisorderEndCondition();
    end->m_Kind = 2;
    end->m_Attribute.SetId(kY);
    records.Disorder(kThaw, "Thaw")->m_EndConditions.Set(end);
  }
};

TEST_F(CombatEndingTest, AHitOfTheEndingAttributeEndsTheAilmentAndOthersDoNot) {
  Arena(0);
  auto* thaw = Rec<CDisorderData>(ScenarioTable::Disorders, kThaw);
  ASSERT_TRUE(t->AddDisorder(thaw));
  t->TakeHit(20.0f, nullptr, a, false);
  ASSERT_NE(t->GetDisorders(), nullptr);
  t->TakeHit(20.0f, Rec<CAttributeData>(ScenarioTable::Attributes, kY), a, false);
  EXPECT_EQ(t->GetDisorders(), nullptr);
  EXPECT_GT(t->GetStatus(kLife), 0.0f);
}

}  // namespace
