/*
 * Detaches list entries from statements they do not own before deleting them, and resolves a
 * condition, reporting a missing or void one under its keyword.
 */
#include "script/runtime/Statement.h"

#include "script/nodes/Expression.h"
#include "script/runtime/RuntimeMessages.h"
#include "script/runtime/Script.h"


void CStatementListEntry::DeleteEntriesOnly(CStatementListEntry* head) {
  for (CStatementListEntry* e = head; e != nullptr && IsLiveScriptObject(e); e = e->GetNextEntry()) {
    // Cleared before the head is deleted, because the switch's destructor has by then deleted the
    // labels with its body.
    e->statement_ = nullptr;
  }
  DeleteIfLive(head);
}


bool ResolveCondition(CExpression*& condition, const char* position, const char* keyword) {
  condition = condition != nullptr ? condition->Resolve() : nullptr;
  if (condition == nullptr) {
    ReportScriptError(position, kError1010, keyword);
    return false;
  }
  if (condition->GetType() == kTypeVoid) {
    ReportScriptError(position, kError1011, keyword);
    return false;
  }
  return true;
}
