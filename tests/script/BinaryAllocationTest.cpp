// Evaluating typed numeric and pointer nodes allocates nothing: a counting
// global operator new watches while the trees run.

#include <cstdlib>
#include <new>

#include "ScriptTestRig.h"
#include "script/nodes/ArithmeticOperators.h"
#include "script/nodes/AssignOperator.h"
#include "script/nodes/CommaOperator.h"
#include "script/nodes/ComparisonOperators.h"
#include "script/nodes/CompoundAssignOperators.h"
#include "script/nodes/LogicalOperators.h"
#include "script/nodes/SubscriptOperator.h"

// The replacements are kept out of line: inlined where a new-expression meets
// its delete, g++ 12 sees malloc() on one side and free() on the other and
// warns of a mismatch that is not one.
namespace {
// Counts calls of the global operator new while a set of resolved expression trees executes, and
// expects none. The replaced operators serve the whole program, so counting is gated by a flag
// that is up only around the execution loop. Building and resolving the trees, growing the vector
// and the test macros stay outside that window. The trees share their cells and run in the order
// they were added, so an earlier store changes what later trees read.
bool g_CountNew = false;
long g_NewCount = 0;
}  // namespace

// A request for zero bytes asks malloc for one, because malloc(0) may return null and that would
// be taken for exhausted memory.
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (g_CountNew) ++g_NewCount;
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
// The sized form is replaced too, so that either kind of delete hands malloc's memory back to
// free.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Creator = CExpression* (*)(const char*, CExpression*, CExpression*);
using BinaryAllocationTest = ScriptNodeTest;

TEST_F(BinaryAllocationTest, NumericAndPointerNodesEvaluateWithoutAllocating) {
  ScriptAddr a = NewCell(kTypeInt), b = NewCell(kTypeInt), d = NewCell(kTypeDouble), c = NewCell(kTypeChar);
  ScriptAddr p = NewCell(0x00120001);
  ScriptAddr array = ScriptAlloc(40);
  WriteScript<std::int32_t>(a, 7);
  WriteScript<std::int32_t>(b, 3);
  WriteScript<double>(d, 1.5);
  WriteScript<ScriptAddr>(p, array);
  auto at = [&](ScriptType type, ScriptAddr cell) { return At(type, cell); };
  std::vector<CExpression*> trees;
  auto add = [&](CExpression* untyped) {
    // A failed assertion leaves only this lambda: the tree is skipped and the test goes on with
    // the others.
    CExpression* typed = untyped->Resolve();
    ASSERT_NE(typed, nullptr);
    trees.push_back(typed);
  };
  // (a * b + a / b - (a << 2)) & b
  add(CBitAndOperator<>::Create(
      nullptr,
      CSubtractOperator<>::Create(
          nullptr,
          CAddOperator<>::Create(nullptr, CMultiplyOperator<>::Create(nullptr, at(kTypeInt, a), at(kTypeInt, b)),
                                 CDivideOperator<>::Create(nullptr, at(kTypeInt, a), at(kTypeInt, b))),
          CShiftLeftOperator<>::Create(nullptr, at(kTypeInt, a), IntC(2))),
      at(kTypeInt, b)));
  // With a = 7 and b = 3 the tree above gives (21 + 2 - 28) & 3, that is -5 & 3 = 3.
  add(CSubtractOperator<>::Create(nullptr, CMultiplyOperator<>::Create(nullptr, at(kTypeDouble, d), at(kTypeInt, a)),
                                  CDivideOperator<>::Create(nullptr, at(kTypeChar, c), at(kTypeDouble, d))));
  // 7 < 1.5 is false, so the right side of the '||' is evaluated as well.
  add(CLogicalOrOperator<>::Create(nullptr, CLessOperator<>::Create(nullptr, at(kTypeInt, a), at(kTypeDouble, d)),
                                   CEqualOperator<>::Create(nullptr, at(kTypeChar, c), at(kTypeInt, b))));
  add(CNotEqualOperator<>::Create(nullptr, at(0x00120001, p), at(0x00120001, p)));
  add(CAssignOperator<>::Create(nullptr, at(kTypeDouble, d), at(kTypeInt, a)));
  add(CAddAssignOperator<>::Create(nullptr, at(kTypeChar, c), at(kTypeDouble, d)));
  add(CModAssignOperator<>::Create(nullptr, at(kTypeInt, b), IntC(5)));
  // Adding 0 runs the pointer step yet leaves p at the start of the array for the subscripts that
  // follow.
  add(CAddAssignOperator<>::Create(nullptr, at(0x00120001, p), IntC(0)));
  add(CAssignOperator<>::Create(nullptr, CSubscriptOperator<>::Create(nullptr, at(0x00120001, p), at(kTypeChar, c)),
                                CSubscriptOperator<>::Create(nullptr, at(0x00120001, p), IntC(1))));
  // The right side is (p + 3) - p, which covers both a pointer sum and a pointer difference.
  add(CCommaOperator<>::Create(nullptr, at(kTypeDouble, d),
                               CSubtractOperator<>::Create(nullptr, CAddOperator<>::Create(nullptr, at(0x00120001, p), IntC(3)),
                                                           at(0x00120001, p))));
  // Everything allocated up to here belongs to building, so the count starts only now.
  g_NewCount = 0;
  g_CountNew = true;
  for (CExpression* tree : trees) tree->Execute();
  // Lowered before the expectation, whose own allocations must not be counted.
  g_CountNew = false;
  EXPECT_EQ(g_NewCount, 0);
}

}  // namespace
