/*
 * GetName reads the kept target, not the id, so a changed id shows only after Resolve runs again.
 */
#include "foundation/core/IdRef.h"

#include "foundation/core/NamedNode.h"

const char* CIdRef::GetName() const { return target_ ? target_->GetName().GetText() : "-"; }

CNamedNode* CIdRef::Resolve(CNamedNode* tableHead) {
  target_ = value == 0 ? nullptr : CNamedNode::FindById(tableHead, value);
  return target_;
}
