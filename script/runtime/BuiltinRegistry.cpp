#include "script/runtime/BuiltinRegistry.h"

#include <cstdio>
#include <utility>

#include "script/runtime/Script.h"

CScriptFunction* g_BuiltinFunctions = nullptr;
int g_BuiltinFunctionCount = 0;
CScriptFunction* g_CurrentBuiltin = nullptr;
int g_BuiltinParameterCounter = 0;
CScriptObject* g_BuiltinLiveObjects = nullptr;

namespace {

// Built-ins belong to no source file, whatever is being compiled.
template <class T, class... Args>
T* NewFileless(Args&&... args) {
  CSourceFile* saved = g_CurrentSourceFile;
  g_CurrentSourceFile = nullptr;
  T* symbol = new T(std::forward<Args>(args)...);
  g_CurrentSourceFile = saved;
  return symbol;
}

}  // namespace

void BeginBuiltinFunction(const char* name, ScriptType returnType, NativeHandler handler) {
  auto* function = NewFileless<CScriptFunction>(name, returnType, nullptr, handler);
  g_BuiltinFunctions = static_cast<CScriptFunction*>(CListNode::Append(g_BuiltinFunctions, function));
  ++g_BuiltinFunctionCount;
  g_CurrentBuiltin = function;
  g_BuiltinParameterCounter = 0;
}

void AddBuiltinParameter(ScriptType type) {
  char name[16];
  std::snprintf(name, sizeof name, "arg%02d", g_BuiltinParameterCounter++);
  g_CurrentBuiltin->AddVariable(NewFileless<CVariable>(name, type, nullptr, kScopeFrame, kSaveNone, nullptr));
}

void EndBuiltinParameters() { g_CurrentBuiltin->EndParameters(); }

void FreeBuiltinFunctions() {
  if (g_BuiltinFunctions == nullptr) return;
  // The built-ins are recorded in their own registry, which is not in force
  // at shutdown: select it, so that the list and its parameters count as
  // live and go with it, sweep what is left there, and put back the
  // registry that was in force.
  CScriptObject** saved = g_LiveObjectList;
  SetLiveObjectList(&g_BuiltinLiveObjects);
  DeleteIfLive(g_BuiltinFunctions);
  DeleteAllLiveObjects();
  SetLiveObjectList(saved);
  g_BuiltinFunctions = nullptr;
  g_BuiltinFunctionCount = 0;
  g_CurrentBuiltin = nullptr;
}
