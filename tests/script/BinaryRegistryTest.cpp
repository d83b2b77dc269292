// The binary nodes and the live-object registry: failed resolves leave
// nothing behind, and a sweep deletes every node and operand exactly once.

#include "ScriptTestRig.h"
#include "script/nodes/ArithmeticOperators.h"
#include "script/nodes/AssignOperator.h"

namespace {

int g_Destroyed = 0;

class CCountedLeaf final : public CTypedExpression<Int> {
 public:
  CCountedLeaf() : CTypedExpression<Int>(kTypeInt, nullptr) {}
  ~CCountedLeaf() override { ++g_Destroyed; }
  std::int32_t Evaluate() override { return 2; }
  CExpression* Resolve() override { return this; }
  void DumpNode(int) override {}
};

using BinaryRegistryTest = ScriptNodeTest;

TEST_F(BinaryRegistryTest, FailedResolvesDeleteTheirNodesAndTheSweepDeletesEveryNodeOnce) {
  unsigned long baseline = CountLiveObjects();
  ScriptAddr p = NewCell(0x00120001);

  // The pointer rule consumes the constant 1 and fails without a message;
  // the untyped node and its target go, and the consumed source is not
  // deleted a second time.
  EXPECT_EQ(CAssignOperator<>::Create(Line(1), At(0x00120001, p), IntC(1))->Resolve(), nullptr);
  EXPECT_EQ(TakeLog(), "");
  EXPECT_EQ(CountLiveObjects(), baseline);

  // Both operands fail: both report, left first, and nothing is left.
  CExpression* left = CSubtractOperator<>::Create(Line(1), Const<String>(kTypeString, "s"), IntC(1));
  CExpression* right = CAddOperator<>::Create(Line(2), IntC(1), Const<String>(kTypeString, "s"));
  EXPECT_EQ(CMultiplyOperator<>::Create(Line(3), left, right)->Resolve(), nullptr);
  EXPECT_EQ(TakeLog(), Header(1) + "Error2002: '-': 不正な左オペランドです。\n" + Header(2) +
                           "Error2003: '+': 不正な右オペランドです。\n");
  EXPECT_EQ(CountLiveObjects(), baseline);

  // A resolved tree, an untyped one and a built node whose operands are
  // also held elsewhere: the sweep deletes each object once (ASan checks).
  g_Destroyed = 0;
  CExpression* tree = CAddOperator<>::Create(nullptr, new CCountedLeaf, new CCountedLeaf)->Resolve();
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->EvaluateInt(), 4);
  CModuloOperator<>::Create(nullptr, new CCountedLeaf, CShiftLeftOperator<>::Create(nullptr, new CCountedLeaf, IntC(1)));
  CExpression* shared = new CCountedLeaf;
  CExpression* built = CBitAndOperator<>::Build(nullptr, shared, new CCountedLeaf);
  ASSERT_NE(built, nullptr);
  DeleteAllLiveObjects();
  EXPECT_EQ(g_Destroyed, 6);
  EXPECT_EQ(CountLiveObjects(), 0u);
}

}  // namespace
