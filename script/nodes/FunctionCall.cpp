#include "script/nodes/FunctionCall.h"

#include "script/ScriptMessages.h"
#include "script/nodes/CastOperator.h"
#include "script/runtime/Script.h"
#include "script/runtime/SourceFile.h"

namespace {

int g_CallDepth = 0;

// Counts the depth of script calls; the count is given back on every way
// out, exceptions included.
class CCallDepthGuard {
 public:
  CCallDepthGuard() {
    if (g_CallDepth >= kMaxCallDepth) throw CScriptFault::CallDepth();
    ++g_CallDepth;
  }
  ~CCallDepthGuard() { --g_CallDepth; }
  CCallDepthGuard(const CCallDepthGuard&) = delete;
  CCallDepthGuard& operator=(const CCallDepthGuard&) = delete;
};

CScriptFunction* LookUpFunction(const CString& name) {
  if (g_CurrentSourceFile != nullptr) {
    if (CScriptFunction* f = g_CurrentSourceFile->FindStaticFunction(name)) return f;
  }
  if (g_CurrentScript != nullptr) return g_CurrentScript->FindFunction(name);
  return static_cast<CScriptFunction*>(FindSymbolByName(g_BuiltinFunctions, name));
}

}  // namespace

CCallSite::CCallSite(const CString& name, CScriptFunction* function)
    : function(function), name(name), resultCell_(ScriptAlloc(8)) {}

CCallSite::~CCallSite() {
  DeleteIfLive(arguments);
  ScriptFree(resultCell_);
}

void CCallSite::AddArgument(CExpression* expression) {
  auto* argument = new CArgument(expression);
  if (tail_ == nullptr) arguments = argument;
  else tail_->SetNext(argument);
  tail_ = argument;
  ++argumentCount;
}

void CCallSite::Call() {
  CCallDepthGuard depth;
  // A fault or flow exception leaves the frame to the interpreter's reset.
  auto* frame = new CCallFrame(function, resultCell_);
  int i = 0;
  for (CArgument* a = arguments; a != nullptr; a = a->GetNextArgument()) {
    a->GetExpression()->EvaluateInto(frame->GetCell(i++));
  }
  frame->Call();
  delete frame;
}

void CCallSite::DumpArguments(int depth) {
  for (CArgument* a = arguments; a != nullptr; a = a->GetNextArgument()) {
    CExpression::DumpTree(a->GetExpression(), depth + 1);
  }
}

CExpression* CreateTypedFunctionCall(const char* position, const CString& name, CScriptFunction* function,
                                     int count, CArgument* arguments) {
  if (function == nullptr) function = LookUpFunction(name);
  if (function == nullptr) {
    bool isMapFunction = g_CurrentScript != nullptr && g_CurrentScript->FindMapFunction(name) != nullptr;
    ReportScriptError(position, isMapFunction ? kError1003 : kError1002, name.GetText());
    return nullptr;
  }
  if (function->GetParameterCount() != count) {
    ReportScriptError(position, kError1004, name.GetText(), count);
    return nullptr;
  }
  ScriptType returnType = function->GetReturnType();
  CCallSite* site = nullptr;
  CExpression* call = WithKind(ScalarKind(returnType), [&](auto kind) -> CExpression* {
    auto* node = new CFunctionCall<decltype(kind)::value>(returnType, position, CString(), function);
    site = &node->GetSite();
    return node;
  });
  CVariable* parameter = function->GetVariables();
  CArgument* argument = arguments;
  for (int i = 1; i <= count && argument != nullptr && parameter != nullptr; ++i) {
    // The old argument lets go of its expression before it is resolved.
    CExpression* value = argument->TakeExpression();
    value = value != nullptr ? value->Resolve() : nullptr;
    if (value != nullptr && value->GetType() != parameter->GetType()) {
      value = CCastOperator<>::CreateCast(position, value, parameter->GetType());
    }
    if (value == nullptr) {
      ReportScriptError(position, kError1005, name.GetText(), i);
      return nullptr;
    }
    site->AddArgument(value);
    argument = argument->GetNextArgument();
    parameter = parameter->GetNextVariable();
  }
  return call;
}
