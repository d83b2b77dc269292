#include "script/ScriptType.h"

#include <cstring>

char* GetTypeName(ScriptType type) {
  const char* base = "void";
  switch (BaseType(type)) {
    case kTypeChar: base = "char"; break;
    case kTypeInt: base = "int"; break;
    case kTypeFloat: base = "float"; break;
    case kTypeDouble: base = "double"; break;
    case kTypeString: base = "string"; break;
    default: break;
  }
  std::uint32_t depth = PointerDepth(type);
  // The longest base name, the blank, the stars and the NUL fit in depth + 8.
  char* text = new char[depth + 8];
  std::strcpy(text, base);
  if (depth != 0) {
    char* p = text + std::strlen(text);
    *p++ = ' ';
    std::memset(p, '*', depth);
    p[depth] = '\0';
  }
  return text;
}
