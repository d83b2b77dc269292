// Values of the binary families. Every row of the folding families runs
// twice: over constants (the node must fold to a single constant, evaluated
// with script memory locked) and over operands in script-memory cells. Both
// runs must give the row's type and value. Assignment rows keep the target
// in a cell and take the source once as a constant and once from a cell.
// Expected values are worked out by hand.

#include <cmath>
#include <variant>

#include "ScriptTestRig.h"
#include "script/nodes/ArithmeticOperators.h"
#include "script/nodes/AssignOperator.h"
#include "script/nodes/CommaOperator.h"
#include "script/nodes/ComparisonOperators.h"
#include "script/nodes/CompoundAssignOperators.h"
#include "script/nodes/LogicalOperators.h"

namespace {

using Creator = CExpression* (*)(const char*, CExpression*, CExpression*);
using Value = std::variant<std::int64_t, double, std::string>;

// The type decides which alternative the value must hold: an integer for char, int and pointers, a
// double for float and double, and text for strings. A pair that does not agree makes std::get
// throw when the operand is converted.
struct Operand {
  ScriptType type;
  Value value;
};

// The low half is the pointer depth and the high half the pointee, so kVoidP and kVoidPP differ in
// depth alone. That difference matters for arithmetic: void** steps by the size of a pointer, 4.
constexpr ScriptType kVoidP = 0x00000001;
constexpr ScriptType kFloatP = 0x00210001;
constexpr ScriptType kDoubleP = 0x00220001;
constexpr ScriptType kVoidPP = 0x00000002;
// Large enough that the rows can move a few elements below it without passing zero. The address
// itself is only added to, compared or printed as a number.
constexpr std::int64_t A = 0x20000;  // an address that no row dereferences

Operand C(std::int64_t v) { return {kTypeChar, v}; }
Operand I(std::int64_t v) { return {kTypeInt, v}; }
// The value is narrowed to float when a node is made from it, but an expected value is compared as
// the double it was written as. An expected F(0.1) would therefore fail, and such rows write
// static_cast<double>(0.1f).
Operand F(double v) { return {kTypeFloat, v}; }
Operand D(double v) { return {kTypeDouble, v}; }
Operand S(std::string v) { return {kTypeString, std::move(v)}; }
// The address is kept in 64 bits, so 0x80000000 stays a positive number on the test's side.
Operand P(ScriptType type, std::int64_t address) { return {type, address}; }

const double kNaN = std::nan("");
const double kInf = HUGE_VAL;

// One operator, two operands and the expected outcome. The same row can be run in several ways
// because it holds plain data, and fresh nodes are made from it for each run.
struct Row {
  const char* name;
  // These are the Create functions, which give an unresolved node. The helpers call Resolve
  // themselves, because folding happens there and has to be watched.
  Creator create;
  Operand left;
  Operand right;
  Operand result;  // type and value
};

// Converts a table value into the type that a node or a cell of kind K holds. The branches are
// chosen at compile time, so only the std::get that fits K is compiled in.
template <ValueKind K>
Native<K> ToNative(const Value& v) {
  if constexpr (K == String) return CString(std::get<std::string>(v).c_str());
  else if constexpr (K == Float || K == Double) return static_cast<Native<K>>(std::get<double>(v));
  else return static_cast<Native<K>>(std::get<std::int64_t>(v));
}

// The way back from ToNative: narrow types are widened so that results of different kinds can be
// compared in one Value. A float is widened without rounding, so 0.1f comes back as the double
// nearest to nothing but itself and not as 0.1.
template <ValueKind K>
Value FromNative(const Native<K>& v) {
  if constexpr (K == String) return std::string(v.GetText());
  else if constexpr (K == Float || K == Double) return static_cast<double>(v);
  else if constexpr (IsPointerKind(K)) return static_cast<std::int64_t>(v);
  else return static_cast<std::int64_t>(v);
}

// Doubles match bit for bit, except that any NaN matches any NaN.
bool SameValue(const Value& a, const Value& b) {
  // An integer and a double with the same number count as different, so a result of the wrong kind
  // fails here even when its value looks right. The check also makes the std::get on b below
  // valid.
  if (a.index() != b.index()) return false;
  if (const double* x = std::get_if<double>(&a)) {
    double y = std::get<double>(b);
    // NaN is unequal to itself under ==, so it needs its own rule, or the row for 0.0 / 0.0 could
    // not pass.
    if (std::isnan(*x) || std::isnan(y)) return std::isnan(*x) && std::isnan(y);
    // The sign is compared because == holds between 0.0 and -0.0, and a result with the wrong zero
    // would go unnoticed.
    return *x == y && std::signbit(*x) == std::signbit(y);
  }
  return a == b;
}

// Used in failure messages only. Doubles are printed with six decimals, so two values that differ
// can look the same: 0.1 and 0.1f are both shown as 0.100000.
std::string Show(const Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&v)) return std::to_string(*d);
  return "\"" + std::get<std::string>(v) + "\"";
}

