#include "script/runtime/BlockStatement.h"

#include "script/runtime/ScriptFunction.h"

CBlockStatement* g_CurrentBlock = nullptr;

CVariable* CBlockStatement::FindVariable(CBlockStatement* block, const CString& name) {
  // Block-local variables join the search with the blocks' local stacks.
  if (g_CurrentFunction == nullptr) return nullptr;
  int i = 0;
  for (CVariable* v = g_CurrentFunction->GetVariables(); v != nullptr && i < g_CurrentFunction->GetParameterCount();
       v = v->GetNextVariable(), ++i) {
    if (v->GetName() == name) return v;
  }
  return nullptr;
}
