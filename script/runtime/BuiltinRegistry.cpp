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

// The last built-in of the list, so that registering costs the same for
// every built-in, and the name index of the list.
CScriptFunction* g_BuiltinTail = nullptr;
CSymbolIndex g_BuiltinIndex;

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
  // An empty list starts anew, also when its owner emptied it by assignment.
  if (g_BuiltinFunctions == nullptr) {
    g_BuiltinFunctions = function;
    g_BuiltinIndex.Reset();
  } else {
    g_BuiltinTail->SetNext(function);
  }
  g_BuiltinTail = function;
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
  g_BuiltinTail = nullptr;
  g_BuiltinIndex.Reset();
}

CScriptFunction* FindBuiltinFunction(const CString& name) {
  if (g_BuiltinFunctions == nullptr) {
    g_BuiltinIndex.Reset();
    return nullptr;
  }
  return static_cast<CScriptFunction*>(g_BuiltinIndex.Find(g_BuiltinFunctions, name));
}
