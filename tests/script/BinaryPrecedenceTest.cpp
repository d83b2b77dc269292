// Precedence rows: source texts whose grouping the expression grammar fixes.
// '|' binds tighter than '^' (unlike C), so scripts written against this
// order must keep their values. The rows run through the expression parser,
// and the groupings they stand for are also checked by building the trees.

#include "ScriptTestRig.h"
#include "script/nodes/ArithmeticOperators.h"
#include "script/nodes/ComparisonOperators.h"
#include "script/parser/ExpressionParser.h"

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
  for (const PrecedenceRow& row : kRows) {
    CExpression* untyped = nullptr;
    ASSERT_NE(ParseExpression(row.source, untyped), nullptr) << row.source;
    ASSERT_NE(untyped, nullptr) << row.source;
    CExpression* node = untyped->Resolve();
    if (row.type == kTypeVoid) {
      EXPECT_EQ(node, nullptr) << row.source;
      EXPECT_NE(TakeLog().find(std::string("Error") + row.value), std::string::npos) << row.source;
      continue;
    }
    ASSERT_NE(node, nullptr) << row.source;
    EXPECT_EQ(node->GetType(), row.type) << row.source;
    std::string value = row.type == kTypeString ? EvaluateAs<String>(node).GetText()
                                                : std::to_string(node->EvaluateInt());
    EXPECT_EQ(value, row.value) << row.source;
  }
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
