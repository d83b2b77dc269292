#pragma once
// A fixture for the lexer and parser tests: a registry of its own (swept after
// each test), a compile log in memory, and a current source file whose text
// the routines read.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "script/runtime/Script.h"
#include "script/runtime/ScriptObject.h"
#include "script/runtime/SourceFile.h"
#include "support/HeadlessRig.h"

class LexerFixture : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    SetLiveObjectList(&registry_);
    log_ = open_memstream(&logText_, &logSize_);
    g_CompileLog = log_;
    g_CurrentFileName = "Scripts\\Test";
  }
  void TearDown() override {
    g_CurrentSourceFile = nullptr;
    delete file_;
    DeleteAllLiveObjects();
    SetLiveObjectList(defaultRegistry_);
    g_CompileLog = nullptr;
    std::fclose(log_);
    std::free(logText_);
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
    std::fflush(log_);
    std::string text(logText_, logSize_);
    std::fclose(log_);
    std::free(logText_);
    logText_ = nullptr;
    log_ = open_memstream(&logText_, &logSize_);
    g_CompileLog = log_;
    return text;
  }
  // One log entry as the reporter writes it.
  static std::string Entry(int line, const std::string& message) {
    return "Scripts\\Test\nLine: " + std::to_string(line) + "\n" + message;
  }

 private:
  CScriptObject* registry_ = nullptr;
  CScriptObject** defaultRegistry_ = g_LiveObjectList;
  std::FILE* log_ = nullptr;
  char* logText_ = nullptr;
  std::size_t logSize_ = 0;
  CSourceFile* file_ = nullptr;
};
