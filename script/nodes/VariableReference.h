#pragma once
// Identifier references. A typed reference reaches its variable's cell at
// every evaluation (nothing cached): a local through the current frame's
// cells (g_FrameBase), any other through g_VariableTables, so one node serves
// every activation of a function, recursion included. Arrays are used as
// pointers to their first element.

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
      : Direct(type, position), bound_(symbol != nullptr) {
    if (bound_) symbol_ = symbol;
    else name_ = new CString(name);
  }
  ~CVariableReference() override {
    if (!bound_) delete name_;
  }

  // The parser's node: binds the name to the variable visible here, if any.
  static CExpression* Create(const char* position, const CString& name);

  Native<K> Evaluate() override {
    if constexpr (K == String) {
      return LoadCell<K>(UsableVariableCell(symbol_));
    } else {
      Native<K> value;
      std::memcpy(&value, VariablePlace(symbol_), sizeof(value));
      return value;
    }
  }
  ScriptAddr GetAddress() override { return VariableCell(Symbol()); }
  // Only a typed reference reads its variable (the parser's node is untyped).
  const CVariable* GetPlainVariable() override {
    return K != String && this->type_ != kTypeVoid && bound_ && !symbol_->IsConst() ? symbol_ : nullptr;
  }
  bool IsPureValue() override { return this->type_ != kTypeVoid && bound_; }
  bool IsPureCell() override { return this->type_ != kTypeVoid && bound_ && !symbol_->IsConst(); }
  bool IsConstant() override { return bound_ && symbol_->IsConst(); }
  bool IsLValue() override { return !bound_ || !symbol_->IsConst(); }
  CExpression* Resolve() override {
    CExpression* typed = CreateIdentifierReference(this->position_, GetName(), Symbol());
    delete this;
    return typed;
  }
  void DumpNode(int) override { std::printf("CVariableReference( %s )\n", GetName().GetText()); }

 private:
  CVariable* Symbol() const { return bound_ ? symbol_ : nullptr; }
  const CString& GetName() const { return bound_ ? symbol_->GetName() : *name_; }

  // First, so that it fills the padding behind the base: a reference is
  // one of the commonest nodes.
  bool bound_;
  union {
    CVariable* symbol_;  // bound: every typed reference
    CString* name_;      // unbound: its own copy of the name
  };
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
