// Compiling and checking generated programs of 20,000 and 80,000 lines with
// the whole built-in table registered, as the player does at start-up. The
// counter "ms_per_1000_lines" shows whether the compile cost grows linearly:
// both sizes should show about the same figure.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>

#include <cstdio>

#include "GeneratedScripts.h"
#include "builtins/RegisterBuiltins.h"
#include "script/runtime/BuiltinRegistry.h"
#include "script/runtime/Script.h"
#include "script/runtime/ScriptFolder.h"
#include "script/runtime/ScriptObject.h"
#include "tools/lib/ScriptArchiveWriter.h"

namespace {

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

void BM_CompileGeneratedProgram(benchmark::State& state) {
  const auto files = GenerateScriptFiles(static_cast<int>(state.range(0)));
  const int lines = CountLines(files);
  CScriptObject** saved = g_LiveObjectList;
  RegisterBuiltinFunctions();
  CScriptObject* registry = nullptr;
  SetLiveObjectList(&registry);
  bool clean = true;
  double compileMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CScriptFolder* root = BuildScriptTreeFromTexts("Scripts", files);
    auto* script = new CScript;
    std::FILE* log = std::tmpfile();
    state.ResumeTiming();
    double start = NowMs();
    script->CompileTree(root, log);
    compileMs += NowMs() - start;
    state.PauseTiming();
    clean = clean && log != nullptr && std::ftell(log) == 0;
    if (log != nullptr) std::fclose(log);
    delete script;
    g_CurrentScript = nullptr;
    DeleteAllLiveObjects();
    // The allocator merges the freed program's blocks lazily, at the next
    // large request; that belongs to the teardown, not to the next compile.
    malloc_trim(0);
    state.ResumeTiming();
  }
  if (!clean) state.SkipWithError("the generated program did not compile cleanly");
  FreeBuiltinFunctions();
  SetLiveObjectList(saved);
  state.counters["lines"] = lines;
  double perRun = state.iterations() > 0 ? compileMs / static_cast<double>(state.iterations()) : 0;
  state.counters["ms_per_1000_lines"] = perRun * 1000.0 / lines;
}
// The compile runs on a thread of its own, so only the real time counts.
BENCHMARK(BM_CompileGeneratedProgram)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
