#pragma once
// Calls of script functions and built-ins. Evaluating a call builds a frame
// for the callee, evaluates the arguments into its parameter cells (left to
// right, in the caller's scope), runs it and hands out what the callee left
// in the node's result cell.

#include <cstdio>
#include <vector>

#include "script/nodes/Argument.h"
#include "script/runtime/ScriptFunction.h"

// What every call class holds: the function, the name as written, the
// arguments in source order and the result cell (8 zero-filled bytes of
// script memory, so a first call that writes nothing yields 0, 0.0, "" or
// null).
class CCallSite {
 public:
  CCallSite(const CString& name, CScriptFunction* function);
  ~CCallSite();
  CCallSite(const CCallSite&) = delete;
  CCallSite& operator=(const CCallSite&) = delete;

  void AddArgument(CExpression* expression);
  // Runs the callee; the caller then reads the result cell. Compiled into
  // the call nodes' own evaluation (FunctionCall.cpp), so that a script call
  // costs one native frame.
  void Call();
  // The value the callee left: a number or an address read straight from
  // the cell, which the node keeps live (a cell the memory could not give
  // stops the run as address 0).
  template <ValueKind K>
  [[gnu::always_inline]] Native<K> Result() const {
    if constexpr (K == String) {
      return LoadCell<K>(resultCell_);
    } else {
      if (resultCell_ == 0) [[unlikely]] ThrowBadScriptAddress(0);
      Native<K> value;
      std::memcpy(&value, ScriptHostAddress(resultCell_), sizeof(value));
      return value;
    }
  }
  void DumpArguments(int depth);
  // Frees the text of a string result.
  void FreeStringResult() { FreeStringCell(resultCell_); }

  CScriptFunction* function;
  CString name;
  int argumentCount = 0;
  CArgument* arguments = nullptr;
  ScriptAddr resultCell_;

 private:
  // An argument as the call evaluates it: its node (read without a virtual
  // call when it is a plain variable or a constant) and how it is stored.
  struct CPassedArgument {
    COperand value;
    CCellStore store;
  };
  // Evaluates argument i into cell i of the new frame, left to right, while
  // the caller's frame is still current. Checked: a parameter may lack a
  // cell, and the frame was zero-filled whole; else each argument writes
  // its parameter's whole slot (see CCellStore::StoreInSlot).
  template <bool Checked>
  [[gnu::always_inline]] void StoreArguments(CCallFrame& frame);
  // The call of a function that is not IsDirectlyCallable.
  [[gnu::noinline]] void CallGeneral();

  CArgument* tail_ = nullptr;
  std::vector<CPassedArgument> passed_;
};

// The typed call for the function (looked up by name when null), with each
// argument resolved and converted to its parameter's type; null after a
// reported error.
CExpression* CreateTypedFunctionCall(const char* position, const CString& name, CScriptFunction* function,
                                     int count, CArgument* arguments);

template <ValueKind K = Int>
class CFunctionCall final : public CDirectValue<CFunctionCall<K>, CTypedExpression<K>> {
  using Direct = CDirectValue<CFunctionCall<K>, CTypedExpression<K>>;

 public:
  CFunctionCall(ScriptType type, const char* position, const CString& name, CScriptFunction* function)
      : Direct(type, position), site_(name, function) {}
  ~CFunctionCall() override {
    if constexpr (K == String) site_.FreeStringResult();
  }

  // The parser's node for name( ... ).
  static CFunctionCall<Int>* Create(const char* position, const CString& name) {
    return new CFunctionCall<Int>(kTypeVoid, position, name, nullptr);
  }
  void AddArgument(CExpression* expression) { site_.AddArgument(expression); }
  CCallSite& GetSite() { return site_; }

  Native<K> Evaluate() override;
  CExpression* Resolve() override {
    CExpression* typed = CreateTypedFunctionCall(this->position_, site_.name, site_.function, site_.argumentCount,
                                                 site_.arguments);
    CArgument* old = site_.arguments;
    site_.arguments = nullptr;
    CArgument::DetachExpressions(old);
    delete this;
    return typed;
  }
  void DumpNode(int depth) override {
    std::printf("CFunctionCall( %s )\n", site_.name.GetText());
    site_.DumpArguments(depth);
  }

 private:
  CCallSite site_;
};

// The call nodes of every kind are compiled once, with the call itself.
extern template class CFunctionCall<Char>;
extern template class CFunctionCall<Int>;
extern template class CFunctionCall<Float>;
extern template class CFunctionCall<Double>;
extern template class CFunctionCall<String>;
extern template class CFunctionCall<Ptr>;
extern template class CFunctionCall<CharP>;
extern template class CFunctionCall<IntP>;
extern template class CFunctionCall<FloatP>;
extern template class CFunctionCall<DoubleP>;
extern template class CFunctionCall<StringP>;
extern template class CFunctionCall<PtrP>;
