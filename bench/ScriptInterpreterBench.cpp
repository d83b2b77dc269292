// The interpreter on the benchmark programs of programs/ (each also in Lua
// in lua/; compare-lua.sh runs both sides), compiled from source text, plus
// the compile of three of them. Each benchmark checks its program's result
// against the one its first line names; run with --benchmark_repetitions=N
// for a median of N runs. The first three are also in Python in
// script_interpreter_programs.py.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "script/runtime/NativeStack.h"
#include "script/runtime/Script.h"
#include "script/runtime/ScriptFolder.h"
#include "script/runtime/ScriptObject.h"
#include "script/runtime/SourceFile.h"
#include "tools/lib/ScriptArchiveWriter.h"

namespace {

// 17,000 appends of 8 bytes: a text of 136,000 bytes.
constexpr const char* kAppendSource =
    "string result;\n"
    "void Main() { int i; string t; t = \"\"; for (i = 0; i < 17000; i++) t += \"abcdefgh\"; result = t; }\n";

std::filesystem::path ProgramFolder() { return std::filesystem::path(LUMOX_BENCH_PROGRAMS); }

std::string ReadProgram(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The number after "// result:" on the program's first line.
int ExpectedResult(const std::string& source) {
  const std::string marker = "// result:";
  return source.compare(0, marker.size(), marker) == 0 ? std::atoi(source.c_str() + marker.size()) : -1;
}

// A compiled program over a registry of its own, freed with it.
class CBenchProgram {
 public:
  explicit CBenchProgram(const std::string& source) : saved_(g_LiveObjectList) {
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

  // On a stack as large as the game's, as deep recursions need it.
  bool Run() {
    bool ran = false;
    RunOnLargeStack(kGameStackSize, [&] { ran = script_.RunFunction("Main"); });
    return ran;
  }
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
  std::string sources[] = {ReadProgram(ProgramFolder() / "fib.script"),
                           ReadProgram(ProgramFolder() / "masked_sum.script"),
                           ReadProgram(ProgramFolder() / "build_text.script")};
  for (auto _ : state) {
    for (const std::string& source : sources) CBenchProgram program(source);
  }
}
BENCHMARK(BM_CompileThreePrograms)->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);

// One untimed run first, so that every timed repetition finds the script
// memory as the program leaves it (pages committed and touched once).
void RunProgram(benchmark::State& state, const std::string& source, int expected) {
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

void BM_AppendEightBytes(benchmark::State& state) { RunProgram(state, kAppendSource, 136000); }
BENCHMARK(BM_AppendEightBytes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->ReportAggregatesOnly(true);

// BM_Program/<name> for every program of the folder.
[[maybe_unused]] const bool kProgramsRegistered = [] {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder(), error)) {
    if (entry.path().extension() != ".script") continue;
    std::string source = ReadProgram(entry.path());
    int expected = ExpectedResult(source);
    std::string name = "BM_Program/" + entry.path().stem().string();
    benchmark::RegisterBenchmark(name.c_str(), [source, expected](benchmark::State& state) {
      RunProgram(state, source, expected);
    })->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime()->ReportAggregatesOnly(true);
  }
  return true;
}();

}  // namespace
