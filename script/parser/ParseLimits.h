#pragma once
// Bounds on what one parse may build. Nested constructs and the trees built
// are native recursion in the parsers and later in the checks, evaluations
// and destruction of the trees, so a crafted script could overflow the stack
// while it loads. Past a bound a parse function fails like any other text it
// cannot parse; real scripts stay far below both.

#include "script/runtime/NativeStack.h"
#include "script/runtime/ScriptFunction.h"

// Parenthesised expressions, argument lists, prefix operators, casts,
// conditional branches, right-hand assignments and nested statements.
inline constexpr int kMaxParseNesting = 256;
// The depth of one expression tree, left-deep chains such as 1 + 1 + ...
// included.
inline constexpr int kMaxExpressionDepth = 4096;

// One level of nesting for as long as it lives; Ok() is false past the bound
// or when less native stack is left than the interpreter keeps free.
class CParseNesting {
 public:
  CParseNesting() : ok_(++depth_ <= kMaxParseNesting && NativeStackLeft() >= kNativeStackMargin) {}
  ~CParseNesting() { --depth_; }
  CParseNesting(const CParseNesting&) = delete;
  CParseNesting& operator=(const CParseNesting&) = delete;
  bool Ok() const { return ok_; }

 private:
  static inline int depth_ = 0;
  bool ok_;
};
