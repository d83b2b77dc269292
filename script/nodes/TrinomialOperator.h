#pragma once
// The conditional operator, condition ? then : else. The class is chosen by
// the kinds of the condition and of both branches; evaluation runs the
// condition and exactly one branch, converted into the result kind.

#include <cstdio>

#include "script/Conversions.h"
#include "script/nodes/ConstantExpression.h"

// The result kind of a branch pair (kinds char ... ptr), or -1 when the pair
// has none. A string on either side gives a string; two pointers give a
// pointer (their type codes must also be equal, which Build checks).
constexpr int TrinomialResult(ValueKind a, ValueKind b) {
  if (a == String || b == String) return static_cast<int>(String);
  if (a == Ptr || b == Ptr) return a == b ? static_cast<int>(Ptr) : -1;
  ValueKind wider = a > b ? a : b;  // char < int < float < double
  if (a == Char && b == Char) return static_cast<int>(Char);
  return static_cast<int>(wider == Char ? Int : wider);
}

template <ValueKind A, ValueKind B>
inline constexpr ValueKind kTrinomialResult = static_cast<ValueKind>(TrinomialResult(A, B));

template <ValueKind C = Int, ValueKind A = Int, ValueKind B = Int>
class CTrinomialOperator final : public CTypedExpression<kTrinomialResult<A, B>> {
  static constexpr ValueKind R = kTrinomialResult<A, B>;
  using Base = CTypedExpression<R>;

 public:
  CTrinomialOperator(ScriptType type, const char* position, CExpression* condition, CExpression* thenBranch,
                     CExpression* elseBranch)
      : Base(type, position), condition_(condition), then_(thenBranch), else_(elseBranch) {}
  ~CTrinomialOperator() override {
    DeleteIfLive(condition_);
    DeleteIfLive(then_);
    DeleteIfLive(else_);
  }

  // The parser's node.
  static CExpression* Create(const char* position, CExpression* condition, CExpression* thenBranch,
                             CExpression* elseBranch) {
    return new CTrinomialOperator<Int, Int, Int>(kTypeVoid, position, condition, thenBranch, elseBranch);
  }

  Native<R> Evaluate() override {
    if (ValueOps<Native<C>>::ToBool(EvaluateAs<C>(condition_))) return Convert<R, A>(EvaluateAs<A>(then_));
    return Convert<R, B>(EvaluateAs<B>(else_));
  }
  bool IsConstant() override {
    return condition_->IsConstant() && then_->IsConstant() && else_->IsConstant();
  }
  CExpression* Resolve() override;
  void DumpNode(int depth) override {
    std::fputs("CTrinomialOperator( ? : )\n", stdout);
    CExpression::DumpTree(condition_, depth + 1);
    CExpression::DumpTree(then_, depth + 1);
    CExpression::DumpTree(else_, depth + 1);
  }

 private:
  CExpression* condition_;
  CExpression* then_;
  CExpression* else_;
};

// The typed node for three resolved operands, or null after a reported
// error (the operands then still belong to the caller).
CExpression* BuildTrinomial(const char* position, CExpression* condition, CExpression* thenBranch,
                            CExpression* elseBranch);

template <ValueKind C, ValueKind A, ValueKind B>
CExpression* CTrinomialOperator<C, A, B>::Resolve() {
  // All three resolve, even after one has failed.
  condition_ = condition_ != nullptr ? condition_->Resolve() : nullptr;
  then_ = then_ != nullptr ? then_->Resolve() : nullptr;
  else_ = else_ != nullptr ? else_->Resolve() : nullptr;
  if (condition_ == nullptr || then_ == nullptr || else_ == nullptr) {
    delete this;
    return nullptr;
  }
  CExpression* built = BuildTrinomial(this->position_, condition_, then_, else_);
  if (built == nullptr) {
    delete this;
    return nullptr;
  }
  condition_ = then_ = else_ = nullptr;
  delete this;
  return built->Fold();
}
