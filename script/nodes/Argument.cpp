/*
 * Frees an argument list after nulling its expressions, which ~CArgument would otherwise delete.
 */
#include "script/nodes/Argument.h"

void CArgument::DetachExpressions(CArgument* head) {
  for (CArgument* a = head; a != nullptr; a = a->GetNextArgument()) a->expression_ = nullptr;
  DeleteIfLive(head);
}
