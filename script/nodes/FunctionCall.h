#pragma once
// Calls of script functions and built-ins. Evaluating a call builds a frame
// for the callee, evaluates the arguments into its parameter cells (left to
// right, in the caller's scope), runs it and hands out what the callee left
// in the node's result cell.
//
// A compile keeps every call of the program twice over for a while: all
// files are parsed before any is checked, so each call's parser node lives
// until the checks replace it with a typed one. Both kinds therefore keep
// their arguments in a tail of the node's own block, sized when the node is
// made, rather than in list entries or a vector of their own; and a parser
// node's block is made large enough for the typed call of as many
// arguments, so that the typed calls of a check reuse the blocks the parser
// nodes before them gave back instead of needing more memory.

#include <cstdint>
#include <cstdio>
#include <new>

#include "script/nodes/Argument.h"
#include "script/runtime/ScriptFunction.h"

// An argument as the typed call evaluates it: its node (read without a
// virtual call when it is a plain variable or a constant) and how it is
// stored.
struct CPassedArgument {
  COperand value;
  CCellStore store;

  void Set(CExpression* expression) {
    value = expression;
    store = CCellStore(value);
  }
};

// The bytes of a node's tail (see the operator new of the call nodes).
struct CNodeTail {
  std::size_t bytes;
};

// The typed call of the function, with each of the count arguments (which
// the call takes over from the array; it does not keep the array) resolved
// and converted to its parameter's type; looked up by name when function is
// null. Null after a reported error; the arguments not yet taken then stay
// as they are, for the registry to reclaim.
CExpression* CreateTypedFunctionCall(const char* position, const CString& name, CScriptFunction* function,
                                     int count, CExpression** arguments);

// The parser's node for name( ... ): the name and the arguments, untyped.
// Resolve looks the function up and hands the arguments to the typed call.
class CCallSyntax final : public CTypedExpression<Int> {
 public:
  // A call with room for as many arguments as the parser found.
  static CCallSyntax* Create(const char* position, const CString& name, std::uint32_t room = 0);
  ~CCallSyntax() override;

  // Appends an argument: into the room left at creation, else into a list
  // behind it (for callers that add arguments one at a time).
  void AddArgument(CExpression* expression);

  // Never evaluated: only typed nodes run.
  std::int32_t Evaluate() override { return 0; }
  CExpression* Resolve() override;
  void DumpNode(int depth) override;

  static void operator delete(CCallSyntax* node, std::destroying_delete_t);
  static void* operator new(std::size_t size, CNodeTail tail) { return CScriptObject::operator new(size + tail.bytes); }
  // For a constructor that throws.
  static void operator delete(void* block, CNodeTail tail) {
    CScriptObject::operator delete(block, sizeof(CCallSyntax) + tail.bytes);
  }

 private:
  CCallSyntax(const char* position, std::uint32_t room, const CString& name);
  // The bytes behind the node in its block.
  static std::size_t TailBytes(std::uint32_t room, std::uint32_t nameLength);
  CExpression** Slots() { return reinterpret_cast<CExpression**>(this + 1); }
  char* Name() { return reinterpret_cast<char*>(Slots() + room_); }

  std::uint32_t room_;
  std::uint32_t used_ = 0;
  std::uint32_t nameLength_;
  // The arguments beyond the room, in order.
  CArgument* more_ = nullptr;
  CArgument* moreTail_ = nullptr;
  // Followed by room_ argument slots and the name with its NUL.
};

// The typed call. Its arguments follow the node in its block, so the node
// holds only where they end; the result cell is 8 zero-filled bytes of
// script memory, so a first call that writes nothing yields 0, 0.0, "" or
// null.
template <ValueKind K = Int>
class CFunctionCall final : public CDirectValue<CFunctionCall<K>, CTypedExpression<K>> {
  using Direct = CDirectValue<CFunctionCall<K>, CTypedExpression<K>>;

 public:
  // A call with count empty arguments, to be set through Arguments.
  static CFunctionCall* New(ScriptType type, const char* position, CScriptFunction* function, std::uint32_t count) {
    return new (CNodeTail{count * sizeof(CPassedArgument)}) CFunctionCall(type, position, function, count);
  }
  // The size of the block of a call with count arguments.
  static constexpr std::size_t BlockSize(std::uint32_t count) {
    return sizeof(CFunctionCall) + count * sizeof(CPassedArgument);
  }
  ~CFunctionCall() override {
    if constexpr (K == String) FreeStringCell(resultCell_);
    ScriptFree(resultCell_);
    for (CPassedArgument* a = Arguments(); a != end_; ++a) DeleteIfLive(a->value);
  }

  // The parser's node for name( ... ).
  static CCallSyntax* Create(const char* position, const CString& name) {
    return CCallSyntax::Create(position, name);
  }
  [[gnu::always_inline]] CPassedArgument* Arguments() { return reinterpret_cast<CPassedArgument*>(this + 1); }

  Native<K> Evaluate() override;
  CExpression* Resolve() override { return this; }
  void DumpNode(int depth) override {
    std::printf("CFunctionCall( %s )\n", function_->GetName().GetText());
    for (CPassedArgument* a = Arguments(); a != end_; ++a) CExpression::DumpTree(a->value, depth + 1);
  }

  static void operator delete(CFunctionCall* node, std::destroying_delete_t) {
    auto size = static_cast<std::size_t>(reinterpret_cast<char*>(node->end_) - reinterpret_cast<char*>(node));
    node->~CFunctionCall();
    CScriptObject::operator delete(node, size);
  }
  static void* operator new(std::size_t size, CNodeTail tail) { return CScriptObject::operator new(size + tail.bytes); }
  // For a constructor that throws.
  static void operator delete(void* block, CNodeTail tail) {
    CScriptObject::operator delete(block, sizeof(CFunctionCall) + tail.bytes);
  }

 private:
  CFunctionCall(ScriptType type, const char* position, CScriptFunction* function, std::uint32_t count)
      : Direct(type, position), resultCell_(ScriptAlloc(8)), function_(function), end_(Arguments() + count) {
    for (CPassedArgument* a = Arguments(); a != end_; ++a) new (a) CPassedArgument{};
  }

  ScriptAddr resultCell_;
  CScriptFunction* function_;
  // Behind the last argument: the end of the node's block. An end rather
  // than a count, because a call runs through its arguments to an end.
  CPassedArgument* end_;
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
