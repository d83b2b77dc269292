#pragma once
// A fixture for the lexer and parser tests: a registry of its own (swept after
// each test), a compile log in memory, and a current source file whose text
// the routines read.

#include <gtest/gtest.h>

#include <string>

#include "support/MemoryLog.h"
#include "script/runtime/Script.h"
#include "script/runtime/ScriptObject.h"
#include "script/runtime/SourceFile.h"
#include "support/HeadlessRig.h"

class LexerFixture : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    SetLiveObjectList(&registry_);
    log_ = new CMemoryLog();
    g_CompileLog = log_->Stream();
    g_CurrentFileName = "Scripts\\Test";
  }
  void TearDown() override {
    g_CurrentSourceFile = nullptr;
    delete file_;
    DeleteAllLiveObjects();
    SetLiveObjectList(defaultRegistry_);
    g_CompileLog = nullptr;
    delete log_;
    HeadlessTest::TearDown();
  }

  // Makes text the current source file's text; positions point into it.
  const char* Source(const std::string& text) {
    g_CurrentSourceFile = nullptr;
    delete file_;
    file_ = new CSourceFile("Test");
    file_->SetText(text.c_str());
    g_CurrentSourceFile = file_;
    return file_->GetText();
  }

  // Everything reported so far, then forgets it.
  std::string TakeLog() {
    std::string text = log_->Take();
    g_CompileLog = log_->Stream();
    return text;
  }
  // One log entry as the reporter writes it.
  static std::string Entry(int line, const std::string& message) {
    return "Scripts\\Test\nLine: " + std::to_string(line) + "\n" + message;
  }

 private:
  CScriptObject* registry_ = nullptr;
  CScriptObject** defaultRegistry_ = g_LiveObjectList;
  CMemoryLog* log_ = nullptr;
  CSourceFile* file_ = nullptr;
};
