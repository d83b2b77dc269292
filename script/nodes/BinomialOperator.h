#pragma once
// The base of every binary operator node, and the one template from which
// all binary families are generated.
//
// How to add a binary family:
//   1. Write a policy struct deriving from CBinaryFamily:
//        static constexpr const char* kName - the operator text of the dump;
//        static constexpr int ResultOf(ValueKind l, ValueKind r)
//          - the result kind of the family's class for the operand kinds, or
//            -1 where it has none (only those classes are instantiated);
//        template <ValueKind R, ValueKind L, ValueKind Rt>
//        static Native<R> Eval(CExpression* left, CExpression* right);
//        static CExpression* Build(const char* position, CExpression* left,
//                                  CExpression* right)
//          - the factory: classify both type codes, then
//            `return MakeBinary<YourFamily>(lk, rk, type, position, left, right);`
//            or throw a small int inside its own try block, caught at its
//            end, reported and turned into null.
//      Optional: kLValue with Address<R,L,Rt>() (an lvalue result, like
//      '[]'), kFoldable = false (never constant, so never evaluated while
//      loading), LeftValueFirst(l, r) false for classes that do not
//      evaluate the left operand as a value before the right one.
//   2. Name it with an alias template whose defaults are the parser's class:
//        template <ValueKind R = Int, ValueKind L = Int, ValueKind Rt = Int>
//        using CYourOperator = CBinaryNode<YourFamily, R, L, Rt>;
//      The parser then calls CYourOperator<>::Create(position, left, right).

#include <cstdint>
#include <cstdio>
#include <type_traits>
#include <vector>

#include "script/Conversions.h"
#include "script/nodes/ConstantExpression.h"

// The operands of every binary node, which the loops over left-leaning
// chains reach through CExpression::AsBinary. No table pointer of its own: a
// compile makes one or two binary nodes per line.
class CBinaryOperands {
 public:
  CExpression* GetLeftOperand() const { return left_; }
  void SetLeftOperand(CExpression* left) { left_ = left; }

 protected:
  CBinaryOperands(CExpression* left, CExpression* right) : left_(left), right_(right) {}
  ~CBinaryOperands() = default;

  COperand left_;
  COperand right_;
};

// Chains shorter than this are resolved and evaluated by plain recursion.
inline constexpr int kChainLoopLength = 64;

// The typed binary nodes of one result kind: the links of a left-leaning
// chain (a + b + c + ...) are evaluated through it from the bottom up in a
// loop once the chain is long, each over its left value held.
template <ValueKind R>
class CChainableNode : public CTypedExpression<R> {
 public:
  using CTypedExpression<R>::CTypedExpression;
  using V = Native<R>;

  // Whether the node's class evaluates its left operand as a plain value of
  // kind R before its right one (only such classes may be links).
  virtual bool IsChainLink() { return false; }
  // The value with the left operand's value given, and without.
  virtual V EvaluateOver(const V& left) { return this->Evaluate(); }
  virtual V EvaluateAlone() { return this->Evaluate(); }

  // Resolve with the left operand already resolved (null when that failed).
  // Every untyped binary node is of its family's parser class, whose result
  // kind is int, so a chain of them is resolved through CChainableNode<Int>.
  virtual CExpression* ResolveAfterLeft(CExpression* left) = 0;

  // Links below this one, counted up to 127 (0 exactly when the left
  // operand is no link): the loop is taken from 64 on.
  int GetChainLength() const { return this->classByte_ & kChainLengthBits; }

 protected:
  // The left operand's node, when it is a link (see CBinomialOperator).
  virtual CChainableNode* LinkBelow() { return nullptr; }

  // Out of line, so that the short evaluation of every link stays lean.
  [[gnu::noinline, gnu::cold]] V EvaluateChain() {
    std::vector<CChainableNode*> chain;
    for (CChainableNode* n = this;; n = n->LinkBelow()) {
      chain.push_back(n);
      if (n->GetChainLength() == 0) break;
    }
    V value = chain.back()->EvaluateAlone();
    for (std::size_t i = chain.size() - 1; i-- > 0;) value = chain[i]->EvaluateOver(value);
    return value;
  }

  // The class byte of the base holds the chain length and, for a typed
  // node, whether it is constant (see CBinomialOperator::IsConstant): a
  // compile makes one or two binary nodes per line.
  static constexpr std::uint8_t kChainLengthBits = 0x7F;
  static constexpr std::uint8_t kConstantBit = 0x80;
};

