// The binary nodes and the live-object registry: failed resolves leave
// nothing behind, and a sweep deletes every node and operand exactly once.

#include "ScriptTestRig.h"
#include "script/nodes/ArithmeticOperators.h"
#include "script/nodes/AssignOperator.h"

namespace {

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

  // A resolved tree, an untyped one and a built one: the sweep deletes
  // parents before the operands they own and each object once (a second
  // deletion is an ASan report; an object left out stays counted).
  auto leaf = [] { return new CProbe<Int>(kTypeInt, 2); };
  CExpression* tree = CAddOperator<>::Create(nullptr, leaf(), leaf())->Resolve();
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->EvaluateInt(), 4);
  CModuloOperator<>::Create(nullptr, leaf(), CShiftLeftOperator<>::Create(nullptr, leaf(), IntC(1)));
  ASSERT_NE(CBitAndOperator<>::Build(nullptr, leaf(), leaf()), nullptr);
  EXPECT_EQ(CountLiveObjects(), baseline + 11);
  DeleteAllLiveObjects();
  EXPECT_EQ(CountLiveObjects(), 0u);
}

}  // namespace
