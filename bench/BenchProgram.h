#pragma once
// A script program for the benchmarks: the whole built-in table registered,
// one program compiled from a text with its variables initialised, and
// everything freed again afterwards.

#include "builtins/RegisterBuiltins.h"
#include "script/runtime/BuiltinRegistry.h"
#include "script/runtime/Script.h"
#include "script/runtime/ScriptFolder.h"
#include "script/runtime/SourceFile.h"
#include "tools/lib/ScriptArchiveWriter.h"

class CBenchProgram {
 public:
  explicit CBenchProgram(const char* text) : saved_(g_LiveObjectList) {
    RegisterBuiltinFunctions();
    SetLiveObjectList(&registry_);
    script_.CompileTree(BuildScriptTreeFromTexts("Scripts", {{"Main", text}}), nullptr);
    script_.InitVariables();
  }
  ~CBenchProgram() {
    script_.FreeVariables();
    g_CurrentScript = nullptr;
    g_CurrentSourceFile = nullptr;
  }
  bool Run(const char* name) { return script_.RunFunction(name); }

 private:
  // Runs after the program is gone: its objects, then the built-ins.
  struct CCleanup {
    CScriptObject** saved;
    ~CCleanup() {
      DeleteAllLiveObjects();
      FreeBuiltinFunctions();
      SetLiveObjectList(saved);
    }
  };

  CScriptObject** saved_;
  CScriptObject* registry_ = nullptr;
  CCleanup cleanup_{saved_};
  CScript script_;
};