// Constant and Cell make the two forms of an operand, Read and ReadCell fetch a result back as a
// Value, and the two Run helpers carry one row through create, resolve and evaluate.
class BinaryValueTest : public ScriptNodeTest {
 protected:
  CExpression* Constant(const Operand& o) {
    // WithKind turns the run-time kind into a tag whose value is a compile-time constant, so the
    // lambda body is compiled once per kind with the matching types.
    return WithKind(ScalarKind(o.type), [&](auto kind) -> CExpression* {
      constexpr ValueKind K = decltype(kind)::value;
      return new CConstantExpression<K>(o.type, nullptr, ToNative<K>(o.value));
    });
  }
  // Puts the value into new script memory and returns a node that reads it from there, so the
  // operand is not a constant and cannot be folded. Script memory must be unlocked when this is
  // called.
  CExpression* Cell(const Operand& o) {
    ScriptAddr cell = NewCell(o.type);
    WithKind(ScalarKind(o.type), [&](auto kind) {
      constexpr ValueKind K = decltype(kind)::value;
      StoreCell<K>(cell, ToNative<K>(o.value));
      // The lambda has nothing to report, but the other uses of WithKind take a result from it, so
      // this one returns a dummy.
      return 0;
    });
    return At(o.type, cell);
  }
  // The node's own type selects how it is evaluated, not the type the row expects. Each call
  // evaluates the node once, which for an assignment also carries out the store.
  static Value Read(CExpression* node) {
    return WithKind(ScalarKind(node->GetType()), [&](auto kind) -> Value {
      constexpr ValueKind K = decltype(kind)::value;
      return FromNative<K>(EvaluateAs<K>(node));
    });
  }
  // Reads memory directly and bypasses the node, so it can show that a store really took place.
  static Value ReadCell(ScriptType type, ScriptAddr cell) {
    return WithKind(ScalarKind(type), [&](auto kind) -> Value {
      constexpr ValueKind K = decltype(kind)::value;
      return FromNative<K>(LoadCell<K>(cell));
    });
  }

  // Constants fold to one constant node; cells run at evaluation.
  void RunBothWays(const Row& row) {
    SCOPED_TRACE(row.name);
    // The creator takes over both operands, and they are not used again afterwards.
    CExpression* untyped = row.create(nullptr, Constant(row.left), Constant(row.right));
    SetScriptMemoryLocked(true);  // folding must not touch script memory
    CExpression* folded = untyped->Resolve();
    // The lock is lifted before the assertion below, because a failing ASSERT_NE leaves the
    // function at once and would otherwise leave the memory locked for the next row.
    SetScriptMemoryLocked(false);
    // A fatal failure ends only this helper. The loop in the test goes on with the next row, and
    // the trace names the row that failed.
    ASSERT_NE(folded, nullptr);
    EXPECT_EQ(folded->GetType(), row.result.type);
    testing::internal::CaptureStdout();
    folded->Dump(0);
    std::string dump = testing::internal::GetCapturedStdout();
    // The part up to the first ") " is a prefix that is not compared. What remains must be exactly
    // one constant node's line, so a tree that kept its operator or its operands fails even if it
    // has the right value.
    EXPECT_EQ(dump.substr(dump.find(") ") + 2), "CConstantExpression(  )\n");
    // Locked a second time to show that the folded node carries its value with it and does not
    // load it when evaluated.
    SetScriptMemoryLocked(true);
    Value constant = Read(folded);
    SetScriptMemoryLocked(false);
    EXPECT_TRUE(SameValue(constant, row.result.value)) << Show(constant) << " expected " << Show(row.result.value);

    // New nodes are made here, since the first pair went into the folded tree. This run has to
    // come after the unlock, because the cells are written now and read at evaluation.
    CExpression* run = row.create(nullptr, Cell(row.left), Cell(row.right))->Resolve();
    ASSERT_NE(run, nullptr);
    EXPECT_FALSE(run->IsConstant());
    EXPECT_EQ(run->GetType(), row.result.type);
    Value evaluated = Read(run);
    EXPECT_TRUE(SameValue(evaluated, row.result.value)) << Show(evaluated) << " expected " << Show(row.result.value);
    // Messages are not judged in this file, so the log is emptied to keep it from growing from row
    // to row.
    TakeLog();
  }

