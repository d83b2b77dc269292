// Scripts reach characters and item boxes through the built-ins: the edge
// cases of the rows, the failure results for anything that is not a live
// character's handle, and what a handle is to script memory.

#include <string>

#include "BuiltinRig.h"
#include "ProgramRig.h"
#include "game/world/Chara.h"
#include "game/world/CharaHandles.h"
#include "game/world/ItemBag.h"
#include "game/world/ItemBoxes.h"
#include "game/world/WorldCalls.h"
#include "script/runtime/ScriptFault.h"
#include "support/HeadlessRig.h"
#include "support/WorldRecords.h"

namespace {

// Runs a small script against live characters and item boxes and checks the results it leaves in
// its global arrays. SetUp builds the records, compiles this text and runs Make, which puts a new
// character's handle in c; the other functions rely on that. A test runs a function by name and
// then reads r, q, qf and qs out of script memory. Probe makes the same calls for whatever value
// it is given, and its small wrappers choose that value. The calls in Edge build on one another,
// and BoxWithPlayer needs the box that Edge sets up.
constexpr char kScript[] = R"(
void* c; void* old; void* none; float one; string name; string noName;
int r[32]; int q[16]; float qf[2]; string qs;

void Make() { c = CreateChara(1, 5); one = (float)1.0; }
void Edge() {
  r[0] = InitItemBox(1, "box", 50);
  r[1] = InitItemBox(1, "again", 9);
  r[2] = GiveCharaItem(c, 99, 1);
  r[3] = GiveCharaItem(c, 1, 3);
  r[4] = TakeCharaItem(c, 1, 5);
  r[5] = GetCharaItem(c, 1);
  r[6] = AddCharaDisorder(c, 1);
  r[7] = RemoveCharaDisorder(c, -1);
  r[8] = RemoveCharaDisorder(c, 0);
  r[9] = GainCharaSkill(c, 1, 0, 0);
  SetUniqueParamF(c, 3, one);
  r[10] = GetUniqueParam(c, 3);
  r[11] = GetUniqueParam(c, 256);
  SetUniqueParam(c, -1, 5);
  r[12] = AddBoxItem(1, 1, 1);
  r[13] = AddBoxMoney(1, 5);
  r[14] = GiveCharaMoney(c, 120);
  r[15] = TakeCharaMoney(c, 120);
  r[16] = GetCharaMoney(c);
  r[17] = GainCharaMagic(c, 1);
  r[18] = GainCharaMagic(c, 1);
  r[19] = CheckCharaMagic(c, 1);
  r[20] = GainCharaSkill(c, 1, 2, 0);
  r[21] = GainCharaSkill(c, 1, 1, 0);
  r[22] = CheckCharaSkill(c, 1);
  r[23] = GetCharaLevel(c);
  SetCharaName(c, "Al", "");
  name = GetCharaName(c, 1);
  SetCharaFace(c, 7);
  r[24] = TakeCharaItem(c, 1, 3);
  r[25] = GetCharaItem(c, 1);
  r[26] = AddCharaDisorder(c, 1);
  r[27] = RemoveCharaDisorder(c, 1);
  r[28] = GetUniqueParam(c, 255);
}
void BoxWithPlayer() {
  r[29] = AddBoxItem(1, 1, 2);
  r[30] = AddBoxMoney(1, 5);
  r[31] = AddBoxItem(1, 1, 0);
}
void Probe(void* x) {
  q[0] = GiveCharaItem(x, 1, 1); q[1] = GiveCharaMoney(x, 5); q[2] = GetCharaItem(x, 1); q[3] = GetCharaMoney(x);
  q[4] = TakeCharaItem(x, 1, 1); q[5] = TakeCharaMoney(x, 1); q[6] = CheckCharaEquip(x, 1);
  q[7] = CheckCharaMagic(x, 1); q[8] = CheckCharaSkill(x, 1); q[9] = GainCharaMagic(x, 1);
  q[10] = GainCharaSkill(x, 1, 1, 1); q[11] = GetUniqueParam(x, 0); q[12] = GetCharaLevel(x);
  q[13] = GetCharaStatusEx(x, 0); q[14] = AddCharaDisorder(x, 1); q[15] = RemoveCharaDisorder(x, -1);
  qf[0] = GetCharaStatus(x, 6); qf[1] = GetUniqueParamF(x, 0); qs = GetCharaName(x, 0);
  SetCharaName(x, "z", "z"); SetCharaFace(x, 3); SetUniqueParam(x, 0, 9); SetUniqueParamF(x, 0, one);
}
void ProbeNull() { Probe(none); }
void ProbeMalloc() { Probe(malloc(64)); }
void ProbeC() { Probe(c); }
void ProbeOld() { Probe(old); }
void KeepOld() { old = c; }
void Deref() { int v; v = *(int*)c; }
void FreeIt() { free(c); }
)";

