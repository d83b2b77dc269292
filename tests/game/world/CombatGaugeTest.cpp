// The per-frame refill of the action and magic gauges by the step state.

#include "CombatFixture.h"

namespace {

// The refill rates live in the global scenario, so each test saves the six values and puts them
// back; otherwise its rates would leak into later tests.
class CombatGaugeTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    for (int i = 0; i < 6; ++i) saved[i] = g_Scenario->m_RegenRates[i].value;
  }
  void TearDown() override {
    for (int i = 0; i < 6; ++i) g_Scenario->m_RegenRates[i].value = saved[i];
    CombatTest::TearDown();
  }
  float saved[6] = {};
};

TEST_F(CombatGaugeTest, TheGaugesRefillByTheStillMovingOrDashingRate) {
  // Action still, moving, dashing; then magic still, moving, dashing.
  const float rates[] = {0.5f, 0.25f, 0.125f, 2.0f, 1.0f, 4.0f};
  for (int i = 0; i < 6; ++i) g_Scenario->m_RegenRates[i].value = rates[i];
  struct Case {
    int speedMode;  // 0: standing
    float action, magic;
  };
  for (const Case& k : {Case{0, 0.5f, 2.0f}, Case{1, 0.25f, 1.0f}, Case{2, 0.125f, 4.0f}}) {
    SCOPED_TRACE(k.speedMode);
    ClearMapCharas();
    CChara* c = Put(kFighter, 2, 3, 2, kFaction1);
    // The recomputation runs before the direct writes, because it rebuilds the maxima and would
    // replace the 100. That maximum gives the magic gauge room for the largest refill, 4.
    c->RecalcStatus();
    c->Status(kMagicMax) = 100.0f;
    c->Status(kAction) = 0.0f;
    c->Status(kMagic) = 0.0f;
    if (k.speedMode != 0) {
      ASSERT_TRUE(c->TryStep(2, 2, k.speedMode));
    }
    // The update must run while the step is still under way. Mode 1 then picks rates 1 and 4 of
    // the table: 0.25 and 1.
    c->UpdateStatus();
    EXPECT_FLOAT_EQ(c->GetStatus(kAction), k.action);
    EXPECT_FLOAT_EQ(c->GetStatus(kMagic), k.magic);
  }
}

}  // namespace