  // The target in a cell; the source once constant, once from a cell. The
  // expression's value and the cell's new contents are both the result.
  void RunAssignment(const Row& row) {
    SCOPED_TRACE(row.name);
    for (bool sourceInCell : {false, true}) {
      // A new target cell for each turn: the first run overwrites its cell, and a compound
      // assignment would otherwise start the second run from the first one's result.
      CExpression* target = Cell(row.left);
      // The address is noted before the node is handed to the creator, which may consume it during
      // Resolve.
      ScriptAddr cell = target->GetAddress();
      CExpression* source = sourceInCell ? Cell(row.right) : Constant(row.right);
      CExpression* node = row.create(nullptr, target, source)->Resolve();
      ASSERT_NE(node, nullptr);
      // Holds for a constant source as well, because the target is a memory cell that has to be
      // written at evaluation.
      EXPECT_FALSE(node->IsConstant());
      EXPECT_EQ(node->GetType(), row.result.type);
      // Evaluated exactly once. A second Read would apply += again, and the cell checked below
      // would hold 3 steps' worth of the wrong sum instead of the expected one.
      Value value = Read(node);
      EXPECT_TRUE(SameValue(value, row.result.value)) << Show(value) << " expected " << Show(row.result.value);
      // Must follow the Read above, since the store happens during evaluation and not in Resolve.
      Value stored = ReadCell(row.left.type, cell);
      EXPECT_TRUE(SameValue(stored, row.result.value)) << Show(stored) << " expected " << Show(row.result.value);
    }
    TakeLog();
  }
};

