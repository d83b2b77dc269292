#include "script/runtime/ScriptListNode.h"

CScriptListNode::~CScriptListNode() {
  CScriptListNode* rest = GetNextEntry();
  SetNext(nullptr);  // the list base must not delete the chain itself
  while (rest != nullptr && IsLiveScriptObject(rest)) {
    CScriptListNode* after = rest->GetNextEntry();
    rest->SetNext(nullptr);
    delete rest;
    rest = after;
  }
}
