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
  // A text of a variable that could not grow to size bytes: the same kind,
  // with a text that says so.
  static CScriptFault TextOutOfMemory(const CString& function, std::uint32_t size) {
    return {Kind::OutOfMemory, size, function};
  }

  Kind GetKind() const { return kind_; }
  std::uint32_t GetAddress() const { return address_; }
  // The size a text could not grow to; 0 for any other fault.
  std::uint32_t GetTextSize() const { return kind_ == Kind::OutOfMemory ? address_ : 0; }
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
  std::uint32_t address_;  // the text's size for a text that could not grow
  CString function_;
};
