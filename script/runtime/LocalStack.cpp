/*
 * Keeps a window onto a shared variable list: anchor_ is the node before it and last_ its final
 * node. Walks start at First() and stop at last_, so they don't run into variables another stack
 * appended later.
 */
#include "script/runtime/LocalStack.h"

#include "script/runtime/RuntimeMessages.h"
#include "script/runtime/Script.h"

CLocalStack::CLocalStack(CVariableList* list) : list_(list), baseIndex_(list->count), anchor_(list->tail) {}

CVariable* CLocalStack::First() const {
  if (last_ == nullptr) return nullptr;
  return anchor_ != nullptr ? anchor_->GetNextVariable() : list_->head;
}

CVariable* CLocalStack::Push(CVariable* variable) {
  // The stack may only grow at the end of the list; anything else would
  // interleave its variables with another stack's.
  if ((last_ != nullptr ? last_ : anchor_) != list_->tail) {
    ReportScriptError(nullptr, "%s", kError0003);
    return nullptr;
  }
  list_->Append(variable, baseIndex_);
  last_ = variable;
  ++size_;
  return variable;
}

CVariable* CLocalStack::Find(const CString& name) const {
  if (size_ > kLinearLookupLimit) {
    if (index_ == nullptr) index_ = std::make_unique<CSymbolIndex>();
    return static_cast<CVariable*>(index_->Find(First(), name, last_));
  }
  for (CVariable* v = First(); v != nullptr; v = v->GetNextVariable()) {
    if (v->IsNamed(name)) return v;
    // Tested after the name, so the last own variable is still compared.
    if (v == last_) break;
  }
  return nullptr;
}

bool CLocalStack::CheckAll() {
  for (CVariable* v = First(); v != nullptr; v = v->GetNextVariable()) {
    if (!v->Check()) return false;
    if (v == last_) break;
  }
  return true;
}

bool CLocalStack::HasInitialisers() const {
  if (last_ == nullptr) return false;
  for (CVariable* v = First(); v != nullptr; v = v->GetNextVariable()) {
    // Constants don't count: a block declaring only initialised constants gives false.
    if (!v->IsConst() && v->GetInitialiserCount() > 0) return true;
    if (v == last_) break;
  }
  return false;
}

void CLocalStack::InitOwn() {
  for (CVariable* v = First(); v != nullptr; v = v->GetNextVariable()) {
    v->Init(false);
    if (v == last_) break;
  }
}
