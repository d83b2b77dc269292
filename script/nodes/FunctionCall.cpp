#include "script/nodes/FunctionCall.h"

#include <algorithm>
#include <cstring>
#include <vector>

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

// Evaluates argument i into cell i of the new frame, left to right, while
// the caller's frame is still current. Checked: a parameter may lack a cell,
// and the frame was zero-filled whole; else each argument writes its
// parameter's whole slot (see CCellStore::StoreInSlot).
template <bool Checked>
[[gnu::always_inline]] inline void StoreArguments(CCallFrame& frame, CScriptFunction* function,
                                                  const CPassedArgument* arguments, const CPassedArgument* end) {
  // Until the call makes it current the frame is in no chain, so a stop or
  // a flow exception from an argument would leave it to nobody.
  try {
    // The frame's cells stay where they are: calls inside the arguments
    // push their frames above it.
    ScriptAddr base = frame.GetBase();
    const std::uint32_t* offsets = function->GetCellOffsets();
    for (const CPassedArgument* argument = arguments; argument != end; ++argument) {
      std::uint32_t offset = *offsets++;
      // A parameter without a cell (a const) fails as address 0 does.
      if (Checked && offset == CVariable::kNoFrameCell) {
        argument->value->EvaluateInto(0);
      } else if (Checked) {
        argument->store.Store(argument->value, base + offset);
      } else {
        argument->store.StoreInSlot(argument->value, base + offset);
      }
    }
  } catch (...) {
    delete &frame;
    throw;
  }
}

// The call of a function that is not IsDirectlyCallable, out of the way of
// the short one.
[[gnu::noinline]] void CallGeneral(CScriptFunction* function, ScriptAddr resultCell, const CPassedArgument* arguments,
                                   const CPassedArgument* end) {
  auto* frame = new CCallFrame(function, resultCell);
  if (arguments != end) StoreArguments<true>(*frame, function, arguments, end);
  frame->Call();
  delete frame;
}

// The value the callee left: a number or an address read straight from the
// cell, which the node keeps live (a cell the memory could not give stops
// the run as address 0).
template <ValueKind K>
[[gnu::always_inline]] inline Native<K> CallResult(ScriptAddr cell) {
  if constexpr (K == String) {
    return LoadCell<K>(cell);
  } else {
    if (cell == 0) [[unlikely]] ThrowBadScriptAddress(0);
    Native<K> value;
    std::memcpy(&value, ScriptHostAddress(cell), sizeof(value));
    return value;
  }
}

}  // namespace

// One function does the whole call of a script function (cells, arguments,
// the statement loop, the return), compiled into the call node's
// evaluation, so that a call costs one native frame.
template <ValueKind K>
Native<K> CFunctionCall<K>::Evaluate() {
  CScriptFunction* callee = function_;
  if (!callee->IsDirectlyCallable()) [[unlikely]] {
    CallGeneral(callee, resultCell_, Arguments(), end_);
  } else {
    auto* frame = new CCallFrame(callee, resultCell_, CCallFrame::LaidOut{});
    if (Arguments() != end_) StoreArguments<false>(*frame, callee, Arguments(), end_);
    // From here a stop or flow exception leaves the frame in the chain,
    // which the run routine or the game-flow loop reclaims.
    frame->CallScript();
    delete frame;
  }
  return CallResult<K>(resultCell_);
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

CExpression* CreateTypedFunctionCall(const char* position, const CString& name, CScriptFunction* function,
                                     int count, CExpression** arguments) {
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
  auto count32 = static_cast<std::uint32_t>(count);
  // Made before its arguments are resolved, with every argument empty, so
  // that a call abandoned by an error below is safe for the registry to
  // delete.
  CPassedArgument* passed = nullptr;
  CExpression* call = WithKind(ScalarKind(returnType), [&](auto kind) -> CExpression* {
    auto* node = CFunctionCall<decltype(kind)::value>::New(returnType, position, function, count32);
    passed = node->Arguments();
    return node;
  });
  CVariable* parameter = function->GetVariables();
  for (std::uint32_t i = 0; i < count32; ++i) {
    // The array lets go of the argument before it is resolved.
    CExpression* value = arguments[i];
    arguments[i] = nullptr;
    value = value != nullptr ? value->Resolve() : nullptr;
    if (value != nullptr && value->GetType() != parameter->GetType()) {
      value = CCastOperator<>::CreateCast(position, value, parameter->GetType());
    }
    if (value == nullptr) {
      ReportScriptError(position, kError1005, name.GetText(), static_cast<int>(i) + 1);
      return nullptr;
    }
    passed[i].Set(value);
    parameter = parameter->GetNextVariable();
  }
  return call;
}

CCallSyntax::CCallSyntax(const char* position, std::uint32_t room, const CString& name)
    : CTypedExpression<Int>(kTypeVoid, position),
      room_(room),
      nameLength_(static_cast<std::uint32_t>(name.GetLength())) {
  std::memcpy(Name(), name.GetText(), nameLength_ + 1);
}

std::size_t CCallSyntax::TailBytes(std::uint32_t room, std::uint32_t nameLength) {
  std::size_t own = sizeof(CCallSyntax) + room * sizeof(CExpression*) + nameLength + 1;
  return std::max(own, CFunctionCall<>::BlockSize(room)) - sizeof(CCallSyntax);
}

CCallSyntax* CCallSyntax::Create(const char* position, const CString& name, std::uint32_t room) {
  auto nameLength = static_cast<std::uint32_t>(name.GetLength());
  return new (CNodeTail{TailBytes(room, nameLength)}) CCallSyntax(position, room, name);
}

CCallSyntax::~CCallSyntax() {
  CExpression** slots = Slots();
  for (std::uint32_t i = 0; i < used_; ++i) DeleteIfLive(slots[i]);
  DeleteIfLive(more_);
}

void CCallSyntax::operator delete(CCallSyntax* node, std::destroying_delete_t) {
  std::size_t size = sizeof(CCallSyntax) + TailBytes(node->room_, node->nameLength_);
  node->~CCallSyntax();
  CScriptObject::operator delete(node, size);
}

void CCallSyntax::AddArgument(CExpression* expression) {
  if (used_ < room_) {
    Slots()[used_++] = expression;
    return;
  }
  auto* argument = new CArgument(expression);
  if (moreTail_ == nullptr) more_ = argument;
  else moreTail_->SetNext(argument);
  moreTail_ = argument;
}

CExpression* CCallSyntax::Resolve() {
  std::vector<CExpression*> gathered;
  CExpression** arguments = Slots();
  std::uint32_t count = used_;
  if (more_ != nullptr) {
    gathered.assign(arguments, arguments + used_);
    for (CArgument* a = more_; a != nullptr; a = a->GetNextArgument()) gathered.push_back(a->GetExpression());
    arguments = gathered.data();
    count = static_cast<std::uint32_t>(gathered.size());
  }
  CExpression* typed = CreateTypedFunctionCall(position_, CString(Name()), nullptr, static_cast<int>(count), arguments);
  // The arguments belong to the typed call now, or were left to the
  // registry by an error.
  used_ = 0;
  CArgument::DetachExpressions(more_);
  more_ = moreTail_ = nullptr;
  delete this;
  return typed;
}

void CCallSyntax::DumpNode(int depth) {
  std::printf("CFunctionCall( %s )\n", Name());
  CExpression** slots = Slots();
  for (std::uint32_t i = 0; i < used_; ++i) CExpression::DumpTree(slots[i], depth + 1);
  for (CArgument* a = more_; a != nullptr; a = a->GetNextArgument()) CExpression::DumpTree(a->GetExpression(), depth + 1);
}
