/*
 * Checks the operand types of the arithmetic operators and builds the node class that fits each
 * pair. A Build reads both type codes, throws an error number for a pair it rejects, and otherwise
 * calls MakeBinary with the operand kinds and the result's type code. The catch block reports the
 * error and returns null without touching the operands, which CBinomialOperator::ResolveAfterLeft
 * then deletes along with the untyped node.
 */
#include "script/nodes/ArithmeticOperators.h"

#include "script/runtime/Script.h"

namespace {

// The type code of a numeric result kind.
ScriptType NumericType(ValueKind k) {
  switch (k) {
    case Double: return kTypeDouble;
    case Float: return kTypeFloat;
    // NumericResult never yields Char, so this case stands for Int.
    default: return kTypeInt;
  }
}

// The class of a numeric pair: int, float or double by the wider operand.
template <class Fam>
CExpression* MakeNumeric(const char* position, CExpression* left, CExpression* right) {
  // The operands keep their own kinds and are converted only on evaluation: a char times a float
  // becomes the class (Float, Char, Float) with type float.
  ValueKind l = ScalarKind(left->GetType());
  ValueKind r = ScalarKind(right->GetType());
  return MakeBinary<Fam>(l, r, NumericType(NumericResult(l, r)), position, left, right);
}

// The factory of the families that accept one class of operand on both
// sides (char and int, or the four numbers): a void operand (1), a left one
// outside the class (2, followed in the same call by the right one's
// message when that is outside too), a right one outside (3).
template <class Fam>
CExpression* BuildSameClass(const char* position, CExpression* left, CExpression* right) {
  ScriptType lt = left->GetType();
  ScriptType rt = right->GetType();
  using Messages = typename Fam::Messages;
  try {
    if (lt == kTypeVoid || rt == kTypeVoid) throw 1;
    // The left operand decides the code, so the handler must test the right one again: a string %
    // double reports both sides, a string % int only the left.
    if (!Fam::Accepts(lt)) throw 2;
    if (!Fam::Accepts(rt)) throw 3;
    return MakeNumeric<Fam>(position, left, right);
  } catch (int code) {
    if (code == 1) ReportScriptError(position, Messages::kVoidOperand);
    if (code == 2) ReportScriptError(position, Messages::kBadLeft);
    if (code == 3 || (code == 2 && !Fam::Accepts(rt))) ReportScriptError(position, Messages::kBadRight);
    return nullptr;
  }
}

// '+' and '-' throw the number of the error they report.
void ReportAddError(const char* position, int error) {
  using Messages = AddFamily::Messages;
  switch (error) {
    case 2001: ReportScriptError(position, Messages::kVoidOperand); break;
    case 2003: ReportScriptError(position, Messages::kBadRight); break;
    case 2017: ReportScriptError(position, Messages::kVoidPointerSize); break;
    case 2019: ReportScriptError(position, kAddPointerNonInteger); break;
    // Error 2020, a pointer added to a pointer.
    default: ReportScriptError(position, kAddPointerToPointer); break;
  }
}

void ReportSubtractError(const char* position, int error, ScriptType lt, ScriptType rt) {
  using Messages = SubtractFamily::Messages;
  switch (error) {
    case 2001: ReportScriptError(position, Messages::kVoidOperand); break;
    case 2002: ReportScriptError(position, Messages::kBadLeft); break;
    case 2003: ReportScriptError(position, Messages::kBadRight); break;
    // Raised for pointers of unequal depth such as int** - int*; the message names both types,
    // which is why this function takes them.
    case 2007: {
      CTypeName leftName(lt), rightName(rt);
      ReportScriptError(position, Messages::kIndirectionLevels, leftName.Get(), rightName.Get());
      break;
    }
    case 2008: ReportScriptError(position, Messages::kDifferentPointees); break;
    case 2015: ReportScriptError(position, kSubtractPointerNeedsInteger); break;
    case 2016: ReportScriptError(position, kSubtractPointerFromNumber); break;
    // Error 2017, a void* on the left.
    default: ReportScriptError(position, Messages::kVoidPointerSize); break;
  }
}

}  // namespace

template <class Op, FixedText Name, FixedText Quoted>
CExpression* IntegerFamily<Op, Name, Quoted>::Build(const char* position, CExpression* left, CExpression* right) {
  return BuildSameClass<IntegerFamily>(position, left, right);
}

