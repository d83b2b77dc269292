// Scripts set status values with the knock-out that may follow, and give
// experience with its level-ups; values that are not finite and handles of
// characters that are gone do nothing.

#include <string>
#include <vector>

#include "BuiltinRig.h"
#include "ProgramRig.h"
#include "game/world/Chara.h"
#include "game/world/CharaHandles.h"
#include "game/world/WorldCalls.h"
#include "support/ConfirmKeys.h"
#include "support/HeadlessRig.h"
#include "support/WorldRecords.h"

namespace {

// Calls the two status built-ins from a compiled script and reads the effect back from the
// character object. SetUp opens the scenario, compiles this text and runs Make, which has to come
// first because it creates c and fills zero and huge. The script's c holds a handle, so the C++
// side looks it up again at each use. Points is written from outside before Gain runs.
constexpr char kCombatScript[] = R"(
void* c; void* old; float zero; float points; float huge;

void Make() { c = CreateChara(1, 1); zero = (float)0.0; huge = (float)1000000.0; }
void KnockOut() { FixCharaStatus(c, 1, zero); }
void Gain() { GainCharaExp(c, points); }
void NotFinite() {
  float inf; float nan;
  inf = huge * huge; inf = inf * huge * huge * huge * huge * huge;
  nan = inf - inf;
  FixCharaStatus(c, 1, nan); FixCharaStatus(c, 1, inf);
  GainCharaExp(c, nan); GainCharaExp(c, inf);
}
void KeepOld() { old = c; }
void Stale() { FixCharaStatus(old, 1, zero); GainCharaExp(old, huge); }
)";

class CombatScriptTest : public HeadlessTest, public CBuiltinCaller {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The template and its curves are filled in before the records are opened as a scenario, since
    // Make then creates template 1 from them.
    auto* hero = records.Template(1, "Hero", 10, 20, {});
    hero->m_Growth[kCurveLife] = CGrowthParam(50, 500, 1.0f);
    hero->m_Growth[kCurveExperience] = CGrowthParam(0, 1350, 1.0f);
    ASSERT_TRUE(records.Open(dir));
    program_.Compile(kCombatScript);
    ASSERT_EQ(program_.TakeLog(), "");
    ASSERT_TRUE(program_.Run("Make"));
    // Hooked after Make has run, so calls holds only what the test body causes.
    SetCharaCallHook([this](const char* name, CChara*) { calls.push_back(name); });
    // A level-up shows the status screen, which waits for confirm.
    ConfirmEveryWait();
  }
  void TearDown() override {
    SetCharaCallHook({});
    // Cleared before the characters are deleted, so the global never points at a freed one.
    g_ControlledChara = nullptr;
    DeleteLiveCharas();
    CloseWorldScenario();
    HeadlessTest::TearDown();
  }
  CChara* C() { return FindCharaByHandle(ReadScript<ScriptAddr>(program_.VariableCell("c"))); }
  void SetPoints(float v) { WriteScript<float>(program_.VariableCell("points"), v); }

  TempDir dir;
  CWorldRecords records;
  CCompiledProgram program_;
  std::vector<std::string> calls;
};

TEST_F(CombatScriptTest, ALifeOfZeroKnocksOutInTheCallAndOnlyOnce) {
  ASSERT_TRUE(program_.Run("KnockOut"));
  EXPECT_EQ(C()->GetStatus(kLife), 0.0f);
  EXPECT_EQ(C()->GetStatusEx(1), 1);
  EXPECT_FLOAT_EQ(C()->GetFall(), 0.9f);
  ASSERT_TRUE(program_.Run("KnockOut"));
  EXPECT_EQ(C()->GetStatusEx(1), 1);
  // The next update finds it falling already.
  C()->UpdateStatus();
  EXPECT_EQ(C()->GetStatusEx(1), 1);
}

TEST_F(CombatScriptTest, ExperienceAcrossALevelShowsTheLevelUp) {
  g_ControlledChara = C();
  // Taken from the character's own curve at level 2, so the gain lands exactly on the threshold.
  const double needed = C()->GetData()->m_Growth[kCurveExperience].ValueAt(2, 10);
  SetPoints(static_cast<float>(needed));
  ASSERT_TRUE(program_.Run("Gain"));
  EXPECT_EQ(C()->GetLevel(), 2);
  EXPECT_EQ(calls, std::vector<std::string>{"ShowStatus"});
  // A negative amount does nothing.
  SetPoints(-5.0f);
  const float before = C()->GetStatus(kExperience);
  ASSERT_TRUE(program_.Run("Gain"));
  EXPECT_EQ(C()->GetStatus(kExperience), before);
}

TEST_F(CombatScriptTest, ValuesThatAreNotFiniteAndStaleHandlesDoNothing) {
  const float life = C()->GetStatus(kLife);
  const float exp = C()->GetStatus(kExperience);
  // The script multiplies 1e12 by 1e6 five times, giving 1e42, past the float limit of about
  // 3.4e38; inf minus inf then gives the nan.
  ASSERT_TRUE(program_.Run("NotFinite"));
  EXPECT_EQ(C()->GetStatus(kLife), life);
  EXPECT_EQ(C()->GetStatus(kExperience), exp);
  EXPECT_EQ(C()->GetLevel(), 1);

  // The handle is copied before the delete because the second Make overwrites c. Stale then uses
  // the old handle, and the new character must stay standing and at level 1.
  ASSERT_TRUE(program_.Run("KeepOld"));
  delete C();
  ASSERT_TRUE(program_.Run("Make"));
  ASSERT_TRUE(program_.Run("Stale"));
  EXPECT_EQ(C()->GetStatusEx(1), 0);
  EXPECT_EQ(C()->GetLevel(), 1);
}

}  // namespace
