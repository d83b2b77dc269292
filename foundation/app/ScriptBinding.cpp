/*
 * Keeps the single binding that callers share by reference; it starts with the interim bodies, so
 * each function can be called before SetScriptBinding.
 */
#include "foundation/app/ScriptBinding.h"

#include "foundation/platform/MessageBox.h"

namespace {

CScriptBinding InterimBinding() {
  CScriptBinding binding;
  binding.initScriptEngine = [] { return true; };
  binding.runFunction = [](const char* name) {
    ErrorBox("非 static 関数 '%s' が見つかりません。", name);
    return false;
  };
  binding.runMapFunction = [](const char* name) {
    ErrorBox("マップ関数 '%s' が見つかりません。", name);
    return false;
  };
  binding.exists = [] { return false; };
  binding.initVariables = [] {};
  binding.freeVariables = [] {};
  binding.destroy = [] {};
  return binding;
}

CScriptBinding g_Binding = InterimBinding();

}  // namespace

CScriptBinding& ScriptBinding() { return g_Binding; }

void SetScriptBinding(const CScriptBinding& binding) {
  // Only initScriptEngine decides; a binding that has it is stored whole, so its other functions
  // must be set too.
  g_Binding = binding.initScriptEngine ? binding : InterimBinding();
}
