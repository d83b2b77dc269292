// Compiling and checking generated programs of 20,000, 40,000 and 80,000
// lines with the whole built-in table registered, as the player does at
// start-up.
//
// The time is the processor time of the whole process, so a busy machine
// stretches it less than the clock;
// bench/compare-lua.sh sets it beside fib(30) in Lua 5.4 in the same run.
// Counters: "ms_per_1000_lines" is the mean, and both sizes should show
// about the same figure while the compile stays linear; "slowest_ms" is the
// slowest compile of the run; "resident_bytes_per_line" is what the compile
// adds to the resident size, per source line.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "GeneratedScripts.h"
#include "builtins/RegisterBuiltins.h"
#include "script/runtime/BuiltinRegistry.h"
#include "script/runtime/Script.h"
#include "script/runtime/ScriptFolder.h"
#include "script/runtime/ScriptObject.h"
#include "tools/lib/ScriptArchiveWriter.h"

namespace {

double ProcessCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

long ResidentBytes() {
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

void BM_CompileGeneratedProgram(benchmark::State& state) {
  const auto files = GenerateScriptFiles(static_cast<int>(state.range(0)));
  const int lines = CountLines(files);
  CScriptObject** saved = g_LiveObjectList;
  RegisterBuiltinFunctions();
  CScriptObject* registry = nullptr;
  SetLiveObjectList(&registry);
  bool clean = true;
  double totalMs = 0, slowestMs = 0, residentBytes = 0;
  for (auto _ : state) {
    CScriptFolder* root = BuildScriptTreeFromTexts("Scripts", files);
    auto* script = new CScript;
    std::FILE* log = std::tmpfile();
    long residentBefore = ResidentBytes();
    double start = ProcessCpuMs();
    script->CompileTree(root, log);
    double ms = ProcessCpuMs() - start;
    residentBytes += static_cast<double>(ResidentBytes() - residentBefore);
    state.SetIterationTime(ms / 1000.0);
    totalMs += ms;
    slowestMs = std::max(slowestMs, ms);
    clean = clean && log != nullptr && std::ftell(log) == 0;
    if (log != nullptr) std::fclose(log);
    delete script;
    g_CurrentScript = nullptr;
    DeleteAllLiveObjects();
    // The next compile starts from memory given back, as a launch does.
    malloc_trim(0);
  }
  if (!clean) state.SkipWithError("the generated program did not compile cleanly");
  FreeBuiltinFunctions();
  SetLiveObjectList(saved);
  const double runs = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1;
  state.counters["lines"] = lines;
  state.counters["ms_per_1000_lines"] = totalMs / runs * 1000.0 / lines;
  state.counters["slowest_ms"] = slowestMs;
  state.counters["resident_bytes_per_line"] = residentBytes / runs / lines;
}
BENCHMARK(BM_CompileGeneratedProgram)->Arg(20000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
