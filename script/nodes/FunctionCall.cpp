#include "script/nodes/FunctionCall.h"

#include "script/ScriptMessages.h"
#include "script/nodes/CastOperator.h"
#include "script/runtime/BuiltinRegistry.h"
#include "script/runtime/FrameRun.h"
#include "script/runtime/Script.h"
#include "script/runtime/SourceFile.h"

namespace {

CScriptFunction* LookUpFunction(const CString& name) {
  if (g_CurrentSourceFile != nullptr) {
    if (CScriptFunction* f = g_CurrentSourceFile->FindStaticFunction(name)) return f;
  }
  if (g_CurrentScript != nullptr) return g_CurrentScript->FindFunction(name);
  return FindBuiltinFunction(name);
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
  COperand value = expression;
  passed_.push_back({value, CCellStore(value)});
}

template <bool Checked>
inline void CCallSite::StoreArguments(CCallFrame& frame) {
  // Until Call makes it current the frame is in no chain, so a stop or a
  // flow exception from an argument would leave it to nobody.
  try {
    // The frame's cells stay where they are: calls inside the arguments
    // push their frames above it.
    ScriptAddr base = frame.GetBase();
    const std::uint32_t* offsets = function->GetCellOffsets();
    for (const CPassedArgument& argument : passed_) {
      std::uint32_t offset = *offsets++;
      // A parameter without a cell (a const) fails as address 0 does.
      if (Checked && offset == CVariable::kNoFrameCell) {
        argument.value->EvaluateInto(0);
      } else if (Checked) {
        argument.store.Store(argument.value, base + offset);
      } else {
        argument.store.StoreInSlot(argument.value, base + offset);
      }
    }
  } catch (...) {
    delete &frame;
    throw;
  }
}

// One function does the whole call of a script function (cells, arguments,
// the statement loop, the return), compiled into the call node's evaluation,
// so that a call costs one native frame.
[[gnu::always_inline]] inline void CCallSite::Call() {
  CScriptFunction* callee = function;
  if (!callee->IsDirectlyCallable()) [[unlikely]] {
    CallGeneral();
    return;
  }
  auto* frame = new CCallFrame(callee, resultCell_, CCallFrame::LaidOut{});
  if (!passed_.empty()) StoreArguments<false>(*frame);
  // From here a stop or flow exception leaves the frame in the chain, which
  // the run routine or the game-flow loop reclaims.
  frame->CallScript();
  delete frame;
}

template <ValueKind K>
Native<K> CFunctionCall<K>::Evaluate() {
  site_.Call();
  return site_.Result<K>();
}

template class CFunctionCall<Char>;
template class CFunctionCall<Int>;
template class CFunctionCall<Float>;
template class CFunctionCall<Double>;
template class CFunctionCall<String>;
template class CFunctionCall<Ptr>;
template class CFunctionCall<CharP>;
template class CFunctionCall<IntP>;
template class CFunctionCall<FloatP>;
template class CFunctionCall<DoubleP>;
template class CFunctionCall<StringP>;
template class CFunctionCall<PtrP>;

void CCallSite::CallGeneral() {
  auto* frame = new CCallFrame(function, resultCell_);
  if (!passed_.empty()) StoreArguments<true>(*frame);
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
