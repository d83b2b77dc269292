#pragma once
// Script programs compiled from source texts against the registered
// built-ins, run through CScript::RunFunction as the game runs them, with a
// compile log in memory and readers of program-wide variables.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "script/runtime/Script.h"
#include "script/runtime/ScriptFolder.h"
#include "script/runtime/SourceFile.h"
#include "support/MemoryLog.h"
#include "tools/lib/ScriptArchiveWriter.h"

class CCompiledProgram {
 public:
  CCompiledProgram() : script_(new CScript()) {}
  ~CCompiledProgram() {
    script_->FreeVariables();
    delete script_;
    DeleteCurrentCallFrame();
    g_CurrentScript = nullptr;
    g_CurrentSourceFile = nullptr;
    g_CurrentFunction = nullptr;
    g_CompileLog = nullptr;
    for (auto& table : g_VariableTables) table = nullptr;
  }
  CCompiledProgram(const CCompiledProgram&) = delete;
  CCompiledProgram& operator=(const CCompiledProgram&) = delete;

  // Files of the root folder "Scripts", in order, compiled and checked, and
  // the variables initialised as the game-state reset does.
  void Compile(const std::vector<std::pair<std::string, std::string>>& files) {
    CScriptFolder* root = BuildScriptTreeFromTexts("Scripts", files);
    script_->CompileTree(root, log_.Stream());
    script_->InitVariables();
  }
  void Compile(const std::string& text) { Compile({{"Main", text}}); }

  bool Run(const char* name) { return script_->RunFunction(name); }

  // The compile messages so far; forgets them.
  std::string TakeLog() { return log_.Take(); }

  ScriptAddr VariableCell(const char* name) {
    CVariable* variable = script_->FindGlobalVariable(name);
    EXPECT_NE(variable, nullptr) << name;
    return variable != nullptr ? g_VariableTables[kScopeProgram][variable->GetSlot()] : 0;
  }
  int Int(const char* name) { return ReadScript<std::int32_t>(VariableCell(name)); }
  double Double(const char* name) { return ReadScript<double>(VariableCell(name)); }
  std::string String(const char* name) { return ReadStringCell(VariableCell(name)).GetText(); }

  CScript* Script() { return script_; }

 private:
  CMemoryLog log_;
  CScript* script_;
};
