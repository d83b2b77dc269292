#pragma once
// A small harness for the script engine's node tests: a registry of its own
// (swept after each test), a compile log in memory with a current source
// file, builders for constants and for real lvalues over script-memory cells,
// and a probe node that records its evaluations.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <utility>
#include <string>
#include <vector>

#include "script/nodes/AddressOperators.h"
#include "script/nodes/ConstantExpression.h"
#include "script/runtime/BlockStatement.h"
#include "script/runtime/Script.h"
#include "script/runtime/ScriptFunction.h"
#include "script/runtime/SourceFile.h"
#include "support/HeadlessRig.h"
#include "support/MemoryLog.h"

// The fourteen representative type codes of the outcome matrices.
inline constexpr ScriptType kRepresentativeTypes[14] = {
    kTypeVoid, kTypeChar, kTypeInt, kTypeFloat, kTypeDouble, kTypeString, 0x00000001,
    0x00110001, 0x00120001, 0x00210001, 0x00220001, 0x00410001, 0x00120002, 0x00000002};

// Pointer type codes that several tests name.
inline constexpr ScriptType kCharP = 0x00110001;
inline constexpr ScriptType kIntP = 0x00120001;
inline constexpr ScriptType kStringP = 0x00410001;
inline constexpr ScriptType kCharPP = 0x00110002;

// The assignment factories take the source by reference; this gives them the
// shape of the other binary factories.
template <class Op>
CExpression* BuildAssignment(const char* position, CExpression* target, CExpression* source) {
  return Op::Build(position, target, source);
}

// Records the order in which probes run.
inline std::vector<std::string> g_ProbeLog;

// A test-only typed node that returns a given value and logs its runs. It
// may claim to be an lvalue (with a cell), so factories can be driven with
// any type code.
template <ValueKind K>
class CProbe final : public CTypedExpression<K> {
 public:
  CProbe(ScriptType type, Native<K> value, std::string name = "", bool lvalue = false, ScriptAddr cell = 0)
      : CTypedExpression<K>(type, nullptr), value_(std::move(value)), name_(std::move(name)), lvalue_(lvalue),
        cell_(cell) {}
  Native<K> Evaluate() override {
    if (!name_.empty()) g_ProbeLog.push_back(name_);
    return value_;
  }
  bool IsLValue() override { return lvalue_; }
  ScriptAddr GetAddress() override { return cell_; }
  CExpression* Resolve() override { return this; }
  void DumpNode(int) override { std::fputs("CProbe\n", stdout); }

 private:
  Native<K> value_;
  std::string name_;
  bool lvalue_;
  ScriptAddr cell_;
};

// A probe of the right kind for any type code (value zero).
inline CExpression* ProbeOfType(ScriptType type, bool lvalue = false) {
  return WithKind(ScalarKind(type), [&](auto kind) -> CExpression* {
    return new CProbe<decltype(kind)::value>(type, Native<decltype(kind)::value>{}, "", lvalue);
  });
}

class ScriptNodeTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    SetLiveObjectList(&registry_);
    g_CompileLog = log_.Stream();
    // The file sits in a folder, so checks that make it current name it
    // by the same path.
    folder_ = new CScriptFolderNode(nullptr, "Folder");
    file_ = new CSourceFile(folder_, "test.txt");
    folder_->SetFirstFile(file_);
    file_->SetText(kSource);
    g_CurrentSourceFile = file_;
    g_CurrentFileName = "Folder\\test.txt";
    g_ProbeLog.clear();
    g_CurrentBlock = nullptr;  // a parse that failed elsewhere may have left one
  }
  void TearDown() override {
    SetScriptMemoryLocked(false);
    ReclaimFrames();
    for (auto& table : g_VariableTables) table = nullptr;
    g_CurrentBlock = nullptr;  // a block of this test's tree, about to be deleted
    g_CurrentScript = nullptr;
    g_CurrentSourceFile = nullptr;
    g_CurrentFunction = nullptr;
    delete folder_;
    DeleteAllLiveObjects();
    SetLiveObjectList(defaultRegistry_);
    g_CompileLog = nullptr;
    HeadlessTest::TearDown();
  }

  // Frames that a fault left behind, innermost first (before the functions
  // they run are deleted).
  static void ReclaimFrames() { DeleteCurrentCallFrame(); }

  // Everything reported so far, then forgets it.
  std::string TakeLog() {
    std::string text = log_.Take();
    g_CompileLog = log_.Stream();
    return text;
  }
  // The header a report at a position of line n carries.
  static std::string Header(int line) { return "Folder\\test.txt\nLine: " + std::to_string(line) + "\n"; }
  // A position on line n of the source text.
  const char* Line(int n) const {
    const char* p = file_->GetText();
    for (int i = 1; i < n; ++i) p = std::strchr(p, '\n') + 1;
    return p;
  }

  template <ValueKind K>
  static CExpression* Const(ScriptType type, Native<K> value) {
    return new CConstantExpression<K>(type, nullptr, std::move(value));
  }
  static CExpression* IntC(int v) { return Const<Int>(kTypeInt, v); }

  // A new zero-filled cell of the type; string cells are freed at the end.
  ScriptAddr NewCell(ScriptType type) {
    ScriptAddr cell = ScriptAlloc(8);
    return cell;
  }
  // *(T*)cell: a real lvalue path, never folded.
  static CExpression* At(ScriptType type, ScriptAddr cell) {
    ScriptType pointer = PointerTo(type);
    CExpression* address = WithKind(ElementKind(type), [&](auto kind) -> CExpression* {
      constexpr ValueKind K = decltype(kind)::value;
      if constexpr (IsPointerKind(K)) return new CConstantExpression<K>(pointer, nullptr, cell);
      else return nullptr;
    });
    return CIndirectionOperator<>::Build(nullptr, address);
  }
  // A cell holding the value, and the lvalue over it.
  template <ValueKind K>
  CExpression* InCell(ScriptType type, Native<K> value) {
    ScriptAddr cell = NewCell(type);
    StoreCell<K>(cell, value);
    return At(type, cell);
  }

  static constexpr const char* kSource = "first line\nsecond line\nthird line\n";

 private:
  CScriptObject* registry_ = nullptr;
  CScriptObject** defaultRegistry_ = g_LiveObjectList;
  CMemoryLog log_;
  CScriptFolderNode* folder_ = nullptr;
  CSourceFile* file_ = nullptr;
};
