#pragma once
// The one exception that stops a script run: a bad script address or a call
// chain deeper than the interpreter allows. Nodes only throw it; the program's
// run entry points catch it, show its text and end the run.

#include <cstdint>

class CScriptFault {
 public:
  enum class Kind { BadAddress, CallDepth };

  static CScriptFault BadAddress(std::uint32_t address) { return {Kind::BadAddress, address}; }
  static CScriptFault CallDepth() { return {Kind::CallDepth, 0}; }

  Kind GetKind() const { return kind_; }
  std::uint32_t GetAddress() const { return address_; }
  // The text to show (Shift-JIS), formatted into the shared buffer.
  const char* GetMessage() const;

 private:
  CScriptFault(Kind kind, std::uint32_t address) : kind_(kind), address_(address) {}
  Kind kind_;
  std::uint32_t address_;
};
