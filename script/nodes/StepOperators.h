#pragma once
// X++, X--, ++X and --X: step an lvalue of char, int, float or double by one,
// and a pointer by the size of what it points to. Every form is an lvalue.

#include "script/nodes/MonomialOperator.h"

template <int Sign, bool Post>
struct StepFamily {
  static constexpr std::int32_t kSign = Sign;
  static constexpr bool kPost = Post;
  static constexpr const char* kName = Post ? (Sign > 0 ? "X++" : "X--") : (Sign > 0 ? "++X" : "--X");
  static CExpression* Build(const char* position, CExpression* operand);
};

template <ValueKind T = Int>
using CPostDecrementOperator = CStepNode<StepFamily<-1, true>, T>;
template <ValueKind T = Int>
using CPostIncrementOperator = CStepNode<StepFamily<+1, true>, T>;
template <ValueKind T = Int>
using CPreDecrementOperator = CStepNode<StepFamily<-1, false>, T>;
template <ValueKind T = Int>
using CPreIncrementOperator = CStepNode<StepFamily<+1, false>, T>;