TEST_F(BinaryValueTest, AddAndSubtract) {
  // Pointer steps are scaled by the pointee: 1 for char, 4 for int, float and pointers, 8 for
  // double and string. Differences are divided by the same size, so A + 16 minus A is 4 for int*
  // and 2 for double*. Addresses wrap at 32 bits: 0xFFFFFFFC plus two ints is 0x100000004, which
  // leaves 4. A char joined to a string appears as its number, so C(65) adds "65" and not "A", and
  // a pointer appears as eight upper-case hex digits.
  const Row rows[] = {
      {"int wraps", CAddOperator<>::Create, I(2147483647), I(1), I(-2147483648LL)},
      {"two chars give an int", CAddOperator<>::Create, C(100), C(100), I(200)},
      {"int plus float", CAddOperator<>::Create, I(1), F(1.5), F(2.5)},
      {"float plus double", CAddOperator<>::Create, F(0.5), D(0.25), D(0.75)},
      {"float stays float", CAddOperator<>::Create, F(16777216), F(1), F(16777216)},
      {"string and char", CAddOperator<>::Create, S("a"), C(65), S("a65")},
      {"string and int", CAddOperator<>::Create, S("x"), I(42), S("x42")},
      {"string and float", CAddOperator<>::Create, S("a"), F(1.5), S("a1.500000")},
      {"string and double", CAddOperator<>::Create, S("a"), D(-0.25), S("a-0.250000")},
      {"string and string", CAddOperator<>::Create, S("ab"), S("cd"), S("abcd")},
      {"string and null", CAddOperator<>::Create, S("abc"), P(kIntP, 0), S("abc00000000")},
      {"string and void*", CAddOperator<>::Create, S(""), P(kVoidP, 0x1234ABCD), S("1234ABCD")},
      {"int* plus 1", CAddOperator<>::Create, P(kIntP, A), I(1), P(kIntP, A + 4)},
      {"1 plus int*", CAddOperator<>::Create, I(1), P(kIntP, A), P(kIntP, A + 4)},
      {"char 1 plus int*", CAddOperator<>::Create, C(1), P(kIntP, A), P(kIntP, A + 4)},
      {"int* plus char -1", CAddOperator<>::Create, P(kIntP, A), C(-1), P(kIntP, A - 4)},
      {"char* steps 1", CAddOperator<>::Create, P(kCharP, A), I(1), P(kCharP, A + 1)},
      {"float* steps 4", CAddOperator<>::Create, P(kFloatP, A), I(1), P(kFloatP, A + 4)},
      {"double* steps 8", CAddOperator<>::Create, P(kDoubleP, A), I(1), P(kDoubleP, A + 8)},
      {"string* steps 8", CAddOperator<>::Create, P(kStringP, A), I(1), P(kStringP, A + 8)},
      {"char** steps 4", CAddOperator<>::Create, P(kCharPP, A), I(1), P(kCharPP, A + 4)},
      {"void** steps 4", CAddOperator<>::Create, I(2), P(kVoidPP, A), P(kVoidPP, A + 8)},
      {"address wraps", CAddOperator<>::Create, P(kIntP, 0xFFFFFFFCLL), I(2), P(kIntP, 4)},
      {"int* minus -1", CSubtractOperator<>::Create, P(kIntP, A), I(-1), P(kIntP, A + 4)},
      {"int* minus 2", CSubtractOperator<>::Create, P(kIntP, A), I(2), P(kIntP, A - 8)},
      {"int* difference", CSubtractOperator<>::Create, P(kIntP, A + 16), P(kIntP, A), I(4)},
      {"int* difference back", CSubtractOperator<>::Create, P(kIntP, A), P(kIntP, A + 16), I(-4)},
      {"char* difference", CSubtractOperator<>::Create, P(kCharP, A + 16), P(kCharP, A), I(16)},
      {"double* difference", CSubtractOperator<>::Create, P(kDoubleP, A + 16), P(kDoubleP, A), I(2)},
      {"char** difference", CSubtractOperator<>::Create, P(kCharPP, A), P(kCharPP, A + 8), I(-2)},
      {"int min minus 1", CSubtractOperator<>::Create, I(-2147483648LL), I(1), I(2147483647)},
      {"chars subtract to int", CSubtractOperator<>::Create, C(-1), C(127), I(-128)},
      {"int minus double", CSubtractOperator<>::Create, I(7), D(2.5), D(4.5)},
      {"float minus char", CSubtractOperator<>::Create, F(1), C(2), F(-1)},
  };
  for (const Row& row : rows) RunBothWays(row);
}

