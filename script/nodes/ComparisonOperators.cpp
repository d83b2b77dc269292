/*
 * Checks the operand types of the six comparisons and builds their nodes. Each Build goes through
 * BuildComparison, where Classify either yields the two operand kinds for MakeBinary or throws a
 * code, which becomes a message and a null result.
 */
#include "script/nodes/ComparisonOperators.h"

#include "script/runtime/Script.h"

namespace {

// Reports a comparison code with the operator's messages (Error2007 names
// the left operand's type, then the right one's).
template <class Messages>
void ReportComparisonError(const char* position, int code, ScriptType lt, ScriptType rt) {
  switch (code) {
    case 1: ReportScriptError(position, Messages::kVoidOperand); break;
    case 2: ReportScriptError(position, Messages::kBadRight); break;
    case 3: {
      CTypeName leftName(lt), rightName(rt);
      ReportScriptError(position, Messages::kIndirectionLevels, leftName.Get(), rightName.Get());
      break;
    }
    // Code 4, the remaining one Classify throws.
    default: ReportScriptError(position, Messages::kDifferentPointees); break;
  }
}

template <class Fam>
CExpression* BuildComparison(const char* position, CExpression* left, CExpression* right) {
  ScriptType lt = left->GetType();
  ScriptType rt = right->GetType();
  try {
    ValueKind l, r;
    ComparisonTyping::Classify(lt, rt, &l, &r);
    return MakeBinary<Fam>(l, r, kTypeInt, position, left, right);
  } catch (int code) {
    ReportComparisonError<typename Fam::Messages>(position, code, lt, rt);
    return nullptr;
  }
}

}  // namespace


// Writes the kinds only once all checks have passed, so a throw leaves them unset.
void ComparisonTyping::Classify(ScriptType lt, ScriptType rt, ValueKind* l, ValueKind* r) {
  if (lt == kTypeVoid || rt == kTypeVoid) throw 1;
  if (IsPointer(lt)) {
    // Depth and base are told apart, so the two mismatches read differently.
    if (PointerDepth(lt) != PointerDepth(rt)) throw 3;
    // For example, int** against int* throws 3 above, while int* against char* throws 4 here.
    if (BaseType(lt) != BaseType(rt)) throw 4;
    *l = *r = PtrP;
    return;
  }
  // The left operand is no pointer here, so a pointer on the right cannot match.
  if (IsPointer(rt)) throw 3;
  bool bothStrings = lt == kTypeString && rt == kTypeString;
  if (!bothStrings && !(IsNumeric(lt) && IsNumeric(rt))) throw 2;
  *l = ScalarKind(lt);
  *r = ScalarKind(rt);
}

CExpression* EqualFamily::Build(const char* position, CExpression* left, CExpression* right) {
  return BuildComparison<EqualFamily>(position, left, right);
}

template <class Relation, FixedText Name>
CExpression* RelationFamily<Relation, Name>::Build(const char* position, CExpression* left, CExpression* right) {
  return BuildComparison<RelationFamily>(position, left, right);
}

// Build's template body is visible only in this source file, so each relation used elsewhere needs
// its instantiation here, or linking fails.
template struct RelationFamily<GreaterRelation, ">">;
template struct RelationFamily<GreaterEqualRelation, ">=">;
template struct RelationFamily<LessRelation, "<">;
template struct RelationFamily<LessEqualRelation, "<=">;
template struct RelationFamily<NotEqualRelation, "!=">;