class CharaScriptTest : public HeadlessTest, public CBuiltinCaller {
 protected:
  // The order matters: records are filled in before they are opened, and Make can create a
  // character only from an open scenario with template 1 in it.
  void SetUp() override {
    HeadlessTest::SetUp();
    records.Template(1, "Hero", 10, 20, {})->m_Growth[kCurveLife] = CGrowthParam(50, 500, 1.0f);
    records.ItemOf<CItemData>(1, "Herb", 1);
    auto* poison = records.Disorder(1, "Poison");
    auto* effect = new CDisorderEffect();
    effect->m_Type = 3;
    effect->m_Value = -5.0f;
    poison->m_Effects.Set(effect);
    records.Skill(1, "Archery", 3);
    records.Magic(1, "Fire");
    ASSERT_TRUE(records.Open(dir));
    program_.Compile(kScript);
    // An empty log means the script compiled without complaint; otherwise later failures would be
    // hard to place.
    ASSERT_EQ(program_.TakeLog(), "");
    ASSERT_TRUE(program_.Run("Make"));
  }
  void TearDown() override {
    // The controlled character is cleared first so that the global never points at a deleted one.
    // Characters and boxes go before the scenario whose records they use.
    g_ControlledChara = nullptr;
    DeleteLiveCharas();
    ClearItemBoxes();
    CloseWorldScenario();
    HeadlessTest::TearDown();
  }
  ScriptAddr Handle(const char* variable) { return ReadScript<ScriptAddr>(program_.VariableCell(variable)); }
  // Script ints and floats take 4 bytes, so element i lies 4 * i bytes after the array's first
  // cell.
  int At(const char* array, int i) { return ReadScript<std::int32_t>(program_.VariableCell(array) + 4 * i); }
  float FloatAt(const char* array, int i) { return ReadScript<float>(program_.VariableCell(array) + 4 * i); }
  // Looks the handle up afresh, so it gives null once the character is deleted, although the
  // script's variable still holds the old number.
  CChara* C() { return FindCharaByHandle(Handle("c")); }

  // Every non-void row gave its failure result in Probe.
  void ExpectProbeFailed(const char* what) {
    // Rows 9 and 10, GainCharaMagic and GainCharaSkill, fail with -1 because 0 is what they return
    // for a successful gain.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(At("q", i), (i == 9 || i == 10) ? -1 : 0) << what << " row " << i;
    EXPECT_EQ(FloatAt("qf", 0), 0.0f) << what;
    EXPECT_EQ(FloatAt("qf", 1), 0.0f) << what;
    EXPECT_EQ(program_.String("qs"), "") << what;
  }

  TempDir dir;
  CWorldRecords records;
  CCompiledProgram program_;
};

