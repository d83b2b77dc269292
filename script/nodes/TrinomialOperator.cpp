/*
 * Builds the typed node for a conditional from three resolved operands. TrinomialResult settles
 * the result kind, the switch turns it into a type code, and three nested dispatches turn the
 * run-time kinds into template arguments. On an error the operands are not deleted, because
 * Resolve then deletes the old node, which still holds them.
 */
#include "script/nodes/TrinomialOperator.h"

#include "script/ScriptMessages.h"
#include "script/runtime/Script.h"

namespace {

template <typename F>
CExpression* WithScalarKind(ValueKind k, F&& f) {
  // The kind reaches f as a compile-time constant. The if constexpr keeps f from being
  // instantiated for kinds that are not scalar.
  return WithKind(k, [&](auto kind) -> CExpression* {
    if constexpr (IsScalarKind(decltype(kind)::value)) return f(kind);
    else return nullptr;
  });
}

}  // namespace

CExpression* BuildTrinomial(const char* position, CExpression* condition, CExpression* thenBranch,
                            CExpression* elseBranch) {
  ScriptType thenType = thenBranch->GetType();
  ScriptType elseType = elseBranch->GetType();
  try {
    if (condition->GetType() == kTypeVoid || thenType == kTypeVoid || elseType == kTypeVoid) throw 1;
    ValueKind a = ScalarKind(thenType);
    ValueKind b = ScalarKind(elseType);
    int result = TrinomialResult(a, b);
    // All pointers share the kind Ptr, so int* against char* passes TrinomialResult and is refused
    // only by comparing type codes. An int against an int* already gives -1.
    if (result < 0 || (result == static_cast<int>(Ptr) && thenType != elseType)) throw 2;
    // A number or string result has depth 0; a pointer result keeps the
    // branches' type code.
    ScriptType type = thenType;
    // For example, char with char stays char, while char with float becomes float.
    switch (static_cast<ValueKind>(result)) {
      case Char: type = kTypeChar; break;
      case Int: type = kTypeInt; break;
      case Float: type = kTypeFloat; break;
      case Double: type = kTypeDouble; break;
      case String: type = kTypeString; break;
      default: break;
    }
    return WithScalarKind(ScalarKind(condition->GetType()), [&](auto ck) {
      return WithScalarKind(a, [&](auto ak) {
        return WithScalarKind(b, [&](auto bk) -> CExpression* {
          constexpr ValueKind C = decltype(ck)::value, A = decltype(ak)::value, B = decltype(bk)::value;
          // Such pairs have thrown above, but the lambda is still compiled for them, and this test
          // keeps the node class from being formed without a result kind.
          if constexpr (TrinomialResult(A, B) >= 0) {
            return new CTrinomialOperator<C, A, B>(type, position, condition, thenBranch, elseBranch);
          } else {
            return nullptr;
          }
        });
      });
    });
  } catch (int error) {
    if (error == 1) {
      ReportScriptError(position, "%s", kConditionalVoid);
    } else {
      CTypeName thenName(thenType), elseName(elseType);
      ReportScriptError(position, kConditionalError2006, thenName.Get(), elseName.Get());
    }
    return nullptr;
  }
}
