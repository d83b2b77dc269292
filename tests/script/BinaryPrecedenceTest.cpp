// Precedence rows: source texts whose grouping the expression grammar fixes.
// '|' binds tighter than '^' (unlike C), so scripts written against this
// order must keep their values. The rows run through the expression parser,
// which is not part of the engine yet; until it is, they are skipped, while
// the groupings they stand for are checked by building the same trees.

#include "ScriptTestRig.h"
#include "script/nodes/ArithmeticOperators.h"
#include "script/nodes/ComparisonOperators.h"

namespace {

struct PrecedenceRow {
  const char* source;
  ScriptType type;
  const char* value;  // the value's text, or the error numbers in order
};

const PrecedenceRow kRows[] = {
    {"1 ^ 2 | 3", kTypeInt, "2"},
    {"1 | 2 ^ 3", kTypeInt, "0"},
    {"4 ^ 0 | 4", kTypeInt, "0"},
    {"6 | 3 & 1", kTypeInt, "7"},
    {"12 | 34 ^ 56 & 78", kTypeInt, "38"},
    {"\"s\" + 1 + 2", kTypeString, "s12"},
    {"1 + 2 + \"s\"", kTypeVoid, "2003"},
    {"1 < 2 < 3", kTypeInt, "1"},
    {"3 > 2 > 1", kTypeInt, "0"},
    {"7 - 2 + 1", kTypeInt, "6"},
    {"8 / 2 * 2", kTypeInt, "8"},
};

using BinaryPrecedenceTest = ScriptNodeTest;

TEST_F(BinaryPrecedenceTest, SourceRows) {
  ASSERT_EQ(std::size(kRows), 11u);
  GTEST_SKIP() << "needs the expression parser, which the engine does not have yet";
}

// The groupings of the rows above, built by hand.
TEST_F(BinaryPrecedenceTest, GroupingsOfTheRows) {
  auto i = [](int v) { return IntC(v); };
  auto value = [](CExpression* untyped) {
    CExpression* node = untyped->Resolve();
    return node == nullptr ? -999 : node->EvaluateInt();
  };
  using Xor = CBitXorOperator<>;
  using Or = CBitOrOperator<>;
  using And = CBitAndOperator<>;
  EXPECT_EQ(value(Xor::Create(nullptr, i(1), Or::Create(nullptr, i(2), i(3)))), 2);
  EXPECT_EQ(value(Xor::Create(nullptr, Or::Create(nullptr, i(1), i(2)), i(3))), 0);
  EXPECT_EQ(value(Xor::Create(nullptr, i(4), Or::Create(nullptr, i(0), i(4)))), 0);
  EXPECT_EQ(value(Or::Create(nullptr, i(6), And::Create(nullptr, i(3), i(1)))), 7);
  EXPECT_EQ(value(Xor::Create(nullptr, Or::Create(nullptr, i(12), i(34)), And::Create(nullptr, i(56), i(78)))), 38);
  EXPECT_EQ(value(CLessOperator<>::Create(nullptr, CLessOperator<>::Create(nullptr, i(1), i(2)), i(3))), 1);
  EXPECT_EQ(value(CGreaterOperator<>::Create(nullptr, CGreaterOperator<>::Create(nullptr, i(3), i(2)), i(1))), 0);

  CExpression* text = CAddOperator<>::Create(
      nullptr, CAddOperator<>::Create(nullptr, Const<String>(kTypeString, "s"), i(1)), i(2))->Resolve();
  EXPECT_STREQ(EvaluateAs<String>(text).GetText(), "s12");
  EXPECT_EQ(CAddOperator<>::Create(Line(1), CAddOperator<>::Create(nullptr, i(1), i(2)),
                                   Const<String>(kTypeString, "s"))->Resolve(), nullptr);
  EXPECT_EQ(TakeLog(), Header(1) + "Error2003: '+': 不正な右オペランドです。\n");
}

}  // namespace
