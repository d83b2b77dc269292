#pragma once
// Constant nodes: literals, folded subtrees and the values of const
// variables. Every value kind has one, so a folded subtree keeps its exact
// type code and kind.

#include <cstdio>
#include <utility>

#include "script/nodes/Expression.h"

// Literal conversions. Each reads the text [start, end) without writing to
// it, so the source stays byte-identical.
// Decimal, or hexadecimal after "0x"/"0X"; the low 32 bits of the value.
std::int32_t ConvertIntLiteral(const char* start, const char* end);
// A float or double literal; a trailing f or F ends the number. 0 when no
// number can be read.
float ConvertFloatLiteral(const char* start, const char* end);
double ConvertDoubleLiteral(const char* start, const char* end);
// The text between a string literal's quotes with its escapes decoded; ends
// at the first decoded NUL.
CString ConvertStringLiteral(const char* start, const char* end);

template <ValueKind K>
class CConstantExpression final : public CDirectValue<CConstantExpression<K>, CTypedExpression<K>> {
  using Direct = CDirectValue<CConstantExpression<K>, CTypedExpression<K>>;

 public:
  using Value = Native<K>;

  CConstantExpression(ScriptType type, const char* position, Value value)
      : Direct(type, position), value_(std::move(value)) {}

  // A const variable's value: the expression's type and current value, with
  // no position.
  explicit CConstantExpression(CExpression* expression)
      : Direct(expression->GetType(), nullptr), value_(EvaluateAs<K>(expression)) {}

  // The literal readers hand over the bounds of the literal's text.
  CConstantExpression(const char* start, const char* end)
      requires(K == Int || K == Float || K == Double || K == String)
      : Direct(LiteralType(), start), value_(ConvertLiteral(start, end)) {}

  Value Evaluate() override { return value_; }
  bool GetConstantBits(std::uint64_t* bits) override {
    if constexpr (K == String) {
      return false;
    } else {
      *bits = 0;
      std::memcpy(bits, &value_, sizeof(value_));
      return true;
    }
  }
  bool IsConstant() override { return true; }
  bool IsPureValue() override { return true; }
  CExpression* Resolve() override { return this; }
  CExpression* Fold() override { return this; }
  void DumpNode(int) override { std::fputs("CConstantExpression(  )\n", stdout); }

 private:
  static constexpr ScriptType LiteralType() {
    if constexpr (K == Int) return kTypeInt;
    else if constexpr (K == Float) return kTypeFloat;
    else if constexpr (K == Double) return kTypeDouble;
    else return kTypeString;
  }
  static Value ConvertLiteral(const char* start, const char* end) {
    if constexpr (K == Int) return ConvertIntLiteral(start, end);
    else if constexpr (K == Float) return ConvertFloatLiteral(start, end);
    else if constexpr (K == Double) return ConvertDoubleLiteral(start, end);
    else return ConvertStringLiteral(start, end);
  }

  Value value_;
};

template <ValueKind K>
CExpression* CTypedExpression<K>::Fold() {
  if (!this->IsConstant()) return this;
  CExpression* constant = new CConstantExpression<K>(this->type_, this->position_, this->Evaluate());
  delete this;
  return constant;
}

// A constant of the scalar kind of the expression's type holding its value
// (char, int, float, double, string, or ptr for every pointer type).
CExpression* MakeConstantFrom(CExpression* expression);