TEST_F(BinaryValueTest, MultiplyDivideAndIntegerOperators) {
  // Integer edge cases have fixed results: x / 0 is 0, x % 0 is x, and the smallest int divided by
  // -1 stays as it is. Shift counts use their low five bits, so 1 << 32 shifts by 0 and gives 1, 1
  // << -1 shifts by 31, and -8 >> 33 shifts by 1 and gives -4. Division rounds toward zero. With a
  // float or double involved, division by zero gives infinity or NaN instead.
  const Row rows[] = {
      {"product wraps", CMultiplyOperator<>::Create, I(65536), I(65536), I(0)},
      {"chars multiply to int", CMultiplyOperator<>::Create, C(100), C(100), I(10000)},
      {"int times double", CMultiplyOperator<>::Create, I(7), D(2.0), D(14.0)},
      {"float times float", CMultiplyOperator<>::Create, F(1.5), F(2), F(3)},
      {"float times double", CMultiplyOperator<>::Create, F(0.1), D(10), D(static_cast<double>(0.1f) * 10)},
      {"7 / 2", CDivideOperator<>::Create, I(7), I(2), I(3)},
      {"-7 / 2", CDivideOperator<>::Create, I(-7), I(2), I(-3)},
      {"7 / -2", CDivideOperator<>::Create, I(7), I(-2), I(-3)},
      {"7 / 2.0", CDivideOperator<>::Create, I(7), D(2.0), D(3.5)},
      {"int / float", CDivideOperator<>::Create, I(1), F(4), F(0.25)},
      {"x / 0", CDivideOperator<>::Create, I(7), I(0), I(0)},
      {"char / 0", CDivideOperator<>::Create, C(-5), C(0), I(0)},
      {"int min / -1", CDivideOperator<>::Create, I(-2147483648LL), I(-1), I(-2147483648LL)},
      {"1.0 / 0.0", CDivideOperator<>::Create, D(1), D(0), D(kInf)},
      {"-1.0f / 0", CDivideOperator<>::Create, F(-1), I(0), F(-kInf)},
      {"0.0 / 0.0", CDivideOperator<>::Create, D(0), D(0), D(kNaN)},
      {"7 % -3", CModuloOperator<>::Create, I(7), I(-3), I(1)},
      {"-7 % 3", CModuloOperator<>::Create, I(-7), I(3), I(-1)},
      {"char % char", CModuloOperator<>::Create, C(-7), C(3), I(-1)},
      {"x % 0", CModuloOperator<>::Create, I(7), I(0), I(7)},
      {"int min % -1", CModuloOperator<>::Create, I(-2147483648LL), I(-1), I(0)},
      {"1 << 31", CShiftLeftOperator<>::Create, I(1), I(31), I(-2147483648LL)},
      {"1 << 32", CShiftLeftOperator<>::Create, I(1), I(32), I(1)},
      {"1 << -1", CShiftLeftOperator<>::Create, I(1), I(-1), I(-2147483648LL)},
      {"char << ", CShiftLeftOperator<>::Create, C(64), C(2), I(256)},
      {"-8 >> 1", CShiftRightOperator<>::Create, I(-8), I(1), I(-4)},
      {"-1 >> 31", CShiftRightOperator<>::Create, I(-1), I(31), I(-1)},
      {">> by 33", CShiftRightOperator<>::Create, I(-8), I(33), I(-4)},
      {"char -1 & 256", CBitAndOperator<>::Create, C(-1), I(256), I(256)},
      {"char -1 | 0", CBitOrOperator<>::Create, C(-1), I(0), I(-1)},
      {"5 ^ 3", CBitXorOperator<>::Create, I(5), C(3), I(6)},
  };
  for (const Row& row : rows) RunBothWays(row);
}

