// Benchmarks of typed binary trees over script-memory cells: integer and
// double arithmetic, a relational and logical condition, and building a
// string from a string and numbers.

#include <benchmark/benchmark.h>

#include "script/nodes/AddressOperators.h"
#include "script/nodes/ArithmeticOperators.h"
#include "script/nodes/ComparisonOperators.h"
#include "script/nodes/LogicalOperators.h"

namespace {

// A registry of its own, emptied when the benchmark ends, and six cells of
// one type.
class CBinaryBenchRig {
 public:
  // Keeps the current registry pointer before the body redirects it to head_, so the destructor
  // can put it back.
  explicit CBinaryBenchRig(ScriptType type) : saved_(g_LiveObjectList), type_(type) {
    SetLiveObjectList(&head_);
    // Six cells of 8 bytes, wide enough for a double. An int fills only the first 4 bytes of its
    // cell.
    block_ = ScriptAlloc(6 * 8);
  }
  ~CBinaryBenchRig() {
    // The trees are deleted here, not by the benchmarks. This must come before the old registry is
    // restored, or the wrong list would be emptied.
    DeleteAllLiveObjects();
    SetLiveObjectList(saved_);
    ScriptFree(block_);
  }
  // n runs from 0 to 5 and is not checked: cell 5 starts at byte 40 and ends with the block at 48.
  ScriptAddr Cell(int n) const { return block_ + 8 * n; }
  // *(T*)cell n, a real lvalue read at every evaluation.
  CExpression* At(int n, ScriptType type = 0) const {
    if (type == 0) type = type_;
    // Turns the run-time kind into a template argument. The explicit return type lets both
    // branches agree, and non-pointer kinds give null.
    CExpression* address = WithKind(ElementKind(type), [&](auto kind) -> CExpression* {
      constexpr ValueKind K = decltype(kind)::value;
      if constexpr (IsPointerKind(K)) return new CConstantExpression<K>(PointerTo(type), nullptr, Cell(n));
      else return nullptr;
    });
    return CIndirectionOperator<>::Build(nullptr, address);
  }

 private:
  CScriptObject* head_ = nullptr;
  CScriptObject** saved_;
  ScriptType type_;
  ScriptAddr block_;
};

// (a * b + c / d - (e << 2)) & f
void BM_IntExpression(benchmark::State& state) {
  CBinaryBenchRig rig(kTypeInt);
  // The cells hold 3, 10, 17, 24, 31 and 38. So 3 * 10 + 17 / 24 is 30, minus 31 << 2 = 124 is
  // -94, and -94 & 38 is 34.
  for (int n = 0; n < 6; ++n) WriteScript<std::int32_t>(rig.Cell(n), 3 + n * 7);
  CExpression* tree =
      CBitAndOperator<>::Create(
          nullptr,
          CSubtractOperator<>::Create(
              nullptr,
              CAddOperator<>::Create(nullptr, CMultiplyOperator<>::Create(nullptr, rig.At(0), rig.At(1)),
                                     CDivideOperator<>::Create(nullptr, rig.At(2), rig.At(3))),
              CShiftLeftOperator<>::Create(nullptr, rig.At(4),
                                           new CConstantExpression<Int>(kTypeInt, nullptr, 2))),
          rig.At(5))
          ->Resolve();
  for (auto _ : state) benchmark::DoNotOptimize(tree->EvaluateInt());
}
BENCHMARK(BM_IntExpression);

// a * b + c / d - e
void BM_DoubleExpression(benchmark::State& state) {
  CBinaryBenchRig rig(kTypeDouble);
  // The cells run from 1.5 to 6.5, and the last is not read: 1.5 * 2.5 + 3.5 / 4.5 - 5.5 is about
  // -0.97.
  for (int n = 0; n < 6; ++n) WriteScript<double>(rig.Cell(n), 1.5 + n);
  CExpression* tree =
      CSubtractOperator<>::Create(
          nullptr,
          CAddOperator<>::Create(nullptr, CMultiplyOperator<>::Create(nullptr, rig.At(0), rig.At(1)),
                                 CDivideOperator<>::Create(nullptr, rig.At(2), rig.At(3))),
          rig.At(4))
          ->Resolve();
  // An unchecked cast, right only because the root of this tree is of type double.
  auto* typed = static_cast<CDoubleExpression*>(tree);
  for (auto _ : state) benchmark::DoNotOptimize(typed->Evaluate());
}
BENCHMARK(BM_DoubleExpression);

// a < b && c >= d || e != f
void BM_Condition(benchmark::State& state) {
  CBinaryBenchRig rig(kTypeInt);
  // The cells hold 0, 1, 2, 0, 1, 2. Both 0 < 1 and 2 >= 0 are true, so the left side alone
  // settles the condition.
  for (int n = 0; n < 6; ++n) WriteScript<std::int32_t>(rig.Cell(n), n % 3);
  CExpression* tree =
      CLogicalOrOperator<>::Create(
          nullptr,
          CLogicalAndOperator<>::Create(nullptr, CLessOperator<>::Create(nullptr, rig.At(0), rig.At(1)),
                                        CGreaterEqualOperator<>::Create(nullptr, rig.At(2), rig.At(3))),
          CNotEqualOperator<>::Create(nullptr, rig.At(4), rig.At(5)))
          ->Resolve();
  for (auto _ : state) benchmark::DoNotOptimize(tree->EvaluateBool());
}
BENCHMARK(BM_Condition);

// s + 1 + 2.5
void BM_StringBuilding(benchmark::State& state) {
  CBinaryBenchRig rig(kTypeString);
  AssignStringCell(rig.Cell(0), "score: ");
  // The inner addition joins the string and 1, and the outer one adds 2.5 to that. Grouped the
  // other way, 1 + 2.5 would be plain number arithmetic.
  CExpression* tree =
      CAddOperator<>::Create(nullptr,
                             CAddOperator<>::Create(nullptr, rig.At(0),
                                                    new CConstantExpression<Int>(kTypeInt, nullptr, 1)),
                             new CConstantExpression<Double>(kTypeDouble, nullptr, 2.5))
          ->Resolve();
  for (auto _ : state) tree->Execute();
  // Has to come before the rig goes out of scope, since its destructor frees the block that holds
  // this cell.
  FreeStringCell(rig.Cell(0));
}
BENCHMARK(BM_StringBuilding);

}  // namespace