template <ValueKind R, ValueKind L, ValueKind Rt>
class CBinomialOperator : public CChainableNode<R>, public CBinaryOperands {
 public:
  CBinomialOperator(ScriptType type, const char* position, CExpression* left, CExpression* right)
      : CChainableNode<R>(type, position), CBinaryOperands(left, right) {}
  ~CBinomialOperator() override {
    // The nodes of a left-leaning chain below this one go in a loop.
    CExpression* left = left_;
    left_ = nullptr;
    while (left != nullptr && IsLiveScriptObject(left)) {
      CExpression* below = nullptr;
      if (CBinaryOperands* operands = left->AsBinary()) {
        below = operands->GetLeftOperand();
        operands->SetLeftOperand(nullptr);
      }
      delete left;
      left = below;
    }
    DeleteIfLive(right_);
  }

  CBinaryOperands* AsBinary() override { return this; }
  // The untyped binary node that is the left operand of node; null when
  // there is none.
  static CExpression* UntypedBelow(CExpression* node) {
    CExpression* left = node->AsBinary()->GetLeftOperand();
    return left != nullptr && left->GetType() == kTypeVoid && left->AsBinary() != nullptr ? left : nullptr;
  }

  // The right operand is not asked when the left one is not constant. A
  // typed node's operands never change, so its answer is taken as it is
  // built (see NoteConstant): folding a chain asks each node once, not once
  // per node below it.
  bool IsConstant() override {
    if (this->type_ == kTypeVoid) return left_->IsConstant() && right_->IsConstant();
    return (this->classByte_ & this->kConstantBit) != 0;
  }

  // Resolves both operands (the right one also after the left one failed, so
  // both report), rebuilds the typed class for them and folds it. A long
  // chain of untyped binary nodes on the left is resolved from its bottom
  // up, node by node, in the order the recursion would take.
  CExpression* Resolve() override {
    int length = 0;
    for (CExpression* n = UntypedBelow(this); n != nullptr && length < kChainLoopLength; n = UntypedBelow(n)) {
      ++length;
    }
    if (length < kChainLoopLength) return ResolveAfterLeft(left_ != nullptr ? left_->Resolve() : nullptr);
    std::vector<CExpression*> chain{this};
    while (CExpression* below = UntypedBelow(chain.back())) chain.push_back(below);
    CExpression* left = chain.back()->AsBinary()->GetLeftOperand();
    CExpression* resolved = left != nullptr ? left->Resolve() : nullptr;
    for (auto n = chain.rbegin(); n != chain.rend(); ++n) {
      if (*n == static_cast<CExpression*>(this)) resolved = ResolveAfterLeft(resolved);
      else resolved = static_cast<CChainableNode<Int>*>(*n)->ResolveAfterLeft(resolved);
    }
    return resolved;
  }

  CExpression* ResolveAfterLeft(CExpression* left) override {
    left_ = left;
    right_ = right_ != nullptr ? right_->Resolve() : nullptr;
    if (left_ == nullptr || right_ == nullptr) {
      delete this;
      return nullptr;
    }
    CExpression* built = Rebuild();
    if (built == nullptr) {
      delete this;
      return nullptr;
    }
    left_ = right_ = nullptr;  // the new node holds them now
    delete this;
    return built->Fold();
  }

  void DumpNode(int depth) override {
    std::printf("CBinomialOperator( %s )\n", GetOperatorName());
    CExpression::DumpTree(left_, depth + 1);
    CExpression::DumpTree(right_, depth + 1);
  }

  // The operator's text, used by the dump.
  virtual const char* GetOperatorName() = 0;
  // The family's factory over this node's position and operands. It hands
  // the fields themselves, so a source that a factory consumes (the null
  // pointer rule of '=') is cleared here at once.
  virtual CExpression* Rebuild() = 0;