TEST_F(BinaryValueTest, Comparisons) {
  // Operand order matters between int and float. 16777217 has no exact float and rounds to
  // 16777216, so int == float gives 1, while the same numbers with the float on the left give 0.
  // For that second order '!=' gives 0 too, so the two operators are not opposites there. NaN
  // equals anything under '==', yet '<' and '>=' give 0 for it. Addresses compare as unsigned, and
  // so do the bytes of texts: 0x81 comes after 'z'.
  const Row rows[] = {
      {"int rounded to float", CEqualOperator<>::Create, I(16777217), F(16777216), I(1)},
      {"float against exact int", CEqualOperator<>::Create, F(16777216), I(16777217), I(0)},
      {"NaN equals NaN", CEqualOperator<>::Create, D(kNaN), D(kNaN), I(1)},
      {"NaN equals a number", CEqualOperator<>::Create, F(kNaN), D(1), I(1)},
      {"-0.0 equals 0.0", CEqualOperator<>::Create, D(-0.0), F(0), I(1)},
      {"char 0xFF equals -1", CEqualOperator<>::Create, C(-1), I(-1), I(1)},
      {"char 0xFF is not 255", CEqualOperator<>::Create, C(-1), I(255), I(0)},
      {"int char", CEqualOperator<>::Create, I(-1), C(-1), I(1)},
      {"1 == 1.0", CEqualOperator<>::Create, I(1), D(1.0), I(1)},
      {"2 == 2", CEqualOperator<>::Create, I(2), I(2), I(1)},
      {"equal texts", CEqualOperator<>::Create, S("abc"), S("abc"), I(1)},
      {"empty texts", CEqualOperator<>::Create, S(""), S(""), I(1)},
      {"different texts", CEqualOperator<>::Create, S("abc"), S("abd"), I(0)},
      {"same address", CEqualOperator<>::Create, P(kIntP, A), P(kIntP, A), I(1)},
      {"null against address", CEqualOperator<>::Create, P(kCharPP, 0), P(kCharPP, A), I(0)},
      {"NaN != 1.0", CNotEqualOperator<>::Create, D(kNaN), D(1.0), I(0)},
      {"float != int in float", CNotEqualOperator<>::Create, F(16777216), I(16777217), I(0)},
      {"1 != 2", CNotEqualOperator<>::Create, I(1), C(2), I(1)},
      {"texts !=", CNotEqualOperator<>::Create, S("a"), S("a"), I(0)},
      {"addresses !=", CNotEqualOperator<>::Create, P(kVoidP, A), P(kVoidP, A + 1), I(1)},
      {"char -1 < 0", CLessOperator<>::Create, C(-1), I(0), I(1)},
      {"char -1 < char 1", CLessOperator<>::Create, C(-1), C(1), I(1)},
      {"empty text is least", CLessOperator<>::Create, S(""), S("a"), I(1)},
      {"1.5 < 2", CLessOperator<>::Create, D(1.5), I(2), I(1)},
      {"NaN < 1", CLessOperator<>::Create, D(kNaN), I(1), I(0)},
      {"unsigned address <", CLessOperator<>::Create, P(kIntP, 0x80000000LL), P(kIntP, 16), I(0)},
      {"abc > ab", CGreaterOperator<>::Create, S("abc"), S("ab"), I(1)},
      {"lead byte after ASCII", CGreaterOperator<>::Create, S("\x81\x40"), S("z"), I(1)},
      {"unsigned address >", CGreaterOperator<>::Create, P(kIntP, 0x80000000LL), P(kIntP, 16), I(1)},
      {"float > int in float", CGreaterOperator<>::Create, F(16777216), I(16777217), I(0)},
      {"3 > 2", CGreaterOperator<>::Create, I(3), I(2), I(1)},
      {"2 >= 2", CGreaterEqualOperator<>::Create, I(2), C(2), I(1)},
      {"NaN >= NaN", CGreaterEqualOperator<>::Create, F(kNaN), F(kNaN), I(0)},
      {"text <=", CLessEqualOperator<>::Create, S("ab"), S("ab"), I(1)},
      {"double <= float", CLessEqualOperator<>::Create, D(0.5), F(0.25), I(0)},
  };
  for (const Row& row : rows) RunBothWays(row);
}

TEST_F(BinaryValueTest, LogicalAndComma) {
  // Empty text, a null pointer, either zero and NaN count as false, so NaN || 0 is 0. The logical
  // results are ints whatever the operands are. The comma rows take both type and value from the
  // right operand, and a char there stays a char instead of becoming an int.
  const Row rows[] = {
      {"text 0 and -0.0", CLogicalAndOperator<>::Create, S("0"), F(-0.0), I(0)},
      {"5 && 7", CLogicalAndOperator<>::Create, I(5), I(7), I(1)},
      {"0.5 && 1", CLogicalAndOperator<>::Create, D(0.5), C(1), I(1)},
      {"NaN && 1", CLogicalAndOperator<>::Create, D(kNaN), I(1), I(0)},
      {"pointer && text", CLogicalAndOperator<>::Create, P(kVoidP, A), S("x"), I(1)},
      {"0 || -3", CLogicalOrOperator<>::Create, I(0), I(-3), I(1)},
      {"0.0 || 0", CLogicalOrOperator<>::Create, D(0), I(0), I(0)},
      {"empty || null", CLogicalOrOperator<>::Create, S(""), P(kCharPP, 0), I(0)},
      {"null || address", CLogicalOrOperator<>::Create, P(kIntP, 0), P(kIntP, A), I(1)},
      {"NaN || 0", CLogicalOrOperator<>::Create, F(kNaN), C(0), I(0)},
      {"(1.5, 2)", CCommaOperator<>::Create, D(1.5), I(2), I(2)},
      {"(2, 1.5)", CCommaOperator<>::Create, I(2), D(1.5), D(1.5)},
      {"(abc, 7)", CCommaOperator<>::Create, S("abc"), I(7), I(7)},
      {"(7, abc)", CCommaOperator<>::Create, I(7), S("abc"), S("abc")},
      {"a char on the right", CCommaOperator<>::Create, I(1), C(-5), C(-5)},
      {"a pointer on the right", CCommaOperator<>::Create, F(1), P(kCharPP, A), P(kCharPP, A)},
  };
  for (const Row& row : rows) RunBothWays(row);
}

