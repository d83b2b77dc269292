// Runs one benchmark program of bench/programs: compiles it, runs its Main
// once on the game's large stack and prints the processor time of the run
// in milliseconds (the compile is not counted). The program's first line
// says what its variable `result` must hold ("// result: N"; for a string
// result N is its length); a wrong result, a failed compile or a stopped run
// gives status 1. compare-lua.sh runs it beside the same program in Lua, and
// under callgrind, whose count starts and ends with RunScriptFunction.
//
// Usage: lumox_script_run <program file>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "script/runtime/NativeStack.h"
#include "script/runtime/Script.h"
#include "script/runtime/ScriptFolder.h"
#include "script/runtime/ScriptObject.h"
#include "script/runtime/SourceFile.h"

namespace {

double ProcessorMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The number after "// result:" on the first line; false when there is none.
bool ExpectedResult(const std::string& source, long* expected) {
  const std::string marker = "// result:";
  if (source.compare(0, marker.size(), marker) != 0) return false;
  char* end = nullptr;
  *expected = std::strtol(source.c_str() + marker.size(), &end, 10);
  return end != source.c_str() + marker.size();
}

// The int result, or the length of a string result.
long Result(CScript& script) {
  CVariable* result = script.FindGlobalVariable("result");
  if (result == nullptr) return -1;
  ScriptAddr cell = g_VariableTables[kScopeProgram][result->GetSlot()];
  if (result->GetType() == kTypeString) return ReadStringCell(cell).GetLength();
  return ReadScript<std::int32_t>(cell);
}

int RunProgram(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  long expected = 0;
  if (!in || !ExpectedResult(source, &expected)) {
    std::fprintf(stderr, "%s: cannot read the program or its expected result\n", path);
    return 1;
  }
  CScriptObject* registry = nullptr;
  SetLiveObjectList(&registry);
  CScript script;
  auto* root = new CScriptFolder(nullptr, "Scripts");
  auto* file = static_cast<CSourceFile*>(root->NewFile("Main"));
  file->SetText(source.data(), static_cast<std::int32_t>(source.size()));
  root->AddFile(file);
  script.CompileTree(root, nullptr);
  script.InitVariables();
  double start = ProcessorMs();
  bool ran = script.RunFunction("Main");
  double elapsed = ProcessorMs() - start;
  long result = ran ? Result(script) : -1;
  if (!ran || result != expected) {
    std::fprintf(stderr, "%s: result %ld, expected %ld\n", path, result, expected);
    return 1;
  }
  std::printf("%.3f\n", elapsed);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <program file>\n", argv[0]);
    return 2;
  }
  int status = 1;
  RunOnLargeStack(kGameStackSize, [&] { status = RunProgram(argv[1]); });
  // The program's objects stay to the end of the process: nothing else runs.
  std::fflush(stdout);
  std::_Exit(status);
}