 protected:
  // A typed node whose left operand is a link (its kind is then R) is the
  // next link up. Asked once, as the node is built.
  void LinkAbove() {
    if (this->type_ == kTypeVoid) return;
    if (CChainableNode<R>* below = LinkBelow()) {
      int length = below->GetChainLength();
      int counted = length < this->kChainLengthBits ? length + 1 : length;
      this->classByte_ = static_cast<std::uint8_t>((this->classByte_ & this->kConstantBit) | counted);
    }
  }
  // A typed node records whether it is constant once, as it is built; its
  // operands are typed, and answer at once.
  void NoteConstant() {
    if (this->type_ == kTypeVoid || left_ == nullptr || right_ == nullptr) return;
    if (!left_->IsConstant() || !right_->IsConstant()) return;
    this->classByte_ |= this->kConstantBit;
  }
  CChainableNode<R>* LinkBelow() override {
    auto* below = dynamic_cast<CChainableNode<R>*>(static_cast<CExpression*>(left_));
    return below != nullptr && below->IsChainLink() ? below : nullptr;
  }
};

// A value already computed, standing in for the left operand of a chain
// node while the chain is evaluated in a loop.
template <ValueKind K>
class CHeldValue final : public CTypedExpression<K> {
 public:
  CHeldValue(ScriptType type, CSourcePosition position, const Native<K>& value)
      : CTypedExpression<K>(type, position), value_(value) {}
  Native<K> Evaluate() override { return value_; }
  CExpression* Resolve() override { return this; }
  void DumpNode(int) override {}

 private:
  Native<K> value_;
};


// Defaults shared by the family policies.
struct CBinaryFamily {
  static constexpr bool kLValue = false;
  static constexpr bool kFoldable = true;
  // Whether the family is the subscript, whose element an operand may read.
  static constexpr bool kElementAccess = false;
  // Whether a class over pure operands is pure (see CExpression::IsPureValue).
  static constexpr bool kPure = true;
  // Whether the class for these operand kinds evaluates its left operand as
  // a plain value, before its right one: only such classes may be evaluated
  // over a held left value as links of a chain.
  static constexpr bool LeftValueFirst(ValueKind, ValueKind) { return true; }
  // A family whose (int, int) class reads its left operand, then its right
  // one, and combines the two values also has
  //   static std::int32_t CombineInts(std::int32_t a, std::int32_t b);
  // so that the class over int locals and constants reads them itself (see
  // IntOperands).
};

// How the operands of an (int, int) class with CombineInts are read: through
// COperand's test of their modes, or, chosen when the node is built, as an
// int local of the current frame with an int constant or another such local.
// Those shapes (n - 1, i < n, a + b) are most of the arithmetic and tests of
// ordinary scripts; read without the tests they cost a third as many
// instructions. A computed operand (a call, a subexpression: f(n - 1) +
// f(n - 2), g(x) + 1) is evaluated straight through its node, beside a
// local, a constant or another such node; its left operand is then never a
// link of a chain, so the node heads none.
enum class IntOperands : std::uint8_t { General, LocalConstant, LocalLocal, NodeConstant, NodeLocal, LocalNode, NodeNode };

