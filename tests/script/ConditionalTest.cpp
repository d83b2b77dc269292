// The conditional operator over every condition kind and branch pair. The
// result table is written out by hand from the operator's table.

#include <cmath>

#include "ScriptTestRig.h"
#include "script/nodes/TrinomialOperator.h"

namespace {

// Six kinds in the order char, int, float, double, string, pointer.
constexpr ScriptType kKindTypes[6] = {kTypeChar, kTypeInt, kTypeFloat, kTypeDouble, kTypeString, 0x00120001};

// Result per (then, else): c char, i int, f float, d double, s string,
// p pointer, - Error2006.
const char* kResults[6] = {
    "cifds-",  // then char
    "iifds-",  // then int
    "fffds-",  // then float
    "dddds-",  // then double
    "ssssss",  // then string
    "----sp",  // then pointer
};

// Each branch kind's value, and its value converted into each result kind.
CExpression* Branch(int kind, const std::string& name, bool second) {
  // Each kind has one fixed value in either position, except the pointer, whose address depends on
  // second. An int/int pair therefore gives 7 whichever branch is taken, and only the probe names
  // in g_ProbeLog tell the two branches apart.
  switch (kind) {
    case 0: return new CProbe<Char>(kTypeChar, 65, name);
    case 1: return new CProbe<Int>(kTypeInt, 7, name);
    case 2: return new CProbe<Float>(kTypeFloat, 2.5f, name);
    case 3: return new CProbe<Double>(kTypeDouble, 1.25, name);
    case 4: return new CProbe<String>(kTypeString, "abc", name);
    default: return new CProbe<Ptr>(0x00120001, second ? 0x30000 : 0x20000, name);
  }
}

// The value of branch kind k seen in result kind r, as text.
std::string Expected(char result, int kind, bool second) {
  // Two entries are enough, because kResults has c or i only where both branches are char or int.
  // In the same way f and d occur only among the four numeric kinds, so asFloating stops at
  // double. A change to kResults that breaks this would index past the end.
  static const char* asInt[] = {"65", "7"};
  static const char* asFloating[] = {"65", "7", "2.5", "1.25"};
  static const char* asString[] = {"65", "7", "2.500000", "1.250000", "abc", ""};
  switch (result) {
    case 'c': case 'i': return asInt[kind];
    case 'f': case 'd': return asFloating[kind];
    // A pointer turned into a string is eight hex digits without a prefix, so the else-branch
    // address 0x30000 becomes 00030000.
    case 's': return kind == 5 ? (second ? "00030000" : "00020000") : asString[kind];
    // The pointer addresses in decimal, as std::to_string prints them in ValueText: 0x30000 is
    // 196608 and 0x20000 is 131072.
    default: return second ? "196608" : "131072";
  }
}

std::string ValueText(CExpression* node, char result) {
  char text[64];
  switch (result) {
    // std::to_string writes the character's number, so the char probe gives "65" and not "A",
    // which is what Expected lists.
    case 'c': return std::to_string(EvaluateAs<Char>(node));
    case 'i': return std::to_string(EvaluateAs<Int>(node));
    // %g drops trailing zeros, so 65, 2.5 and 1.25 print just as asFloating spells them. The
    // string conversion that the operator itself makes has six decimals instead.
    case 'f': std::snprintf(text, sizeof text, "%g", EvaluateAs<Float>(node)); return text;
    case 'd': std::snprintf(text, sizeof text, "%g", EvaluateAs<Double>(node)); return text;
    case 's': return EvaluateAs<String>(node).GetText();
    default: return std::to_string(EvaluateAs<Ptr>(node));
  }
}

ScriptType ResultType(char result) {
  switch (result) {
    case 'c': return kTypeChar;
    case 'i': return kTypeInt;
    case 'f': return kTypeFloat;
    case 'd': return kTypeDouble;
    case 's': return kTypeString;
    default: return 0x00120001;
  }
}

// The values are picked at the edges of each kind's truth test. 0.5 is true but would be 0 if cut
// to an int first, and "0" is true because it is not empty. Negative zero, NaN, the empty string
// and the null pointer count as false.
CExpression* Condition(int kind, bool value) {
  switch (kind) {
    case 0: return new CProbe<Char>(kTypeChar, value ? 1 : 0, "cond");
    case 1: return new CProbe<Int>(kTypeInt, value ? -3 : 0, "cond");
    case 2: return new CProbe<Float>(kTypeFloat, value ? 0.5f : -0.0f, "cond");
    case 3: return new CProbe<Double>(kTypeDouble, value ? -1.0 : std::nan(""), "cond");
    case 4: return new CProbe<String>(kTypeString, value ? "0" : "", "cond");
    default: return new CProbe<Ptr>(0x00000001, value ? 0x10000 : 0, "cond");
  }
}

using ConditionalTest = ScriptNodeTest;

TEST_F(ConditionalTest, EveryConditionKindAndBranchPair) {
  for (int c = 0; c < 6; ++c) {
    for (int a = 0; a < 6; ++a) {
      for (int b = 0; b < 6; ++b) {
        char result = kResults[a][b];
        for (bool truth : {true, false}) {
          // The probe log is shared by all rounds, so it is emptied before each one; otherwise the
          // exact comparison at the end of the round would also see the names from earlier rounds.
          g_ProbeLog.clear();
          CExpression* node = CTrinomialOperator<>::Create(Line(2), Condition(c, truth), Branch(a, "then", false),
                                                           Branch(b, "else", true))->Resolve();
          // Taken before anything is evaluated, so the text holds only what Create and Resolve
          // reported.
          std::string log = TakeLog();
          // A pair without a common type must give no node and exactly one message, naming the
          // then type first. There is nothing to evaluate, so the round ends here.
          if (result == '-') {
            EXPECT_EQ(node, nullptr);
            CTypeName thenName(kKindTypes[a]), elseName(kKindTypes[b]);
            EXPECT_EQ(log, Header(2) + "Error2006: '?:': '" + thenName.Get() + "' から '" + elseName.Get() +
                               "' に変換することはできません。\n");
            continue;
          }
          ASSERT_NE(node, nullptr) << c << a << b;
          EXPECT_EQ(log, "");
          EXPECT_EQ(node->GetType(), ResultType(result)) << c << a << b;
          EXPECT_FALSE(node->IsLValue());
          // ValueText evaluates the node, which is what fills g_ProbeLog, so this has to run
          // before the log is compared. It evaluates once only, since a second run would add the
          // names again.
          EXPECT_EQ(ValueText(node, result), truth ? Expected(result, a, false) : Expected(result, b, true))
              << "cond " << c << " then " << a << " else " << b << " " << truth;
          // Only the selected branch ran.
          EXPECT_EQ(g_ProbeLog, (std::vector<std::string>{"cond", truth ? "then" : "else"}));
        }
      }
    }
  }
}

TEST_F(ConditionalTest, VoidOperandsAndMismatchedPointers) {
  const std::string e2001 = Header(1) + "Error2001: '?:': void 型のオペランドを持っています。\n";
  // The branches, void * and int, have no common type either, yet only Error2001 is expected: the
  // void check comes before the branch types are matched.
  EXPECT_EQ(CTrinomialOperator<>::Create(Line(1), ProbeOfType(kTypeVoid), ProbeOfType(0x1), ProbeOfType(kTypeInt))->Resolve(), nullptr);
  EXPECT_EQ(TakeLog(), e2001);
  EXPECT_EQ(CTrinomialOperator<>::Create(Line(1), ProbeOfType(kTypeInt), ProbeOfType(kTypeVoid), ProbeOfType(kTypeInt))->Resolve(), nullptr);
  EXPECT_EQ(TakeLog(), e2001);
  // A string branch pairs with all six kinds of the table, but not with void.
  EXPECT_EQ(CTrinomialOperator<>::Create(Line(1), ProbeOfType(kTypeInt), ProbeOfType(kTypeString), ProbeOfType(kTypeVoid))->Resolve(), nullptr);
  EXPECT_EQ(TakeLog(), e2001);
  // Two different pointer types do not meet at void * as they would in C; the pair is refused.
  EXPECT_EQ(CTrinomialOperator<>::Create(Line(3), ProbeOfType(kTypeInt), ProbeOfType(0x00110001), ProbeOfType(0x1))->Resolve(), nullptr);
  EXPECT_EQ(TakeLog(), Header(3) + "Error2006: '?:': 'char *' から 'void *' に変換することはできません。\n");
  // A constant 0 is not taken as a null pointer here, again unlike C: int * against int stays an
  // error.
  EXPECT_EQ(CTrinomialOperator<>::Create(Line(3), ProbeOfType(kTypeInt), ProbeOfType(0x00120001), Const<Int>(kTypeInt, 0))->Resolve(), nullptr);
  EXPECT_EQ(TakeLog(), Header(3) + "Error2006: '?:': 'int *' から 'int' に変換することはできません。\n");
}

TEST_F(ConditionalTest, FoldsOnlyWhenAllThreeAreConstant) {
  // The condition selects the int 2, but the result type comes from both branches, so the folded
  // constant is the double 2.0.
  CExpression* folded = CTrinomialOperator<>::Create(nullptr, Const<Int>(kTypeInt, 1), Const<Int>(kTypeInt, 2),
                                                     Const<Double>(kTypeDouble, 3.5))->Resolve();
  ASSERT_NE(folded, nullptr);
  EXPECT_EQ(folded->GetType(), kTypeDouble);
  testing::internal::CaptureStdout();
  folded->Dump(0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "(double) CConstantExpression(  )\n");
  EXPECT_EQ(EvaluateAs<Double>(folded), 2.0);

  // The condition is constant, yet the probe in the then position is not, so the operator stays in
  // the tree. The dump below lists its condition, then-branch and else-branch in that order, each
  // indented one level.
  CExpression* kept = CTrinomialOperator<>::Create(nullptr, Const<Int>(kTypeInt, 1), new CProbe<Int>(kTypeInt, 2),
                                                   Const<Int>(kTypeInt, 3))->Resolve();
  EXPECT_FALSE(kept->IsConstant());
  testing::internal::CaptureStdout();
  kept->Dump(0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "(int) CTrinomialOperator( ? : )\n  (int) CConstantExpression(  )\n  (int) CProbe\n"
            "  (int) CConstantExpression(  )\n");
  // A NaN condition takes the else-branch.
  CExpression* nan = CTrinomialOperator<>::Create(nullptr, Const<Float>(kTypeFloat, std::nanf("")),
                                                  Const<Int>(kTypeInt, 1), Const<Int>(kTypeInt, 2))->Resolve();
  EXPECT_EQ(nan->EvaluateInt(), 2);
}

}  // namespace
