#include "support/ProgramRig.h"

namespace {

using LargeProgramTest = ProgramTest;

// Chains a crafted program can make long are destroyed in loops: deleting
// these recursively would overflow the native stack.
TEST_F(LargeProgramTest, LongChainsAreDeletedWithoutRecursion) {
  constexpr int kCount = 100000;
  CScriptFunction* f = Function("f");
  for (int i = 0; i < kCount; ++i) {
    f->AddVariable(new CVariable("v", kTypeInt, nullptr, kScopeFrame, kSaveNone, nullptr));
  }
  f->EndParameters();
  EXPECT_EQ(f->GetVariableCount(), kCount);

  auto* block = new CBlockStatement(nullptr, nullptr);
  for (int i = 0; i < kCount; ++i) block->AddStatement(new CExpressionStatement(nullptr, nullptr));

  CVariable* big = Global("big", kTypeInt, kSaveNone, {}, IntC(kCount));
  for (int i = 0; i < kCount; ++i) big->AddInitialiser(IntC(i));
  EXPECT_EQ(big->GetInitialiserCount(), kCount);

  delete block;
  delete script_;  // its functions with their variables, its variables with their initialisers
  script_ = new CScript;
  g_CurrentScript = script_;
  DeleteAllLiveObjects();
  EXPECT_EQ(CountLiveObjects(), 0u);
}

// A block of many statements is checked and run in steps, not by nesting.
TEST_F(LargeProgramTest, ALongBlockRunsInSteps) {
  CScriptFunction* f = Function("f");
  CBlockStatement* body = Body(f);
  Auto(body, "i");
  for (int i = 0; i < 100000; ++i) body->AddStatement(Do(PostInc(Ref("i"))));
  body->AddStatement(Trace(Ref("i")));
  ASSERT_TRUE(CheckFunctions());
  EXPECT_TRUE(RunScriptFunction(f));
  EXPECT_EQ(g_Trace, std::vector<int>{100000});
}

}  // namespace
