/*
 * Binds identifiers in two stages. BindIdentifier runs while the parser creates a reference and
 * may find nothing; CreateIdentifierReference runs at resolve time, keeps an earlier binding or
 * searches the program-wide variables, and then builds the typed node.
 */
#include "script/nodes/VariableReference.h"

#include "script/ScriptMessages.h"
#include "script/runtime/BlockStatement.h"
#include "script/runtime/Script.h"
#include "script/runtime/SourceFile.h"

CVariable* BindIdentifier(const CString& name) {
  // The first match wins, so a local hides a file variable of the same name, and that hides a
  // program-wide one.
  if (g_CurrentBlock != nullptr) {
    if (CVariable* v = CBlockStatement::FindVariable(g_CurrentBlock, name)) return v;
  }
  if (g_CurrentSourceFile != nullptr) {
    if (CVariable* v = g_CurrentSourceFile->FindFileVariable(name)) return v;
  }
  // A program-wide variable only when this file declares it; others are
  // found when the reference is resolved.
  if (g_CurrentScript != nullptr) {
    CVariable* v = g_CurrentScript->FindGlobalVariable(name);
    // For another file's variable this gives null, and the reference keeps the name until it is
    // resolved.
    if (v != nullptr && v->GetFile() == g_CurrentSourceFile) return v;
  }
  return nullptr;
}

CExpression* CreateIdentifierReference(const char* position, const CString& name, CVariable* symbol) {
  if (symbol == nullptr && g_CurrentScript != nullptr) symbol = g_CurrentScript->FindGlobalVariable(name);
  if (symbol == nullptr) {
    ReportScriptError(position, kError1002, name.GetText());
    return nullptr;
  }
  // Tested before the array and scalar cases, so a const variable never gets a reference node
  // here.
  if (symbol->IsConst()) return symbol->MakeConstant();
  ScriptType type = symbol->GetType();
  if (symbol->GetElementCount() != 0) {
    return WithKind(ElementKind(type), [&](auto kind) -> CExpression* {
      constexpr ValueKind K = decltype(kind)::value;
      // The variable's type is that of one element, so an int array of 10 yields a reference typed
      // int*.
      if constexpr (IsPointerKind(K)) return new CArrayReference<K>(PointerTo(type), position, symbol);
      else return nullptr;
    });
  }
  return WithKind(ScalarKind(type), [&](auto kind) -> CExpression* {
    return new CVariableReference<decltype(kind)::value>(type, position, symbol->GetName(), symbol);
  });
}
