#pragma once
// A fixture that compiles script programs from source texts: the test
// built-ins registered, a fresh program with a registry of its own, a compile
// log in memory, and readers of program-wide variables after a run.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "script/runtime/BlockStatement.h"
#include "script/runtime/BuiltinRegistry.h"
#include "script/runtime/Script.h"
#include "script/runtime/ScriptFolder.h"
#include "script/runtime/ScriptObject.h"
#include "script/runtime/SourceFile.h"
#include "support/HeadlessRig.h"
#include "support/MemoryLog.h"
#include "tools/lib/ScriptArchiveWriter.h"

// What the test built-in TestPrint(string) printed, one entry per call.
inline std::vector<std::string> g_TestPrinted;

inline void TestPrintBody() { g_TestPrinted.push_back(ReadStringCell(g_CurrentCallFrame->GetCell(0)).GetText()); }

// A piece written n times over: the long and deep sources of the stress tests.
inline std::string Repeat(const std::string& piece, int n) {
  std::string text;
  text.reserve(piece.size() * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) text += piece;
  return text;
}

class SourceProgramTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    saved_ = g_LiveObjectList;
    SetLiveObjectList(&g_BuiltinLiveObjects);
    g_BuiltinFunctions = nullptr;
    BeginBuiltinFunction("TestPrint", kTypeVoid, TestPrintBody);
    AddBuiltinParameter(kTypeString);
    EndBuiltinParameters();
    SetLiveObjectList(&registry_);
    log_ = new CMemoryLog();
    g_TestPrinted.clear();
    script_ = new CScript();
  }
  void TearDown() override {
    script_->FreeVariables();
    delete script_;
    DeleteAllLiveObjects();
    FreeBuiltinFunctions();
    SetLiveObjectList(saved_);
    ResetCompilerContext();
    delete log_;
    HeadlessTest::TearDown();
  }

  static void ResetCompilerContext() {
    g_CurrentScript = nullptr;
    g_CurrentSourceFile = nullptr;
    g_CurrentFunction = nullptr;
    g_CurrentBlock = nullptr;
    g_CompileLog = nullptr;
    for (auto& table : g_VariableTables) table = nullptr;
  }

  // A root folder "Scripts" holding files of the given names and texts, in
  // that order; compiled and checked with the log open.
  void Compile(const std::vector<std::pair<std::string, std::string>>& files) {
    CScriptFolder* root = BuildScriptTreeFromTexts("Scripts", files);
    script_->CompileTree(root, log_->Stream());
  }
  void Compile(const std::string& text) { Compile({{"Main", text}}); }

  std::string TakeLog() { return log_->Take(); }

  // A fresh program of `prelude` (program-wide results, helper functions)
  // and void T() { body }, with `declarations` inside T (locals) or before
  // it (program-wide); T run, the two program-wide ints named. The engine
  // reads locals by ways of its own, so each shape is run both ways.
  std::pair<int, int> RunLocalOrProgramWide(const std::string& prelude, const std::string& declarations,
                                            const std::string& body, bool locals, const char* first,
                                            const char* second) {
    TearDown();
    SetUp();
    Compile(prelude + (locals ? "" : declarations + "\n") + "void T() { " + (locals ? declarations : "") + " " +
            body + " }\n");
    EXPECT_EQ(TakeLog(), "");
    script_->InitVariables();
    EXPECT_TRUE(script_->RunFunction("T"));
    return {IntVariable(first), IntVariable(second)};
  }

  // A program-wide int or string variable after a run.
  int IntVariable(const char* name) {
    CVariable* variable = script_->FindGlobalVariable(name);
    EXPECT_NE(variable, nullptr) << name;
    if (variable == nullptr) return 0;
    return ReadScript<std::int32_t>(g_VariableTables[kScopeProgram][variable->GetSlot()]);
  }
  std::string StringVariable(const char* name) {
    CVariable* variable = script_->FindGlobalVariable(name);
    EXPECT_NE(variable, nullptr) << name;
    if (variable == nullptr) return "";
    return ReadStringCell(g_VariableTables[kScopeProgram][variable->GetSlot()]).GetText();
  }

  std::FILE* Log() const { return log_->Stream(); }

  CScript* script_ = nullptr;

 private:
  CScriptObject* registry_ = nullptr;
  CScriptObject** saved_ = nullptr;
  CMemoryLog* log_ = nullptr;
};
