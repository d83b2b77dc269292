// The interpreter on three standard programs, compiled from source text:
// recursive calls, a tight loop of integer arithmetic, and string building.
// Each benchmark checks its program's result and reports the median of
// several runs; the same programs in Python are in
// script_interpreter_programs.py beside this file.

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
BENCHMARK(BM_CompileThreePrograms)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void RunProgram(benchmark::State& state, const char* source, int expected) {
  CBenchProgram program(source);
  for (auto _ : state) {
    if (!program.Run() || program.Result() != expected) {
      state.SkipWithError("wrong result");
      break;
    }
  }
}

void BM_Fib30(benchmark::State& state) { RunProgram(state, kFibSource, 832040); }
void BM_MaskedSum(benchmark::State& state) { RunProgram(state, kLoopSource, 35000000); }
void BM_BuildText(benchmark::State& state) { RunProgram(state, kTextSource, 88890); }
BENCHMARK(BM_Fib30)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_MaskedSum)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildText)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