// One typed class of a binary family. The policy is also a base, so the
// family's factories read as CAddOperator<>::Build(position, left, right).
template <class Fam, ValueKind R, ValueKind L, ValueKind Rt, IntOperands S = IntOperands::General>
class CBinaryNode final
    : public CDirectValue<CBinaryNode<Fam, R, L, Rt, S>, CBinomialOperator<R, L, Rt>>,
      public Fam {
  using Base = CBinomialOperator<R, L, Rt>;
  using Direct = CDirectValue<CBinaryNode<Fam, R, L, Rt, S>, Base>;
  static constexpr bool kChains = L == R && !Fam::kLValue && Fam::LeftValueFirst(L, Rt);
  // A subscript by an int: an operand may read its element without it.
  static constexpr bool kElement = Fam::kElementAccess && Rt == Int;

 public:
  CBinaryNode(ScriptType type, const char* position, CExpression* left, CExpression* right)
      : Direct(type, position, left, right) {
    // Typed operands never change, so the chain is known from here on.
    if constexpr (kChains) this->LinkAbove();
    if constexpr (Fam::kFoldable) this->NoteConstant();
    if constexpr (kElement) element_ = {this->left_, this->right_};
  }

  // The parser's untyped node (type 0).
  static CExpression* Create(const char* position, CExpression* left, CExpression* right) {
    return new CBinaryNode(kTypeVoid, position, left, right);
  }

  [[gnu::flatten]] Native<R> Evaluate() override {
    // A local on the left is no link, so such a node heads no chain.
    if constexpr (S == IntOperands::LocalConstant) {
      return Fam::CombineInts(this->left_.ReadFrameInt(), this->right_.ReadConstantInt());
    } else if constexpr (S == IntOperands::LocalLocal) {
      return Fam::CombineInts(this->left_.ReadFrameInt(), this->right_.ReadFrameInt());
    } else if constexpr (S == IntOperands::NodeConstant) {
      return Fam::CombineInts(this->left_.ReadNodeInt(), this->right_.ReadConstantInt());
    } else if constexpr (S == IntOperands::NodeLocal) {
      std::int32_t left = this->left_.ReadNodeInt();
      return Fam::CombineInts(left, this->right_.ReadFrameInt());
    } else if constexpr (S == IntOperands::LocalNode) {
      std::int32_t left = this->left_.ReadFrameInt();
      return Fam::CombineInts(left, this->right_.ReadNodeInt());
    } else if constexpr (S == IntOperands::NodeNode) {
      std::int32_t left = this->left_.ReadNodeInt();
      return Fam::CombineInts(left, this->right_.ReadNodeInt());
    } else {
      if constexpr (kChains) {
        if (this->GetChainLength() >= kChainLoopLength) [[unlikely]] return this->EvaluateChain();
      }
      return Fam::template Eval<R, L, Rt>(this->left_, this->right_);
    }
  }
  // Evaluated for its effect only: a family with a Run skips building the
  // value (a string append would copy the whole text).
  [[gnu::flatten]] void Execute() override {
    if constexpr (requires(const COperand& e) { Fam::template Run<R, L, Rt>(e, e); }) {
      Fam::template Run<R, L, Rt>(this->left_, this->right_);
    } else {
      CBinaryNode::Evaluate();
    }
  }
  const char* GetOperatorName() override { return Fam::kName; }
  CExpression* Rebuild() override {
    CExpression* right = this->right_;
    CExpression* built = Fam::Build(this->position_, this->left_, right);
    this->right_ = right;  // a source the factory consumed is cleared at once
    return built;
  }

  bool IsConstant() override {
    if constexpr (Fam::kFoldable) return Base::IsConstant();
    else return false;
  }
  bool IsLValue() override { return Fam::kLValue; }
  bool IsChainLink() override { return kChains; }
  // Only links are asked (see CChainableNode).
  Native<R> EvaluateOver(const Native<R>& left) override {
    if constexpr (kChains) {
      CHeldValue<L> held(this->left_->GetType(), this->position_, left);
      return Fam::template Eval<R, L, Rt>(&held, this->right_);
    } else {
      return CBinaryNode::Evaluate();
    }
  }
  Native<R> EvaluateAlone() override {
    if constexpr (kChains) return Fam::template Eval<R, L, Rt>(this->left_, this->right_);
    else return CBinaryNode::Evaluate();
  }
  ScriptAddr GetAddress() override {
    if constexpr (Fam::kLValue) return Fam::template Address<R, L, Rt>(this->left_, this->right_);
    else return 0;
  }
  const CElementOperands* GetPlainElement() override {
    if constexpr (kElement) {
      if (this->type_ != kTypeVoid && element_.base.IsPlain() && element_.index.IsPlain()) return &element_;
    }
    return nullptr;
  }
  bool IsPureValue() override {
    return Fam::kPure && this->type_ != kTypeVoid && this->left_.IsPureValue() && this->right_.IsPureValue();
  }
  bool IsPureCell() override { return Fam::kElementAccess && IsPureValue(); }
  // A comparison of an int local with an int constant or local.
  bool GetLocalIntTest(CLocalIntTest* test) override {
    if constexpr (requires { Fam::kIntRelation; } && R == Int && L == Int && Rt == Int) {
      const CVariable* left = this->left_.GetFrameVariable();
      if (left == nullptr || this->type_ == kTypeVoid) return false;
      *test = {left, Fam::kIntRelation, this->right_.GetFrameVariable(), 0};
      return test->right != nullptr || this->right_.GetConstantInt(&test->constant);
    } else {
      return false;
    }
  }

 private:
  struct CNoElement {};
  [[no_unique_address]] std::conditional_t<kElement, CElementOperands, CNoElement> element_;
};

// Whether node is a link of an int chain: a node over such a left operand
// must keep the general class, whose evaluation loops over long chains.
inline bool IsIntChainLink(CExpression* node) {
  auto* chainable = dynamic_cast<CChainableNode<Int>*>(node);
  return chainable != nullptr && chainable->IsChainLink();
}

