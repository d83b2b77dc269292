#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/nodes/FunctionCall.h"
#include "script/nodes/UnaryOperators.h"
#include "script/runtime/LineIndex.h"

namespace {

// Counts destructions, so a test sees every object deleted exactly once
// (ASan sees any second deletion).
int g_Destroyed = 0;

class CCountedLeaf final : public CTypedExpression<Int> {
 public:
  CCountedLeaf() : CTypedExpression<Int>(kTypeInt, nullptr) {}
  ~CCountedLeaf() override { ++g_Destroyed; }
  std::int32_t Evaluate() override { return 1; }
  CExpression* Resolve() override { return this; }
  void DumpNode(int) override {}
};

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = g_LiveObjectList;
    g_Destroyed = 0;
  }
  void TearDown() override {
    SetLiveObjectList(&builtins_);
    DeleteAllLiveObjects();
    SetLiveObjectList(&program_);
    DeleteAllLiveObjects();
    SetLiveObjectList(saved_);
  }
  CScriptObject* builtins_ = nullptr;
  CScriptObject* program_ = nullptr;
  CScriptObject** saved_ = nullptr;
};

TEST_F(RegistryTest, AnObjectOfTheBuiltinsRegistryIsNotLiveForTheProgram) {
  SetLiveObjectList(&builtins_);
  CExpression* leaf = new CCountedLeaf;
  EXPECT_TRUE(IsLiveScriptObject(leaf));
  SetLiveObjectList(&program_);
  EXPECT_FALSE(IsLiveScriptObject(leaf));
  delete CNegateOperator<>::Create(nullptr, leaf);  // its owner leaves it alone
  EXPECT_EQ(g_Destroyed, 0);
  SetLiveObjectList(&builtins_);
  EXPECT_TRUE(IsLiveScriptObject(leaf));
  // Deleting it while the program's registry is in force still unlinks it
  // from its own.
  SetLiveObjectList(&program_);
  delete leaf;
  SetLiveObjectList(&builtins_);
  EXPECT_EQ(CountLiveObjects(), 0u);
  EXPECT_EQ(builtins_, nullptr);
}

TEST_F(RegistryTest, TheSweepDeletesEveryObjectOnceInEitherOrder) {
  SetLiveObjectList(&program_);
  constexpr int kTrees = 20000;
  int leaves = 0;
  for (int i = 0; i < kTrees; ++i) {
    // Children made before their parent: the sweep meets the parent first.
    CExpression* chain = new CCountedLeaf;
    ++leaves;
    for (int depth = 0; depth < 4; ++depth) chain = CNegateOperator<>::Create(nullptr, chain);
    // Children made after their parent (arguments): the sweep meets them
    // first, and the parent must leave them alone afterwards.
    auto* call = CFunctionCall<>::Create(nullptr, "f");
    for (int a = 0; a < 3; ++a) {
      call->AddArgument(new CCountedLeaf);
      ++leaves;
    }
    call->AddArgument(chain);
  }
  EXPECT_EQ(CountLiveObjects(), static_cast<unsigned long>(kTrees) * 13);  // 13 objects per tree
  DeleteAllLiveObjects();
  EXPECT_EQ(g_Destroyed, leaves);
  EXPECT_EQ(program_, nullptr);
  EXPECT_EQ(CountLiveObjects(), 0u);
}

TEST_F(RegistryTest, ALiveAddressReusedAfterDeletionIsNeverTakenForTheOldChild) {
  SetLiveObjectList(&program_);
  CExpression* operand = new CCountedLeaf;
  CExpression* cast = CNegateOperator<>::Create(nullptr, operand);
  // The typed node takes the operand and the untyped one lets go at once;
  // deleting the old one must not touch the operand, even though the
  // operand stays live at the same address.
  CExpression* typed = cast->Resolve();
  EXPECT_EQ(g_Destroyed, 0);
  delete typed;
  EXPECT_EQ(g_Destroyed, 1);
  CExpression* reused = new CCountedLeaf;  // may reuse the freed address
  EXPECT_TRUE(IsLiveScriptObject(reused));
  delete reused;
  EXPECT_EQ(g_Destroyed, 2);
}

// Many objects over many pages in two registries, and some on the stack:
// liveness and counts follow every construction and deletion.
TEST_F(RegistryTest, LivenessOfManyObjectsInTwoRegistries) {
  const int kObjects = 30000;
  std::vector<CExpression*> objects;
  for (int i = 0; i < kObjects; ++i) {
    SetLiveObjectList(i % 2 == 0 ? &program_ : &builtins_);
    objects.push_back(new CCountedLeaf);
  }
  for (int i = 0; i < kObjects; i += 3) {
    SetLiveObjectList(i % 2 == 0 ? &program_ : &builtins_);
    delete objects[i];
    objects[i] = nullptr;
  }
  unsigned long expected[2] = {0, 0};
  for (int i = 0; i < kObjects; ++i) {
    if (objects[i] != nullptr) ++expected[i % 2];
  }
  SetLiveObjectList(&program_);
  CCountedLeaf onStack;
  EXPECT_TRUE(IsLiveScriptObject(&onStack));
  EXPECT_EQ(CountLiveObjects(), expected[0] + 1);
  for (int i = 0; i < kObjects; ++i) {
    if (objects[i] != nullptr) {
      ASSERT_EQ(IsLiveScriptObject(objects[i]), i % 2 == 0) << i;
    }
  }
  SetLiveObjectList(&builtins_);
  EXPECT_FALSE(IsLiveScriptObject(&onStack));
  EXPECT_EQ(CountLiveObjects(), expected[1]);
  for (int i = 1; i < kObjects; i += 2) {
    if (objects[i] != nullptr) {
      ASSERT_TRUE(IsLiveScriptObject(objects[i])) << i;
    }
  }
  DeleteAllLiveObjects();
  EXPECT_EQ(CountLiveObjects(), 0u);
  SetLiveObjectList(&program_);
  EXPECT_EQ(CountLiveObjects(), expected[0] + 1);
}

TEST(LineIndexTest, LinesOfPositions) {
  const char* text = "ab\ncd\n\x95\x0A" "x\nlast";
  CLineIndex index(text);
  EXPECT_EQ(index.LineOf(text), 1);
  EXPECT_EQ(index.LineOf(text + 2), 1);  // the first line feed itself
  EXPECT_EQ(index.LineOf(text + 3), 2);
  EXPECT_EQ(index.LineOf(text + 6), 3);
  EXPECT_EQ(index.LineOf(text + 9), 3);  // 0x0A after a lead byte is no line feed
  EXPECT_EQ(index.LineOf(text + 11), 4);
  EXPECT_EQ(index.LineOf(nullptr), 1);
  CLineIndex empty("");
  EXPECT_EQ(empty.LineOf(text + 5), 1);
}

TEST(LineIndexTest, AMillionLineFeedsWithoutRecursion) {
  std::string text(1000000, '\n');
  text += "end";
  {
    CLineIndex index(text.c_str());
    EXPECT_EQ(index.LineOf(text.c_str() + text.size() - 1), 1000001);
  }
}

}  // namespace