// Narrowing keeps the low byte for char: 300 minus 256 is 44, and 1000.5 is first cut to 1000 and
// then becomes 1000 - 1024 = -24. The double 2^31 turns into the smallest int, whose low byte is
// 0, which explains the 0 for char. Infinity becomes 0 and not the smallest int.
TEST_F(BinaryValueTest, Assignments) {
  // Compound rows calculate in the wider type and narrow at the end: int 7 += 2.5 is 9.5, stored
  // as 9, and char 100 += 100 is 200, stored as -56. Likewise 5 | 258 is 263, whose low byte is 7.
  // A shift count is not reduced to the width of a char: -128 >> 9 gives -1 and 64 << 8 leaves a
  // zero low byte. Dividing an int by 0.0 gives infinity, which is stored as 0.
  const Row rows[] = {
      {"2.9 into int", CAssignOperator<>::Create, I(0), D(2.9), I(2)},
      {"-2.9 into int", CAssignOperator<>::Create, I(0), D(-2.9), I(-2)},
      {"300 into char", CAssignOperator<>::Create, C(0), I(300), C(44)},
      {"1000.5 into char", CAssignOperator<>::Create, C(0), D(1000.5), C(-24)},
      {"2^31 into int", CAssignOperator<>::Create, I(0), D(2147483648.0), I(-2147483648LL)},
      {"2^31 into char", CAssignOperator<>::Create, C(1), D(2147483648.0), C(0)},
      {"infinity into int", CAssignOperator<>::Create, I(1), D(kInf), I(0)},
      {"char into int", CAssignOperator<>::Create, I(0), C(-1), I(-1)},
      {"int into float", CAssignOperator<>::Create, F(0), I(16777217), F(16777216)},
      {"double into float", CAssignOperator<>::Create, F(0), D(0.1), F(static_cast<double>(0.1f))},
      {"float into double", CAssignOperator<>::Create, D(0), F(0.1), D(static_cast<double>(0.1f))},
      {"int into string", CAssignOperator<>::Create, S("old"), I(65), S("65")},
      {"char into string", CAssignOperator<>::Create, S(""), C(65), S("65")},
      {"double into string", CAssignOperator<>::Create, S(""), D(1.5), S("1.500000")},
      {"string into string", CAssignOperator<>::Create, S("x"), S("abc"), S("abc")},
      {"pointer into pointer", CAssignOperator<>::Create, P(kIntP, 0), P(kIntP, A), P(kIntP, A)},
      {"any pointer into void*", CAssignOperator<>::Create, P(kVoidP, 0), P(kCharPP, A), P(kVoidP, A)},
      {"char += 100", CAddAssignOperator<>::Create, C(100), I(100), C(-56)},
      {"int += 2.5", CAddAssignOperator<>::Create, I(7), D(2.5), I(9)},
      {"float += int", CAddAssignOperator<>::Create, F(1.5), I(2), F(3.5)},
      {"int* += 1", CAddAssignOperator<>::Create, P(kIntP, A), I(1), P(kIntP, A + 4)},
      {"double* += 1", CAddAssignOperator<>::Create, P(kDoubleP, A), C(1), P(kDoubleP, A + 8)},
      {"string* += 1", CAddAssignOperator<>::Create, P(kStringP, A), I(1), P(kStringP, A + 8)},
      {"char* += 1", CAddAssignOperator<>::Create, P(kCharP, A), I(1), P(kCharP, A + 1)},
      {"void* += 1", CAddAssignOperator<>::Create, P(kVoidP, A), I(1), P(kVoidP, A + 4)},
      {"char** += 1", CAddAssignOperator<>::Create, P(kCharPP, A), I(1), P(kCharPP, A + 4)},
      {"string += int", CAddAssignOperator<>::Create, S("s"), I(5), S("s5")},
      {"string += char", CAddAssignOperator<>::Create, S("s"), C(65), S("s65")},
      {"string += double", CAddAssignOperator<>::Create, S("s"), D(0.5), S("s0.500000")},
      {"string += string", CAddAssignOperator<>::Create, S("s"), S("t"), S("st")},
      {"string += pointer", CAddAssignOperator<>::Create, S("s"), P(kIntP, 0x10), S("s00000010")},
      {"int -= 2.5", CSubAssignOperator<>::Create, I(7), D(2.5), I(4)},
      {"int* -= 2", CSubAssignOperator<>::Create, P(kIntP, A), I(2), P(kIntP, A - 8)},
      {"void* -= 1", CSubAssignOperator<>::Create, P(kVoidP, A), I(1), P(kVoidP, A - 4)},
      {"char *= 3", CMulAssignOperator<>::Create, C(100), I(3), C(44)},
      {"float *= double", CMulAssignOperator<>::Create, F(1.5), D(2), F(3)},
      {"int *= wraps", CMulAssignOperator<>::Create, I(65536), I(65536), I(0)},
      {"char /= 7", CDivAssignOperator<>::Create, C(100), I(7), C(14)},
      {"int /= 2", CDivAssignOperator<>::Create, I(-7), I(2), I(-3)},
      {"int /= 0", CDivAssignOperator<>::Create, I(7), I(0), I(0)},
      {"char /= 0", CDivAssignOperator<>::Create, C(5), C(0), C(0)},
      {"int min /= -1", CDivAssignOperator<>::Create, I(-2147483648LL), I(-1), I(-2147483648LL)},
      {"char -128 /= -1", CDivAssignOperator<>::Create, C(-128), I(-1), C(-128)},
      {"int /= 0.0", CDivAssignOperator<>::Create, I(7), D(0), I(0)},
      {"char /= 0.0f", CDivAssignOperator<>::Create, C(7), F(0), C(0)},
      {"float /= 3", CDivAssignOperator<>::Create, F(1), I(3), F(static_cast<double>(1.0f / 3.0f))},
      {"double /= 0", CDivAssignOperator<>::Create, D(-1), I(0), D(-kInf)},
      {"int %= 3", CModAssignOperator<>::Create, I(-7), I(3), I(-1)},
      {"int %= 0", CModAssignOperator<>::Create, I(7), I(0), I(7)},
      {"int min %= -1", CModAssignOperator<>::Create, I(-2147483648LL), I(-1), I(0)},
      {"char %= 0", CModAssignOperator<>::Create, C(-7), C(0), C(-7)},
      {"char &= 258", CAndAssignOperator<>::Create, C(5), I(258), C(0)},
      {"int &= char -1", CAndAssignOperator<>::Create, I(12345), C(-1), I(12345)},
      {"char |= 258", COrAssignOperator<>::Create, C(5), I(258), C(7)},
      {"char ^= 258", CXorAssignOperator<>::Create, C(5), I(258), C(7)},
      {"int <<= 33", CShlAssignOperator<>::Create, I(-7), I(33), I(-14)},
      {"char <<= 1", CShlAssignOperator<>::Create, C(64), I(1), C(-128)},
      {"char <<= 8", CShlAssignOperator<>::Create, C(64), C(8), C(0)},
      {"int >>= 1", CShrAssignOperator<>::Create, I(-7), I(1), I(-4)},
      {"char >>= 9", CShrAssignOperator<>::Create, C(-128), I(9), C(-1)},
      {"char >>= 7", CShrAssignOperator<>::Create, C(100), I(7), C(0)},
  };
  // Assignments need their own runner, because RunBothWays would make the target a constant, and a
  // constant offers no cell to store into.
  for (const Row& row : rows) RunAssignment(row);
}

}  // namespace