// The (int, int) class of a family with CombineInts, in the shape of its
// operands (see IntOperands).
template <class Fam>
CExpression* MakeIntBinary(ScriptType type, const char* position, CExpression* left, CExpression* right) {
  COperand l(left);
  COperand r(right);
  std::int32_t constant;
  if (type == kTypeVoid) return new CBinaryNode<Fam, Int, Int, Int>(type, position, left, right);
  if (l.GetFrameVariable() != nullptr) {
    if (r.GetFrameVariable() != nullptr) {
      return new CBinaryNode<Fam, Int, Int, Int, IntOperands::LocalLocal>(type, position, left, right);
    }
    if (r.GetConstantInt(&constant)) {
      return new CBinaryNode<Fam, Int, Int, Int, IntOperands::LocalConstant>(type, position, left, right);
    }
    if (r.IsNode()) return new CBinaryNode<Fam, Int, Int, Int, IntOperands::LocalNode>(type, position, left, right);
  } else if (l.IsNode() && !IsIntChainLink(left)) {
    if (r.GetFrameVariable() != nullptr) {
      return new CBinaryNode<Fam, Int, Int, Int, IntOperands::NodeLocal>(type, position, left, right);
    }
    if (r.GetConstantInt(&constant)) {
      return new CBinaryNode<Fam, Int, Int, Int, IntOperands::NodeConstant>(type, position, left, right);
    }
    if (r.IsNode()) return new CBinaryNode<Fam, Int, Int, Int, IntOperands::NodeNode>(type, position, left, right);
  }
  return new CBinaryNode<Fam, Int, Int, Int>(type, position, left, right);
}

// The family's class for operand kinds chosen at run time, constructed with
// the type code, position and operands; null for a pair the family has no
// class for (its factory never asks for one).
template <class Fam>
CExpression* MakeBinary(ValueKind l, ValueKind r, ScriptType type, const char* position, CExpression* left,
                        CExpression* right) {
  return WithKind(l, [&](auto lk) -> CExpression* {
    return WithKind(r, [&](auto rk) -> CExpression* {
      constexpr ValueKind L = decltype(lk)::value;
      constexpr ValueKind Rt = decltype(rk)::value;
      constexpr int result = Fam::ResultOf(L, Rt);
      if constexpr (result == static_cast<int>(Int) && L == Int && Rt == Int && requires { Fam::CombineInts(0, 0); }) {
        return MakeIntBinary<Fam>(type, position, left, right);
      } else if constexpr (result >= 0) {
        return new CBinaryNode<Fam, static_cast<ValueKind>(result), L, Rt>(type, position, left, right);
      } else {
        return nullptr;
      }
    });
  });
}

// Operand classes the factories test, on whole type codes.
constexpr bool IsCharOrInt(ScriptType t) { return t == kTypeChar || t == kTypeInt; }
constexpr bool IsNumeric(ScriptType t) {
  return t == kTypeChar || t == kTypeInt || t == kTypeFloat || t == kTypeDouble;
}
constexpr bool IsPointer(ScriptType t) { return PointerDepth(t) != 0; }
constexpr ScriptType kTypeVoidPointer = PointerTo(kTypeVoid);

constexpr bool IsIntegerKind(ValueKind k) { return k == Char || k == Int; }
constexpr bool IsNumericKind(ValueKind k) { return k == Char || k == Int || k == Float || k == Double; }
// A pointer kind that knows its element (char* ... string*, ptr*), as
// opposed to the generic ptr.
constexpr bool IsSteppingKind(ValueKind k) { return k >= CharP; }

// The kind in which two numeric kinds meet: double when either is double,
// else float when either is float, else int.
constexpr ValueKind NumericResult(ValueKind l, ValueKind r) {
  if (l == Double || r == Double) return Double;
  if (l == Float || r == Float) return Float;
  return Int;
}

// The kind of a pointer type for stepping and subscripts: char* ... string*
// for one level to those bases, ptr* for void* and every deeper pointer.
constexpr ValueKind SteppingKind(ScriptType pointer) { return ElementKind(PointeeOf(pointer)); }

// The element kind that a stepping kind points to (ptr* gives ptr).
constexpr ValueKind ElementOf(ValueKind pointer) {
  switch (pointer) {
    case CharP: return Char;
    case IntP: return Int;
    case FloatP: return Float;
    case DoubleP: return Double;
    case StringP: return String;
    default: return Ptr;
  }
}