template <class Op, FixedText Name>
CExpression* MultiplicativeFamily<Op, Name>::Build(const char* position, CExpression* left, CExpression* right) {
  return BuildSameClass<MultiplicativeFamily>(position, left, right);
}

// The template factories are defined in this file, so other files can link only to the instances
// listed here. A new operator alias needs its own line, with the same arguments as the alias: "%%"
// is part of the type of the modulo family.
template struct IntegerFamily<AndOp, "&">;
template struct IntegerFamily<XorOp, "^">;
template struct IntegerFamily<OrOp, "|">;
template struct IntegerFamily<ShlOp, "<<">;
template struct IntegerFamily<ShrOp, ">>">;
template struct IntegerFamily<ModOp, "%", "%%">;
template struct MultiplicativeFamily<MulOp, "*">;
template struct MultiplicativeFamily<DivOp, "/">;

CExpression* AddFamily::Build(const char* position, CExpression* left, CExpression* right) {
  ScriptType lt = left->GetType();
  ScriptType rt = right->GetType();
  try {
    if (lt == kTypeVoid || rt == kTypeVoid) throw 2001;
    // Only a string on the left concatenates; 1 + a string falls through to the integer branch and
    // throws 2003.
    if (lt == kTypeString) {
      // Concatenation: every right operand appends its text.
      return MakeBinary<AddFamily>(String, ScalarKind(rt), kTypeString, position, left, right);
    }
    if (IsCharOrInt(lt)) {
      if (IsNumeric(rt)) return MakeNumeric<AddFamily>(position, left, right);
      // SteppingKind gives void* the same kind as a pointer to pointers, so without this test it
      // would step by the size of a pointer.
      if (rt == kTypeVoidPointer) throw 2017;
      // The result takes the pointer's full type code, since the stepping kind alone cannot tell
      // int** from char**.
      if (IsPointer(rt)) return MakeBinary<AddFamily>(ScalarKind(lt), SteppingKind(rt), rt, position, left, right);
      throw 2003;
    }
    if (IsNumeric(lt)) {
      if (IsNumeric(rt)) return MakeNumeric<AddFamily>(position, left, right);
      if (IsPointer(rt)) throw 2019;
      throw 2003;
    }
    // A pointer on the left.
    if (IsPointer(rt)) throw 2020;
    // Reached for a pointer plus a float, double or string. A void* with such an operand therefore
    // reports 2019, and 2017 only with a char or int.
    if (!IsCharOrInt(rt)) throw 2019;
    if (lt == kTypeVoidPointer) throw 2017;
    return MakeBinary<AddFamily>(SteppingKind(lt), ScalarKind(rt), lt, position, left, right);
  } catch (int error) {
    ReportAddError(position, error);
    return nullptr;
  }
}

CExpression* SubtractFamily::Build(const char* position, CExpression* left, CExpression* right) {
  ScriptType lt = left->GetType();
  ScriptType rt = right->GetType();
  try {
    if (lt == kTypeVoid || rt == kTypeVoid) throw 2001;
    if (lt == kTypeString) throw 2002;
    if (lt == kTypeVoidPointer) throw 2017;
    // Strings and void* are gone by now, so this branch handles numbers on the left; a number
    // minus a pointer has no meaning and throws 2016.
    if (!IsPointer(lt)) {
      if (IsNumeric(rt)) return MakeNumeric<SubtractFamily>(position, left, right);
      if (IsPointer(rt)) throw 2016;
      throw 2003;
    }
    if (IsCharOrInt(rt)) return MakeBinary<SubtractFamily>(SteppingKind(lt), ScalarKind(rt), lt, position, left, right);
    if (!IsPointer(rt)) throw 2015;
    // Depth is compared before the exact type to pick the message: int** - int* throws 2007, int*
    // - char* throws 2008. An int* - void* also ends in 2008, as both have depth one.
    if (PointerDepth(lt) != PointerDepth(rt)) throw 2007;
    if (lt != rt) throw 2008;
    // Equal type codes give equal stepping kinds, the only pointer pair for which ResultOf has a
    // class. The result is an int count, not a pointer.
    return MakeBinary<SubtractFamily>(SteppingKind(lt), SteppingKind(rt), kTypeInt, position, left, right);
  } catch (int error) {
    ReportSubtractError(position, error, lt, rt);
    return nullptr;
  }
}
