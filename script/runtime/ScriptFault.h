#pragma once
// The one exception that stops a script run: a bad script address, a call
// chain deeper than the interpreter allows, or a frame whose cells the script
// memory cannot hold. Nodes and frames only throw it; the program-run routine
// (RunScriptFunction) catches it, shows its text and ends the run. It is no
// game-flow exception and never reaches the game-flow loop.

#include <cstdint>

#include "foundation/core/CString.h"

class CScriptFault {
 public:
  enum class Kind { BadAddress, CallDepth, OutOfMemory };

  static CScriptFault BadAddress(std::uint32_t address) { return {Kind::BadAddress, address, CString()}; }
  // The called function's name goes into the text.
  static CScriptFault CallDepth(const CString& function) { return {Kind::CallDepth, 0, function}; }
  static CScriptFault OutOfMemory(const CString& function) { return {Kind::OutOfMemory, 0, function}; }

  Kind GetKind() const { return kind_; }
  std::uint32_t GetAddress() const { return address_; }
  const CString& GetFunctionName() const { return function_; }
  // The text to show (Shift-JIS), formatted into the shared buffer.
  const char* GetMessage() const;
  // Shows the text with ErrorBox; a function name reaches it as an argument,
  // never as part of the format.
  void Show() const;

 private:
  CScriptFault(Kind kind, std::uint32_t address, const CString& function)
      : kind_(kind), address_(address), function_(function) {}
  Kind kind_;
  std::uint32_t address_;
  CString function_;
};
