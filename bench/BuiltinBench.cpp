// Benchmarks of the built-in library as scripts use it: the cost of one
// built-in call from a compiled script loop, and of one 64 x 64 AlphaStamp
// between two picture slots through the built-in.

#include <benchmark/benchmark.h>

#include <cstring>

#include "BenchProgram.h"

namespace {

constexpr int kCallsPerRun = 1000;

void BM_BuiltinCallFromScriptLoop(benchmark::State& state) {
  CBenchProgram program(
      "int r;\n"
      "void Loop() { int i; for (i = 0; i < 1000; i++) r = Rand(100); }\n");
  for (auto _ : state) {
    if (!program.Run("Loop")) state.SkipWithError("the loop did not run");
  }
  state.SetItemsProcessed(state.iterations() * kCallsPerRun);
}
BENCHMARK(BM_BuiltinCallFromScriptLoop);

void BM_AlphaStampBetweenSlots(benchmark::State& state) {
  CBenchProgram program(
      "void Prepare() { InitBitmap(1, 64, 64); InitBitmap(2, 64, 64); FillRect(2, 0, 0, 64, 64, 0x336699); }\n"
      "void Loop() { int i; for (i = 0; i < 1000; i++) AlphaStamp(1, 0, 0, 2, 0, 0, 64, 64, 128); }\n");
  program.Run("Prepare");
  for (auto _ : state) {
    if (!program.Run("Loop")) state.SkipWithError("the loop did not run");
  }
  state.SetItemsProcessed(state.iterations() * kCallsPerRun);
}
BENCHMARK(BM_AlphaStampBetweenSlots);

}  // namespace
