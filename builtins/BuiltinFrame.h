#pragma once
// How a built-in body talks to its caller. A body takes no arguments of its
// own: the call node has put one cell per parameter into the current call
// frame, and the caller reads the result from the frame's return cell. Every
// access goes through the checked script memory, so a bad pointer argument
// stops the script run instead of touching host memory.

#include <cstdint>

#include "foundation/core/CString.h"
#include "script/runtime/ScriptFunction.h"
#include "script/runtime/ScriptMemory.h"

namespace builtins {

// The cell of parameter i of the running built-in.
inline ScriptAddr ArgCell(int i) { return g_CurrentCallFrame->GetCell(i); }

// Parameter i read as the scalar type of its cell (int, float, double, or a
// 32-bit script address for every pointer type).
template <typename T>
T Arg(int i) {
  return ReadScript<T>(ArgCell(i));
}
inline int ArgInt(int i) { return Arg<std::int32_t>(i); }
inline float ArgFloat(int i) { return Arg<float>(i); }
inline double ArgDouble(int i) { return Arg<double>(i); }
inline ScriptAddr ArgAddr(int i) { return Arg<ScriptAddr>(i); }
inline CString ArgString(int i) { return ReadStringCell(ArgCell(i)); }

// The result, written as the row's result type.
template <typename T>
void Return(T value) {
  WriteScript<T>(g_CurrentCallFrame->GetReturnCell(), value);
}
inline void ReturnInt(std::int32_t value) { Return<std::int32_t>(value); }
inline void ReturnFloat(float value) { Return<float>(value); }
inline void ReturnDouble(double value) { Return<double>(value); }
inline void ReturnAddr(ScriptAddr value) { Return<ScriptAddr>(value); }
inline void ReturnString(const CString& text) { AssignStringCell(g_CurrentCallFrame->GetReturnCell(), text); }

// Writes through an out-parameter; a null pointer is skipped, any other
// address is checked by the script memory.
template <typename T>
void WriteOut(ScriptAddr address, T value) {
  if (address != 0) WriteScript<T>(address, value);
}

}  // namespace builtins
