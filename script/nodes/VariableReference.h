#pragma once
// Identifier references. A typed reference reaches its variable's cell at
// every evaluation (nothing cached): a local through the current frame's
// cells (g_FrameBase), any other through g_VariableTables, so one node serves
// every activation of a function, recursion included. Arrays are used as
// pointers to their first element.

#include <cstdint>
#include <cstdio>

#include "script/nodes/Expression.h"
#include "script/runtime/ScriptFunction.h"

// The typed node for a variable: its constant when it is const, an array or
// scalar reference otherwise. With no variable given, the name is looked up
// among the program-wide variables (Error1002 when none has it).
CExpression* CreateIdentifierReference(const char* position, const CString& name, CVariable* symbol);

template <ValueKind K = Int>
class CVariableReference final : public CDirectValue<CVariableReference<K>, CTypedExpression<K>> {
  using Direct = CDirectValue<CVariableReference<K>, CTypedExpression<K>>;

 public:
  // The name is kept only while no variable is bound; a bound reference
  // (every typed one) reads its variable's, so most references own no text.
  CVariableReference(ScriptType type, const char* position, const CString& name, CVariable* symbol)
      : Direct(type, position),
        target_(symbol != nullptr ? reinterpret_cast<std::uintptr_t>(symbol)
                                  : reinterpret_cast<std::uintptr_t>(new CString(name)) | kUnbound) {}
  ~CVariableReference() override {
    if (!IsBound()) delete OwnName();
  }

  // The parser's node: binds the name to the variable visible here, if any.
  static CExpression* Create(const char* position, const CString& name);

  Native<K> Evaluate() override {
    if constexpr (K == String) {
      return LoadCell<K>(UsableVariableCell(BoundVariable()));
    } else {
      Native<K> value;
      std::memcpy(&value, VariablePlace(BoundVariable()), sizeof(value));
      return value;
    }
  }
  ScriptAddr GetAddress() override { return VariableCell(Symbol()); }
  // Only a typed reference reads its variable (the parser's node is untyped).
  const CVariable* GetPlainVariable() override {
    return K != String && this->type_ != kTypeVoid && IsBound() && !BoundVariable()->IsConst() ? BoundVariable() : nullptr;
  }
  bool IsPureValue() override { return this->type_ != kTypeVoid && IsBound(); }
  bool IsPureCell() override { return this->type_ != kTypeVoid && IsBound() && !BoundVariable()->IsConst(); }
  bool IsConstant() override { return IsBound() && BoundVariable()->IsConst(); }
  bool IsLValue() override { return !IsBound() || !BoundVariable()->IsConst(); }
  CExpression* Resolve() override {
    CExpression* typed = CreateIdentifierReference(this->position_, GetName(), Symbol());
    delete this;
    return typed;
  }
  void DumpNode(int) override { std::printf("CVariableReference( %s )\n", GetName().GetText()); }

 private:
  // The low bit of target_ marks an own name: a CString is aligned, so
  // that bit of its address is free.
  static constexpr std::uintptr_t kUnbound = 1;
  bool IsBound() const { return (target_ & kUnbound) == 0; }
  CVariable* BoundVariable() const { return reinterpret_cast<CVariable*>(target_); }
  CString* OwnName() const { return reinterpret_cast<CString*>(target_ & ~kUnbound); }
  CVariable* Symbol() const { return IsBound() ? BoundVariable() : nullptr; }
  const CString& GetName() const { return IsBound() ? BoundVariable()->GetName() : *OwnName(); }

  // The bound variable (every typed reference has one), or the address of
  // the reference's own copy of the name with kUnbound set: one word and
  // no flag beside it, as a reference is one of the commonest nodes.
  std::uintptr_t target_;
};

template <ValueKind K>
class CArrayReference final : public CDirectValue<CArrayReference<K>, CTypedExpression<K>> {
  using Direct = CDirectValue<CArrayReference<K>, CTypedExpression<K>>;

 public:
  CArrayReference(ScriptType type, const char* position, CVariable* symbol) : Direct(type, position), symbol_(symbol) {}

  // The address of element 0.
  // A null address when no table is installed; a block the memory could not
  // give stops the run.
  Native<K> Evaluate() override { return ArrayAddress(symbol_); }
  const CVariable* GetPlainArray() override { return symbol_; }
  bool IsPureValue() override { return true; }
  int GetArrayLength() override { return symbol_->GetElementCount(); }
  CExpression* Resolve() override { return this; }
  void DumpNode(int) override { std::printf("CArrayReference( %s )\n", symbol_->GetName().GetText()); }

 private:
  CVariable* symbol_;
};

// Finds the variable an identifier names while it is parsed.
CVariable* BindIdentifier(const CString& name);

template <ValueKind K>
CExpression* CVariableReference<K>::Create(const char* position, const CString& name) {
  return new CVariableReference<Int>(kTypeVoid, position, name, BindIdentifier(name));
}
