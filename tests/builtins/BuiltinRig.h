#pragma once
// Calling built-ins the way the interpreter does: the table registered as
// start-up registers it, a call frame whose
// parameter cells hold the arguments, the frame made current while the body
// runs, and the result read back from the frame's return cell in script
// memory. Pointer arguments are script addresses of cells the test owns.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "builtins/BuiltinTable.h"
#include "builtins/RegisterBuiltins.h"
#include "script/runtime/BuiltinRegistry.h"
#include "foundation/core/Format.h"
#include "script/runtime/ScriptFunction.h"
#include "script/runtime/ScriptMemory.h"
#include "script/runtime/ScriptObject.h"
#include "script/runtime/Symbol.h"

// One argument of a call.
struct CArg {
  enum Kind { Int, Float, Double, Text, Address };
  explicit CArg(Kind k) : kind(k) {}
  Kind kind;
  std::int32_t i = 0;
  float f = 0;
  double d = 0;
  std::string s;
  ScriptAddr a = 0;
};
inline CArg I(std::int32_t v) { CArg a(CArg::Int); a.i = v; return a; }
inline CArg F(float v) { CArg a(CArg::Float); a.f = v; return a; }
inline CArg D(double v) { CArg a(CArg::Double); a.d = v; return a; }
inline CArg S(std::string v) { CArg a(CArg::Text); a.s = std::move(v); return a; }
inline CArg P(ScriptAddr v) { CArg a(CArg::Address); a.a = v; return a; }

class CBuiltinCaller {
 public:
  // Registers the whole table as start-up does, then selects a program
  // registry of the test's own.
  CBuiltinCaller() {
    RegisterBuiltinFunctions();
    SetLiveObjectList(&registry_);
    for (CScriptFunction* f = g_BuiltinFunctions; f != nullptr; f = f->GetNextFunction())
      functions_[f->GetName().GetText()] = f;
  }
  ~CBuiltinCaller() {
    for (ScriptAddr cell : cells_) {
      FreeStringCell(cell);
      ScriptFree(cell);
    }
    DeleteAllLiveObjects();
    FreeBuiltinFunctions();
    SetLiveObjectList(saved_);
  }

  CScriptFunction* Function(const std::string& name) { return functions_.at(name); }
  // The cells the caller holds (results and NewCell), which live block
  // counts leave out.
  std::uint32_t OwnCells() const { return static_cast<std::uint32_t>(cells_.size()); }

  // Runs the built-in with the arguments and returns its result cell. The
  // current frame is put back however the body leaves.
  ScriptAddr Call(const std::string& name, const std::vector<CArg>& args = {}) {
    CScriptFunction* f = Function(name);
    EXPECT_EQ(static_cast<int>(args.size()), f->GetParameterCount()) << name;
    ScriptAddr result = NewCell();
    CCallFrame frame(f, result);
    CVariable* parameter = f->GetVariables();
    for (std::size_t i = 0; i < args.size() && parameter != nullptr; ++i, parameter = parameter->GetNextVariable())
      Store(frame.GetCell(static_cast<int>(i)), parameter->GetType(), args[i], name);
    CFrameRestore restore;
    frame.Call();
    return result;
  }
  std::int32_t CallInt(const std::string& name, const std::vector<CArg>& args = {}) {
    return ReadScript<std::int32_t>(Call(name, args));
  }
  double CallDouble(const std::string& name, const std::vector<CArg>& args = {}) {
    return ReadScript<double>(Call(name, args));
  }
  float CallFloat(const std::string& name, const std::vector<CArg>& args = {}) {
    return ReadScript<float>(Call(name, args));
  }
  std::string CallString(const std::string& name, const std::vector<CArg>& args = {}) {
    return ReadStringCell(Call(name, args)).GetText();
  }

  // An 8-byte zero-filled cell of script memory, freed (string text too)
  // when the caller goes.
  ScriptAddr NewCell() {
    ScriptAddr cell = ScriptAlloc(8);
    cells_.push_back(cell);
    return cell;
  }

 private:
  // Puts g_CurrentCallFrame and the frame table back, also when a body
  // throws (the interpreter itself leaves them for the game-flow loop).
  class CFrameRestore {
   public:
    ~CFrameRestore() {
      g_CurrentCallFrame = frame_;
      g_VariableTables[kScopeFrame] = table_;
    }

   private:
    CCallFrame* frame_ = g_CurrentCallFrame;
    ScriptAddr* table_ = g_VariableTables[kScopeFrame];
  };

  static void Store(ScriptAddr cell, ScriptType type, const CArg& arg, const std::string& name) {
    if (PointerDepth(type) != 0) {
      EXPECT_EQ(arg.kind, CArg::Address) << name;
      WriteScript<ScriptAddr>(cell, arg.a);
    } else if (type == kTypeInt) {
      EXPECT_EQ(arg.kind, CArg::Int) << name;
      WriteScript<std::int32_t>(cell, arg.i);
    } else if (type == kTypeFloat) {
      EXPECT_EQ(arg.kind, CArg::Float) << name;
      WriteScript<float>(cell, arg.f);
    } else if (type == kTypeDouble) {
      EXPECT_EQ(arg.kind, CArg::Double) << name;
      WriteScript<double>(cell, arg.d);
    } else {
      EXPECT_EQ(arg.kind, CArg::Text) << name;
      AssignStringCell(cell, CString(arg.s.c_str()));
    }
  }

  CScriptObject* registry_ = nullptr;
  CScriptObject** saved_ = g_LiveObjectList;
  std::map<std::string, CScriptFunction*> functions_;
  std::vector<ScriptAddr> cells_;
};
