/*
 * Chooses the typed step node for the four forms of ++ and --. One Build body serves them all:
 * Sign and Post select the node's policy, and Sign also the wording of an error. The kind chosen
 * fixes how wide a cell is read and written and how far it steps. After an error the operand is
 * left alone, because the node being resolved still owns it.
 */
#include "script/nodes/StepOperators.h"

#include "script/ScriptMessages.h"
#include "script/runtime/Script.h"

template <int Sign, bool Post>
CExpression* StepFamily<Sign, Post>::Build(const char* position, CExpression* operand) {
  using Fam = StepFamily<Sign, Post>;
  ScriptType t = operand->GetType();
  try {
    // Checked before the type, since the node writes its result back into the operand's cell.
    if (!operand->IsLValue()) throw 1;
    // What such a pointer points to is itself a pointer, so an int** steps by 4 like a char**.
    if (PointerDepth(t) >= 2) return new CStepNode<Fam, PtrP>(t, position, operand);
    switch (t) {
      case kTypeVoid: throw 1;
      // A string has no step; it must never be stepped as an address.
      case kTypeString: throw 2;
      case kTypeChar: return new CStepNode<Fam, Char>(t, position, operand);
      case kTypeInt: return new CStepNode<Fam, Int>(t, position, operand);
      case kTypeFloat: return new CStepNode<Fam, Float>(t, position, operand);
      case kTypeDouble: return new CStepNode<Fam, Double>(t, position, operand);
      case PointerTo(kTypeChar): return new CStepNode<Fam, CharP>(t, position, operand);
      case PointerTo(kTypeInt): return new CStepNode<Fam, IntP>(t, position, operand);
      case PointerTo(kTypeFloat): return new CStepNode<Fam, FloatP>(t, position, operand);
      case PointerTo(kTypeDouble): return new CStepNode<Fam, DoubleP>(t, position, operand);
      case PointerTo(kTypeString): return new CStepNode<Fam, StringP>(t, position, operand);
      default:
        // void* and every other one-level pointer step by 4.
        if (PointerDepth(t) == 1) return new CStepNode<Fam, PtrP>(t, position, operand);
        throw 1;
    }
  } catch (int error) {
    // Code 1 also covers void and unknown types; only a string gives code 2.
    const char* message = Sign > 0 ? (error == 1 ? kIncrementNotLValue : kIncrementInvalid)
                                   : (error == 1 ? kDecrementNotLValue : kDecrementInvalid);
    ReportScriptError(position, "%s", message);
    return nullptr;
  }
}

// A StepFamily with another Sign would need its own line here to link.
template struct StepFamily<-1, true>;
template struct StepFamily<+1, true>;
template struct StepFamily<-1, false>;
template struct StepFamily<+1, false>;
