/*
 * Chooses the typed class for p[i] from the kinds of pointer and index, and reports the first
 * check that fails.
 */
#include "script/nodes/SubscriptOperator.h"

#include "script/ScriptMessages.h"
#include "script/runtime/Script.h"

CExpression* SubscriptFamily::Build(const char* position, CExpression* base, CExpression* index) {
  ScriptType lt = base->GetType();
  ScriptType rt = index->GetType();
  try {
    // The left operand is examined before the right one is looked at.
    if (!IsPointer(lt)) throw 1;
    if (lt == kTypeVoidPointer) throw 2;
    if (!IsCharOrInt(rt)) throw 3;
    // The node gets the pointee's type code, so indexing an int** gives an int* that can be
    // indexed again.
    return MakeBinary<SubscriptFamily>(SteppingKind(lt), ScalarKind(rt), PointeeOf(lt), position, base, index);
  } catch (int error) {
    const char* text = error == 1 ? kSubscriptNotArray : error == 2 ? kSubscriptVoidPointer : kSubscriptNotInteger;
    ReportScriptError(position, text);
    return nullptr;
  }
}
