// Benchmarks of the script engine's hot paths: checked script-memory access,
// the live-object registry, and evaluating a tree of unary nodes over cells.

#include <benchmark/benchmark.h>

#include <vector>

#include "script/nodes/AddressOperators.h"
#include "script/nodes/CastOperator.h"
#include "script/nodes/StepOperators.h"
#include "script/nodes/UnaryOperators.h"

namespace {

void BM_ScriptMemoryReadWrite(benchmark::State& state) {
  ScriptAddr block = ScriptAlloc(4096);
  std::uint32_t i = 0;
  for (auto _ : state) {
    ScriptAddr a = block + (i & 1023) * 4;
    WriteScript<std::int32_t>(a, ReadScript<std::int32_t>(a) + 1);
    ++i;
  }
  ScriptFree(block);
}
BENCHMARK(BM_ScriptMemoryReadWrite);

// Selects a registry of its own for one benchmark and empties it afterwards.
class CBenchRegistry {
 public:
  CBenchRegistry() : saved_(g_LiveObjectList) { SetLiveObjectList(&head_); }
  ~CBenchRegistry() {
    DeleteAllLiveObjects();
    SetLiveObjectList(saved_);
  }

 private:
  CScriptObject* head_ = nullptr;
  CScriptObject** saved_;
};

class CLeaf final : public CTypedExpression<Int> {
 public:
  CLeaf() : CTypedExpression<Int>(kTypeInt, nullptr) {}
  std::int32_t Evaluate() override { return 0; }
  CExpression* Resolve() override { return this; }
  void DumpNode(int) override {}
};

void BM_IsLiveScriptObject(benchmark::State& state) {
  CBenchRegistry registry;
  std::vector<CExpression*> objects;
  for (long i = 0; i < state.range(0); ++i) objects.push_back(new CLeaf);
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(IsLiveScriptObject(objects[k]));
    k = (k + 7919) % objects.size();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IsLiveScriptObject)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity(benchmark::o1);

void BM_DeleteAllLiveObjects(benchmark::State& state) {
  CBenchRegistry registry;
  for (auto _ : state) {
    state.PauseTiming();
    // Chains of four, so each sweep also deletes children through parents.
    for (long i = 0; i < state.range(0) / 4; ++i) {
      CExpression* e = new CLeaf;
      for (int d = 0; d < 3; ++d) e = CNegateOperator<>::Create(nullptr, e);
    }
    state.ResumeTiming();
    DeleteAllLiveObjects();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DeleteAllLiveObjects)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity(benchmark::oN);

// A 1,000-node tree: an increment of an int cell under 332 levels of
// negation, cast to double and cast back to int.
void BM_EvaluateUnaryTree(benchmark::State& state) {
  CBenchRegistry registry;
  ScriptAddr cell = ScriptAlloc(4);
  CExpression* pointer = new CConstantExpression<IntP>(0x120001, nullptr, cell);
  CExpression* tree = CPreIncrementOperator<>::Build(nullptr, CIndirectionOperator<>::Build(nullptr, pointer));
  for (int level = 0; level < 332; ++level) {
    tree = CNegateOperator<>::Build(nullptr, tree);
    tree = CCastOperator<>::Build(nullptr, tree, kTypeDouble);
    tree = CCastOperator<>::Build(nullptr, tree, kTypeInt);
  }
  for (auto _ : state) benchmark::DoNotOptimize(tree->EvaluateInt());
  ScriptFree(cell);
}
BENCHMARK(BM_EvaluateUnaryTree);

}  // namespace