TEST_F(CharaScriptTest, TheRowsHandleTheirEdgeCases) {
  ASSERT_NE(C(), nullptr);
  ASSERT_TRUE(program_.Run("Edge"));
  // Some of the less obvious values: taking 5 of 3 items fails and leaves all 3. r[10] is
  // 1065353216, the bits of the float 1.0, because the int and float calls share one parameter
  // cell. r[12] and r[13] are 0 because nobody is in control yet. Skill level 2 before level 1
  // gives 5, and level 1 then gives 0. r[28] shows that the write to index -1 did not wrap round
  // to 255.
  const int expected[] = {1, 0, 0, 1, 0, 3, 1, 1, 0, -1, 1065353216, 0, 0, 0, 1, 1, 0, 0, 4, 1, 5, 0, 1, 5,
                          1, 0, 1, 1, 0};
  // The last three elements of r are left out because BoxWithPlayer fills them later.
  for (int i = 0; i < 29; ++i) EXPECT_EQ(At("r", i), expected[i]) << "r[" << i << "]";
  EXPECT_EQ(program_.String("name"), "Al");
  EXPECT_EQ(C()->GetFace(), 7);
  EXPECT_STREQ(C()->GetBag()->GetName().GetText(), "Al");
  // The second InitItemBox for the same number failed and must not have renamed the box.
  EXPECT_STREQ(FindItemBox(1)->GetName().GetText(), "box");
  // The removal leaves the status until the next recomputation.
  EXPECT_TRUE(C()->IsDirty());
  EXPECT_EQ(FindItemBox(1)->GetMoney(), 0);

  // With a character in control, the box calls that gave 0 in Edge now succeed. Adding zero items
  // still gives 0.
  g_ControlledChara = C();
  ASSERT_TRUE(program_.Run("BoxWithPlayer"));
  EXPECT_EQ(At("r", 29), 1);
  EXPECT_EQ(At("r", 30), 1);
  EXPECT_EQ(At("r", 31), 0);
  EXPECT_EQ(FindItemBox(1)->Count(Rec<CItemData>(ScenarioTable::Items, 1)), 2);
  EXPECT_EQ(FindItemBox(1)->GetMoney(), 5);
}

TEST_F(CharaScriptTest, AnythingButALiveCharactersHandleGivesTheFailureResults) {
  // The run with a live character shows that Probe can succeed, and it leaves other values in the
  // arrays, such as level 5, which the failing runs must overwrite.
  ASSERT_TRUE(program_.Run("ProbeC"));
  EXPECT_EQ(At("q", 12), 5);  // a live character answers
  ASSERT_TRUE(program_.Run("ProbeNull"));
  ExpectProbeFailed("null");
  // A malloc block is a real script address, yet it names no character.
  ASSERT_TRUE(program_.Run("ProbeMalloc"));
  ExpectProbeFailed("malloc block");
  // The character is deleted behind the script's back, so c keeps a handle that was valid a moment
  // ago.
  delete C();
  ASSERT_TRUE(program_.Run("ProbeC"));
  ExpectProbeFailed("deleted character");
}

TEST_F(CharaScriptTest, AReusedSlotGetsANewHandleAndAnotherSaltNamesNothing) {
  const ScriptAddr first = Handle("c");
  // Handles have the top bit set.
  EXPECT_NE(first & 0x80000000u, 0u);
  delete C();
  // The new character may take the freed slot, but its handle must differ, or a script still
  // holding the old one would reach the wrong character.
  ASSERT_TRUE(program_.Run("Make"));
  EXPECT_NE(Handle("c"), first);
  EXPECT_EQ(FindCharaByHandle(first), nullptr);
  ASSERT_NE(C(), nullptr);

  // A handle kept from an earlier run, made under that run's salt.
  ASSERT_TRUE(program_.Run("KeepOld"));
  const std::uint32_t salt = GetCharaHandleSalt();
  // The mask is not zero, so the salt is sure to change. The character is still alive, so the salt
  // alone makes the lookup fail.
  SetCharaHandleSalt(salt ^ 0x5A5A5A5Au);
  ASSERT_TRUE(program_.Run("ProbeOld"));
  ExpectProbeFailed("earlier run");
  // The salt is shared state, so it is put back for whatever runs next.
  SetCharaHandleSalt(salt);
}

TEST_F(CharaScriptTest, AHandleIsNoScriptAddress) {
  const ScriptAddr handle = Handle("c");
  // Freeing a handle must neither stop the script nor delete the character.
  ASSERT_TRUE(program_.Run("FreeIt"));
  EXPECT_NE(FindCharaByHandle(handle), nullptr);
  // Reading through the handle is a script fault, shown as one message box that names the handle
  // as the bad address.
  program_.Run("Deref");
  ASSERT_EQ(Boxes().Texts().size(), 1u);
  EXPECT_EQ(Boxes().Texts()[0], std::string(CScriptFault::BadAddress(handle).GetMessage()));
  EXPECT_NE(FindCharaByHandle(handle), nullptr);
}

}  // namespace
