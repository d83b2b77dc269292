// The interpreter on three standard programs, compiled from source text:
// recursive calls, a tight loop of integer arithmetic, and string building.
// Each benchmark checks its program's result; run with
// --benchmark_repetitions=N for a median of N runs. The same programs in Lua
// are in lua/ beside this file (compare-lua.sh runs both), and in Python in
// script_interpreter_programs.py.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "script/runtime/Script.h"
#include "script/runtime/ScriptFolder.h"
#include "script/runtime/ScriptObject.h"
#include "script/runtime/SourceFile.h"
#include "tools/lib/ScriptArchiveWriter.h"

namespace {

constexpr const char* kFibSource =
    "int result;\n"
    "int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }\n"
    "void Main() { result = fib(30); }\n";
constexpr const char* kLoopSource =
    "int result;\n"
    "void Main() { int i, s; s = 0; for (i = 0; i < 10000000; i++) s += i & 7; result = s; }\n";
constexpr const char* kTextSource =
    "string result;\n"
    "void Main() { int i; string t; t = \"\"; for (i = 0; i < 20000; i++) t += i; result = t; }\n";
// 17,000 appends of 8 bytes: a text of 136,000 bytes.
constexpr const char* kAppendSource =
    "string result;\n"
    "void Main() { int i; string t; t = \"\"; for (i = 0; i < 17000; i++) t += \"abcdefgh\"; result = t; }\n";

// A compiled program over a registry of its own, freed with it.
class CBenchProgram {
 public:
  explicit CBenchProgram(const char* source) : saved_(g_LiveObjectList) {
    SetLiveObjectList(&head_);
    script_.CompileTree(BuildScriptTreeFromTexts("Scripts", {{"Main", source}}), nullptr);
    script_.InitVariables();
  }
  ~CBenchProgram() {
    script_.FreeVariables();
    g_CurrentScript = nullptr;
    g_CurrentSourceFile = nullptr;
    DeleteAllLiveObjects();
    SetLiveObjectList(saved_);
  }
  CBenchProgram(const CBenchProgram&) = delete;
  CBenchProgram& operator=(const CBenchProgram&) = delete;

  bool Run() { return script_.RunFunction("Main"); }
  // The int result, or the length of a string result.
  int Result() {
    CVariable* result = script_.FindGlobalVariable("result");
    ScriptAddr cell = g_VariableTables[kScopeProgram][result->GetSlot()];
    if (result->GetType() == kTypeString) return ReadStringCell(cell).GetLength();
    return ReadScript<std::int32_t>(cell);
  }

 private:
  CScriptObject* head_ = nullptr;
  CScriptObject** saved_;
  CScript script_;
};

void BM_CompileThreePrograms(benchmark::State& state) {
  for (auto _ : state) {
    for (const char* source : {kFibSource, kLoopSource, kTextSource}) CBenchProgram program(source);
  }
}
BENCHMARK(BM_CompileThreePrograms)->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);

// One untimed run first, so that every timed repetition finds the script
// memory as the program leaves it (pages committed and touched once).
void RunProgram(benchmark::State& state, const char* source, int expected) {
  CBenchProgram program(source);
  if (!program.Run() || program.Result() != expected) {
    state.SkipWithError("wrong result");
    return;
  }
  for (auto _ : state) {
    if (!program.Run() || program.Result() != expected) {
      state.SkipWithError("wrong result");
      break;
    }
  }
  ScriptMemoryStats memory = GetScriptMemoryStats();
  state.counters["script_memory_MiB"] = static_cast<double>(memory.bytesInUse) / (1 << 20);
  state.counters["script_top_MiB"] = static_cast<double>(memory.top) / (1 << 20);
}

void BM_Fib30(benchmark::State& state) { RunProgram(state, kFibSource, 832040); }
void BM_MaskedSum(benchmark::State& state) { RunProgram(state, kLoopSource, 35000000); }
void BM_BuildText(benchmark::State& state) { RunProgram(state, kTextSource, 88890); }
void BM_AppendEightBytes(benchmark::State& state) { RunProgram(state, kAppendSource, 136000); }
BENCHMARK(BM_Fib30)->Unit(benchmark::kMillisecond)->Iterations(1)->ReportAggregatesOnly(true);
BENCHMARK(BM_MaskedSum)->Unit(benchmark::kMillisecond)->Iterations(1)->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildText)->Unit(benchmark::kMillisecond)->Iterations(1)->ReportAggregatesOnly(true);
BENCHMARK(BM_AppendEightBytes)->Unit(benchmark::kMillisecond)->Iterations(1)->ReportAggregatesOnly(true);

}  // namespace
