#pragma once
// Bounds on what one parse may build. Nested constructs are native recursion
// in the parsers (and, for trees, in the checks, evaluations and destruction
// of what they build), so a crafted script could overflow the stack while it
// loads or runs. Past a bound the parse of the declaration is abandoned with
// one message that says a nesting limit was reached, at the place where it
// was reached; no other message follows for that declaration.
//
// Chains that the grammar lets the parsers build in a loop do not count:
// else-if arms and left-associative operator chains (1 + 2 + 3 + ...),
// which the tree also resolves, evaluates and destroys in a loop.

#include "script/runtime/NativeStack.h"
#include "script/runtime/ScriptFunction.h"

// Parenthesised expressions, argument lists, prefix operators, casts,
// conditional branches and right-hand assignments. The compile runs on a
// stack of its own that is large enough for this many.
inline constexpr int kMaxParseNesting = 20000;
// Statements nested in statements. Statements run in a loop, but their
// destruction recurses on the game's own stack.
inline constexpr int kMaxStatementNesting = 4096;
// The depth of one expression tree, counted as its evaluation recurses:
// each operand one level deeper than its node, except the left operand of
// a binary operator other than the comma (whose chains may change kind at
// every term, which ends a chain). Trees run on the game's own stack.
inline constexpr int kMaxExpressionDepth = 12000;

// Thrown where a bound is reached; the declaration parser reports it.
struct CNestingLimit {
  const char* position;
};

// One level of nesting for as long as it lives; throws CNestingLimit past
// the bound or when less native stack is left than the interpreter keeps
// free.
template <int Bound>
class CNesting {
 public:
  explicit CNesting(const char* position) {
    if (++depth_ > Bound || NativeStackLeft() < kNativeStackMargin) {
      --depth_;
      throw CNestingLimit{position};
    }
  }
  ~CNesting() { --depth_; }
  CNesting(const CNesting&) = delete;
  CNesting& operator=(const CNesting&) = delete;

 private:
  static inline int depth_ = 0;
};

using CParseNesting = CNesting<kMaxParseNesting>;
using CStatementNesting = CNesting<kMaxStatementNesting>;
