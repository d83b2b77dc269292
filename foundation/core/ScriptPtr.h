#pragma once
// A pointer as scripts see it: a 32-bit address in the scripts' own address
// space (0 is null). Kept a distinct type so that a plain number is never
// taken for a pointer when it is turned into text.

#include <cstdint>

struct ScriptPtr {
  std::uint32_t address = 0;
};
