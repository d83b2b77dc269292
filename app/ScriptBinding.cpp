/*
 * Fills one replaceable table of callbacks whose default entries all act on the global g_Script.
 * Initialisation creates that program and has to come first. Before it, and again after
 * destruction, the run and query entries answer false and the variable entries do nothing.
 */
#include "app/ScriptBinding.h"

#include "builtins/RegisterBuiltins.h"
#include "game/kit/DataDir.h"
#include "scenario/Scenario.h"
#include "script/runtime/BuiltinRegistry.h"
#include "script/runtime/Script.h"
#include "script/runtime/ScriptObject.h"

CScript* g_Script = nullptr;
CScriptObject* g_ProgramLiveObjects = nullptr;

namespace {

bool InitProgram() {
  RegisterBuiltinFunctions();
  g_ProgramLiveObjects = nullptr;
  // Made current after the built-ins are registered and before the program exists, so what loading
  // creates is recorded here, apart from the built-ins.
  SetLiveObjectList(&g_ProgramLiveObjects);
  g_Script = new CScript();
  return g_Script->LoadScripts(g_DataDir, g_Scenario ? g_Scenario->m_KeyTitle.GetText() : "");
}

void DestroyProgram() {
  // The frames that the running script leaves behind (the shutdown runs
  // inside a built-in) free their cells through their functions, so they go
  // first. Nothing returns into them: the shutdown ends the process.
  DeleteCurrentCallFrame();
  // With no program built, only this block is skipped; the clean-up after it still runs.
  if (g_Script) {
    g_Script->FreeVariables();
    delete g_Script;
    g_Script = nullptr;
  }
  g_CurrentScript = nullptr;
  DeleteAllLiveObjects();
  FreeBuiltinFunctions();
}

CScriptBinding ProgramBinding() {
  CScriptBinding binding;
  binding.initScriptEngine = InitProgram;
  binding.runFunction = [](const char* name) { return g_Script && g_Script->RunFunction(name); };
  binding.runMapFunction = [](const char* name) { return g_Script && g_Script->RunMapFunction(name); };
  binding.exists = [] { return g_Script != nullptr; };
  binding.hasProgramVariables = [] { return g_Script && g_Script->GetVariables() != nullptr; };
  binding.initVariables = [] {
    if (g_Script) g_Script->InitVariables();
  };
  binding.freeVariables = [] {
    if (g_Script) g_Script->FreeVariables();
  };
  binding.destroy = DestroyProgram;
  return binding;
}

CScriptBinding g_Binding = ProgramBinding();

}  // namespace

CScriptBinding& ScriptBinding() { return g_Binding; }

void SetScriptBinding(const CScriptBinding& binding) {
  // Only initScriptEngine is tested: a binding that fills other members but leaves this one empty
  // is dropped whole.
  g_Binding = binding.initScriptEngine ? binding : ProgramBinding();
}
