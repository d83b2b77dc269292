#pragma once
// The bases of every unary operator node, and the one template per shape
// from which all unary families are generated.
//
// How to add a unary family:
//   1. Write a policy struct deriving from CUnaryFamily<YourFamily>:
//        static constexpr const char* kName    - the operator text of the dump;
//        template <ValueKind R, ValueKind A>
//        static Native<R> Eval(CExpression* operand) - the row's evaluation;
//        static CExpression* Build(const char* position, CExpression* operand)
//          - the factory: classify the operand's type code, then
//            `return new CYourOperator<R, A>(type, position, operand);`
//            or `throw 1` / `throw 2` inside its own try block, caught at its
//            end, reported and turned into null.
//      Optional: kLValue with Address<R,A>() (an lvalue result, like '*'),
//      kFoldable = false (never constant, so never evaluated while loading).
//   2. Name it with an alias template whose defaults are the parser's class
//      (the first row of the family's table):
//        template <ValueKind R = Int, ValueKind A = Int>
//        using CYourOperator = CUnaryNode<YourFamily, R, A>;
//      The parser then calls CYourOperator<>::Create(position, operand), and
//      CYourOperator<Int, Char> names one typed class.
// The lvalue families (++ and --) use CStepNode in the same way. The binary
// families follow the same pattern with two operands.

#include <cstdio>

#include "script/nodes/ConstantExpression.h"

template <ValueKind R, ValueKind A>
class CMonomialOperator : public CTypedExpression<R> {
 public:
  CMonomialOperator(ScriptType type, const char* position, CExpression* operand)
      : CTypedExpression<R>(type, position), operand_(operand) {}
  ~CMonomialOperator() override { DeleteIfLive(operand_); }

  bool IsConstant() override { return operand_ != nullptr && operand_->IsConstant(); }

  // Resolves the operand, rebuilds the typed class for it and folds it.
  CExpression* Resolve() override {
    operand_ = operand_ != nullptr ? operand_->Resolve() : nullptr;
    if (operand_ == nullptr) {
      delete this;
      return nullptr;
    }
    CExpression* built = Rebuild();
    if (built == nullptr) {
      delete this;
      return nullptr;
    }
    operand_ = nullptr;  // the new node holds it now (or sizeof left it)
    delete this;
    return built->Fold();
  }

  void DumpNode(int depth) override {
    std::printf("CMonomialOperator( %s )\n", GetOperatorName());
    CExpression::DumpTree(operand_, depth + 1);
  }

  // The operator's text, used by the dump.
  virtual const char* GetOperatorName() = 0;
  // The family's factory over this node's position and operand; the node
  // itself is not changed.
  virtual CExpression* Rebuild() = 0;

 protected:
  COperand operand_;
};

template <ValueKind T>
class CLvalueMonomialOperator : public CMonomialOperator<T, T> {
 public:
  using CMonomialOperator<T, T>::CMonomialOperator;
  bool IsLValue() override { return true; }
  ScriptAddr GetAddress() override = 0;
};

// Defaults shared by the family policies.
template <class Fam>
struct CUnaryFamily {
  static constexpr bool kLValue = false;
  static constexpr bool kFoldable = true;
  static CExpression* Rebuild(const char* position, CExpression* operand, ScriptType) {
    return Fam::Build(position, operand);
  }
};

// One typed class of a unary family. The policy is also a base, so the
// family's factories read as CNegateOperator<>::Build(position, operand).
template <class Fam, ValueKind R, ValueKind A>
class CUnaryNode final : public CDirectValue<CUnaryNode<Fam, R, A>, CMonomialOperator<R, A>>, public Fam {
 public:
  using CDirectValue<CUnaryNode<Fam, R, A>, CMonomialOperator<R, A>>::CDirectValue;

  // The parser's untyped node (type 0).
  static CExpression* Create(const char* position, CExpression* operand) {
    return new CUnaryNode(kTypeVoid, position, operand);
  }

  Native<R> Evaluate() override { return Fam::template Eval<R, A>(this->operand_); }
  bool IsPureValue() override { return this->type_ != kTypeVoid && this->operand_.IsPureValue(); }
  const char* GetOperatorName() override { return Fam::kName; }
  CExpression* Rebuild() override { return Fam::Rebuild(this->position_, this->operand_, this->type_); }

  bool IsConstant() override {
    if constexpr (Fam::kFoldable) return CMonomialOperator<R, A>::IsConstant();
    else return false;
  }
  bool IsLValue() override { return Fam::kLValue; }
  ScriptAddr GetAddress() override {
    if constexpr (Fam::kLValue) return Fam::template Address<R, A>(this->operand_);
    else return 0;
  }
};

// One typed class of an increment or decrement family: steps the lvalue
// operand in place. The policy gives kSign (+1 or -1), kPost and kName.
template <class Fam, ValueKind T>
class CStepNode final : public CDirectValue<CStepNode<Fam, T>, CLvalueMonomialOperator<T>>, public Fam {
 public:
  using CDirectValue<CStepNode<Fam, T>, CLvalueMonomialOperator<T>>::CDirectValue;

  static CExpression* Create(const char* position, CExpression* operand) {
    return new CStepNode(kTypeVoid, position, operand);
  }

  Native<T> Evaluate() override {
    unsigned char* place = this->operand_.template Place<T>();
    Native<T> old;
    std::memcpy(&old, place, sizeof(old));
    Native<T> stepped = Step(old);
    std::memcpy(place, &stepped, sizeof(stepped));
    return Fam::kPost ? old : stepped;
  }
  // Used as an lvalue, every form steps first and then stands for the cell.
  ScriptAddr GetAddress() override {
    ScriptAddr cell = this->operand_.template Address<T>();
    StoreCell<T>(cell, Step(LoadCell<T>(cell)));
    return cell;
  }
  const char* GetOperatorName() override { return Fam::kName; }
  CExpression* Rebuild() override { return Fam::Build(this->position_, this->operand_); }
  // Run for its effect, every form of an int local's step is the same.
  bool GetLocalIntStep(CLocalIntStep* step) override {
    if constexpr (T == Int) {
      const CVariable* variable = this->operand_.GetFrameVariable();
      if (variable == nullptr || this->type_ == kTypeVoid) return false;
      *step = {variable, Fam::kSign};
      return true;
    } else {
      return false;
    }
  }

 private:
  // Integers and addresses wrap at their width; floats step by 1.0.
  static Native<T> Step(Native<T> value) {
    if constexpr (T == Char) return WrapAddChar(value, Fam::kSign);
    else if constexpr (T == Int) return WrapAdd(value, Fam::kSign);
    else if constexpr (T == Float) return value + static_cast<float>(Fam::kSign);
    else if constexpr (T == Double) return value + static_cast<double>(Fam::kSign);
    else return value + ToBits(Fam::kSign * static_cast<std::int32_t>(KindTraits<T>::kElementSize));
  }
};
