#pragma once
// The expression node protocol. Parsers build untyped nodes (type 0); the
// owner of a root calls Resolve once, which types every node by its
// operands' type codes, reports type errors and folds constant subtrees; at
// run time only typed nodes are evaluated, and a typed node's Evaluate never
// tests a type.
//
// The typed bases come in three layers:
//   CExpression              - the protocol every node answers;
//   CValueExpression<V>      - the per-value operations written once in terms
//                              of Evaluate (V is the native value type); all
//                              seven pointer kinds share
//                              CValueExpression<ScriptAddr>, so an operator
//                              reads any pointer operand through it;
//   CTypedExpression<K>      - one per value kind; differs only in the
//                              constant class its Fold creates.

#include <bit>
#include <cstdint>
#include <cstring>

#include "script/Arithmetic.h"
#include "script/ValueKind.h"
#include "script/runtime/ScriptFunction.h"
#include "script/runtime/ScriptObject.h"
#include "script/runtime/SourcePosition.h"

class CBinaryOperands;
struct CElementOperands;

// What a loop may test and step itself, without asking its nodes: an int
// local of the current frame compared with an int constant or another int
// local, and an int local stepped by one.
enum class IntRelation : std::uint8_t { Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };
struct CLocalIntTest {
  const CVariable* left;
  IntRelation relation;
  const CVariable* right;  // null: the constant
  std::int32_t constant;
};
struct CLocalIntStep {
  const CVariable* variable;
  std::int32_t sign;
};

class CExpression : public CScriptObject {
 public:
  CExpression(ScriptType type, CSourcePosition position) : position_(position), type_(type), classByte_(0) {}

  // Consumes the node: the value of a constant expression as an int, else 0.
  virtual int TakeConstantInt() = 0;
  // Evaluates for side effects and drops the value.
  virtual void Execute() = 0;
  virtual int EvaluateInt() = 0;
  virtual bool EvaluateBool() = 0;
  // Stores the value into a cell of the node's type (a string by assignment).
  virtual void EvaluateInto(ScriptAddr cell) = 0;
  // Prints the subtree to standard output (a diagnostic aid for tests).
  void Dump(int depth) { DumpTree(this, depth); }
  virtual bool IsConstant() { return false; }
  virtual bool IsLValue() { return false; }
  // The element count of an array operand, else 0.
  virtual int GetArrayLength() { return 0; }
  // Consumes the node: a constant in its place when it is constant.
  virtual CExpression* Fold() = 0;
  // Consumes the node: the typed (and folded) replacement, or null after a
  // reported error.
  virtual CExpression* Resolve() = 0;
  // The script address of an lvalue's cell; 0 for other nodes.
  virtual ScriptAddr GetAddress() { return 0; }
  // What an operator may read without asking the node (see COperand): the
  // variable of a plain number or pointer reference, the bits of a number or
  // pointer constant.
  virtual const CVariable* GetPlainVariable() { return nullptr; }
  virtual bool GetConstantBits(std::uint64_t*) { return false; }
  // The array variable of a plain reference to an array (whose value is the
  // address of its first element), else null.
  virtual const CVariable* GetPlainArray() { return nullptr; }
  // The base and index of a subscript by a plain int of a plain pointer or
  // array, else null.
  virtual const CElementOperands* GetPlainElement() { return nullptr; }
  // Whether evaluating the node has no effect but reading memory (it may
  // still stop the run): constants, variables, and operators over such
  // operands that assign nothing and call nothing.
  virtual bool IsPureValue() { return false; }
  // Whether the node stands for a cell whose address can be had without any
  // effect: a variable, or an element of a subscript of pure values.
  virtual bool IsPureCell() { return false; }
  // A typed node of one of those two shapes describes itself (see
  // CLocalIntTest); every other node answers false.
  virtual bool GetLocalIntTest(CLocalIntTest*) { return false; }
  virtual bool GetLocalIntStep(CLocalIntStep*) { return false; }
  // The node's own line, then its children one level deeper.
  virtual void DumpNode(int depth) = 0;
  // A binary node's operands; null for other nodes. Long left-leaning
  // chains (1 + 2 + 3 + ...) are resolved and destroyed through it in a
  // loop, since recursion would need native stack in proportion to their
  // length.
  virtual CBinaryOperands* AsBinary() { return nullptr; }

  // Two blanks per level, then "(type) " and the node's DumpNode, or "NULL".
  static void DumpTree(CExpression* node, int depth);

  ScriptType GetType() const { return type_; }
  const char* GetPosition() const { return position_; }

 protected:
  // Sixteen bytes with the table pointer: a node whose own fields start
  // with a pointer adds them without padding.
  CSourcePosition position_;
  // A type code needs 24 bits (its base type lies in bits 16-23, its pointer
  // depth below), which leaves a byte beside it that the node's class may
  // keep for itself, where padding would be anyway.
  ScriptType type_ : 24;
  std::uint8_t classByte_;
};

// What one native value type needs from storage, conversions and truth.
template <typename V> struct ValueOps;

template <> struct ValueOps<std::int8_t> {
  static int ToInt(std::int8_t v) { return v; }
  static bool ToBool(std::int8_t v) { return v != 0; }
  [[gnu::always_inline]] static std::int8_t Load(ScriptAddr cell) { return ReadScript<std::int8_t>(cell); }
  [[gnu::always_inline]] static void Store(ScriptAddr cell, std::int8_t v) { WriteScript(cell, v); }
};
template <> struct ValueOps<std::int32_t> {
  static int ToInt(std::int32_t v) { return v; }
  static bool ToBool(std::int32_t v) { return v != 0; }
  [[gnu::always_inline]] static std::int32_t Load(ScriptAddr cell) { return ReadScript<std::int32_t>(cell); }
  [[gnu::always_inline]] static void Store(ScriptAddr cell, std::int32_t v) { WriteScript(cell, v); }
};
template <> struct ValueOps<ScriptAddr> {
  static int ToInt(ScriptAddr v) { return FromBits(v); }
  static bool ToBool(ScriptAddr v) { return v != 0; }
  [[gnu::always_inline]] static ScriptAddr Load(ScriptAddr cell) { return ReadScript<ScriptAddr>(cell); }
  [[gnu::always_inline]] static void Store(ScriptAddr cell, ScriptAddr v) { WriteScript(cell, v); }
};
template <> struct ValueOps<float> {
  static int ToInt(float v) { return FloatToInt(v); }
  static bool ToBool(float v) { return FloatTruth(v); }
  [[gnu::always_inline]] static float Load(ScriptAddr cell) { return ReadScript<float>(cell); }
  [[gnu::always_inline]] static void Store(ScriptAddr cell, float v) { WriteScript(cell, v); }
};
template <> struct ValueOps<double> {
  static int ToInt(double v) { return FloatToInt(v); }
  static bool ToBool(double v) { return FloatTruth(v); }
  [[gnu::always_inline]] static double Load(ScriptAddr cell) { return ReadScript<double>(cell); }
  [[gnu::always_inline]] static void Store(ScriptAddr cell, double v) { WriteScript(cell, v); }
};
template <> struct ValueOps<CString> {
  // Used as an int (outside the explicit casts) a string is its truth value.
  static int ToInt(const CString& v) { return ToBool(v) ? 1 : 0; }
  static bool ToBool(const CString& v) { return v.GetText()[0] != '\0'; }
  static CString Load(ScriptAddr cell) { return ReadStringCell(cell); }
  static void Store(ScriptAddr cell, const CString& v) { AssignStringCell(cell, v); }
};

// A cell of kind K read or written at a script address.
template <ValueKind K>
[[gnu::always_inline]] inline Native<K> LoadCell(ScriptAddr cell) {
  return ValueOps<Native<K>>::Load(cell);
}
template <ValueKind K>
[[gnu::always_inline]] inline void StoreCell(ScriptAddr cell, const Native<K>& v) {
  ValueOps<Native<K>>::Store(cell, v);
}

template <typename V>
class CValueExpression : public CExpression {
 public:
  using CExpression::CExpression;
  using Ops = ValueOps<V>;

  virtual V Evaluate() = 0;

  int TakeConstantInt() override {
    if (!IsConstant()) {
      delete this;
      return 0;
    }
    CExpression* resolved = Resolve();
    if (resolved == nullptr) return 0;
    int value = resolved->EvaluateInt();
    delete resolved;
    return value;
  }
  void Execute() override { Evaluate(); }
  int EvaluateInt() override { return Ops::ToInt(Evaluate()); }
  bool EvaluateBool() override { return Ops::ToBool(Evaluate()); }
  void EvaluateInto(ScriptAddr cell) override { Ops::Store(cell, Evaluate()); }
};

template <ValueKind K>
class CTypedExpression : public CValueExpression<Native<K>> {
 public:
  using CValueExpression<Native<K>>::CValueExpression;
  static constexpr ValueKind kKind = K;
  CExpression* Fold() override;  // defined with the constants
};

// The value protocol answered by a final node class with its own Evaluate
// called directly, so that asking a node for an int, a truth value or a
// stored value costs one virtual call, not two. Self is the final class.
template <class Self, class Base>
class CDirectValue : public Base {
 public:
  using Base::Base;
  using Ops = typename Base::Ops;

  // Flattened: the node's own evaluation is compiled into each of these.
  [[gnu::flatten]] void Execute() override { Me()->Self::Evaluate(); }
  [[gnu::flatten]] int EvaluateInt() override { return Ops::ToInt(Me()->Self::Evaluate()); }
  [[gnu::flatten]] bool EvaluateBool() override { return Ops::ToBool(Me()->Self::Evaluate()); }
  [[gnu::flatten]] void EvaluateInto(ScriptAddr cell) override { Ops::Store(cell, Me()->Self::Evaluate()); }

 private:
  Self* Me() { return static_cast<Self*>(this); }
};

// Any pointer kind, read as an address.
using CAddressExpression = CValueExpression<ScriptAddr>;

using CCharExpression = CTypedExpression<Char>;
using CIntExpression = CTypedExpression<Int>;
using CFloatExpression = CTypedExpression<Float>;
using CDoubleExpression = CTypedExpression<Double>;
using CStringExpression = CTypedExpression<String>;
using CPointerExpression = CTypedExpression<Ptr>;
using CCharPointerExpression = CTypedExpression<CharP>;
using CIntPointerExpression = CTypedExpression<IntP>;
using CFloatPointerExpression = CTypedExpression<FloatP>;
using CDoublePointerExpression = CTypedExpression<DoubleP>;
using CStringPointerExpression = CTypedExpression<StringP>;
using CPointerPointerExpression = CTypedExpression<PtrP>;

// The value of a node of kind K. The factories guarantee that a node's C++
// base follows from its type code, so the cast always names a real base.
template <ValueKind K>
Native<K> EvaluateAs(CExpression* node) {
  return static_cast<CValueExpression<Native<K>>*>(node)->Evaluate();
}

// The host address of a variable's cell in the current activation. The
// cell lies in storage the interpreter keeps live (a frame on the frame
// stack, a block of a variable table), so only a missing one (no frame or
// table, a block the memory could not give) needs a check.
[[gnu::always_inline]] inline unsigned char* VariablePlace(const CVariable* variable) {
  return ScriptHostAddress(UsableVariableCell(variable));
}

// The address of an array variable's first element in the current
// activation: 0 without a frame or table (every use of 0 fails the address
// check); a block the memory could not give stops the run.
[[gnu::always_inline]] inline ScriptAddr ArrayAddress(const CVariable* variable) {
  ScriptAddr cell = VariableCell(variable);
  if (cell == 0 && (variable->GetScopeLevel() & 3) != kScopeFrame) [[unlikely]] {
    if (g_VariableTables[variable->GetScopeLevel() & 3] != nullptr) ThrowScriptOutOfMemory();
  }
  return cell;
}

struct CElementOperands;

// An operator's operand: the node, and what the operator can read from it
// directly, chosen when the operand is set (the tree is built and resolved
// before it runs): a plain variable, a plain array, a constant, or an
// element of an array or pointer subscripted by a plain int (see
// CElementOperands). Reading through it costs no virtual call in those
// cases.
//
// Sixteen bytes, as a compile makes two or three operands per source line:
// the node's address shares its word with the way the operand reads (see
// word_), and the second word holds what that way reads.
class COperand {
 public:
  COperand(CExpression* node = nullptr) { Set(node); }  // NOLINT: stands for the node
  COperand& operator=(CExpression* node) {
    Set(node);
    return *this;
  }
  operator CExpression*() const { return Node(); }  // NOLINT
  CExpression* operator->() const { return Node(); }

  template <ValueKind K>
  [[gnu::always_inline]] Native<K> Read() const {
    if constexpr (K == String) {
      return EvaluateAs<K>(OwnNode());
    } else if constexpr (IsPointerKind(K)) {
      // Arrays first: a pointer operand is most often an array.
      Native<K> value;
      Mode mode = GetMode();
      if (mode == Mode::Array) value = ArrayAddress(variable_);
      else if (mode == Mode::FrameVariable) std::memcpy(&value, FrameBytes(), sizeof(value));
      else if (mode == Mode::Node) value = EvaluateAs<K>(OwnNode());
      else if (mode == Mode::Element) value = LoadCell<K>(ElementAddress<K>());
      else value = ReadPlain<K>();
      return value;
    } else {
      // Locals first: they are the most frequent operands.
      Native<K> value;
      Mode mode = GetMode();
      if (mode == Mode::FrameVariable) std::memcpy(&value, FrameBytes(), sizeof(value));
      else if (mode == Mode::Constant) std::memcpy(&value, &bits_, sizeof(value));
      else if (mode == Mode::Node) value = EvaluateAs<K>(OwnNode());
      else if (mode == Mode::Element) value = LoadCell<K>(ElementAddress<K>());
      else std::memcpy(&value, VariablePlace(variable_), sizeof(value));
      return value;
    }
  }
  bool IsVariable() const { return GetMode() == Mode::FrameVariable || GetMode() == Mode::TableVariable; }
  // A variable, an array or a constant: read without effects or calls.
  bool IsPlain() const { return GetMode() != Mode::Node && GetMode() != Mode::Element; }
  // Read only through its node's evaluation.
  bool IsNode() const { return GetMode() == Mode::Node; }
  // Whether the operand is a cell that can be addressed without effects (a
  // variable, an element of a subscript of pure values), so that its address
  // may be taken early and its value read in place.
  bool IsPureCell() const {
    return GetMode() == Mode::Node ? (nodeWord_ & kNotPureCell) == 0 : (WordFlags() & kPureCell) != 0;
  }
  // The same for an operand of kind string, in one test: a string is always
  // read through its node (see Set).
  bool IsPureStringCell() const { return (nodeWord_ & kNotPureCell) == 0; }
  // See CExpression::IsPureValue.
  bool IsPureValue() const { return GetMode() != Mode::Node || (nodeWord_ & kNotPureValue) == 0; }
  // The variable of a plain reference to a local of the current frame, else null.
  const CVariable* GetFrameVariable() const { return GetMode() == Mode::FrameVariable ? variable_ : nullptr; }
  // The value of an int constant operand (the operand's kind must be int).
  bool GetConstantInt(std::int32_t* value) const {
    if (GetMode() != Mode::Constant) return false;
    std::memcpy(value, &bits_, sizeof(*value));
    return true;
  }

  // Read<Int> of an operand known to be an int local of the current frame
  // (GetFrameVariable) or an int constant (GetConstantInt), without testing
  // its mode: for a node that chose its way when it was built.
  [[gnu::always_inline]] std::int32_t ReadFrameInt() const {
    std::int32_t value;
    std::memcpy(&value, FrameBytes(), sizeof(value));
    return value;
  }
  // An int operand computed by its node (IsNode).
  [[gnu::always_inline]] std::int32_t ReadNodeInt() const { return EvaluateAs<Int>(OwnNode()); }
  [[gnu::always_inline]] std::int32_t ReadConstantInt() const {
    std::int32_t value;
    std::memcpy(&value, &bits_, sizeof(value));
    return value;
  }

  // Host bytes of an lvalue operand's cell of kind K (not a string): a
  // variable's without a check, any other cell checked.
  template <ValueKind K>
  [[gnu::always_inline]] unsigned char* Place() const {
    Mode mode = GetMode();
    if (mode == Mode::FrameVariable) return FrameBytes();
    if (mode == Mode::TableVariable) return VariablePlace(variable_);
    if (mode == Mode::Element) return ScriptBytes(ElementAddress<K>(), KindTraits<K>::kCellSize);
    return ScriptBytes(Node()->GetAddress(), KindTraits<K>::kCellSize);
  }

  // DeleteIfLive for an operand field.
  friend void DeleteIfLive(COperand& operand) {
    CExpression* node = operand.Node();
    DeleteIfLive(node);
    operand.Set(nullptr);
  }

  // The cell of an operand that IsPureCell, of kind K; 0 when it is missing.
  template <ValueKind K>
  [[gnu::always_inline]] ScriptAddr CellAddress() const {
    if constexpr (K == String) {
      if (nodeWord_ > kNodeFlagBits) return ElementAddress<K>();
      return OwnNode()->GetAddress();
    } else {
      return GetMode() == Mode::Element ? ElementAddress<K>() : Node()->GetAddress();
    }
  }
  // The cell of an lvalue operand of kind K that is about to be written. A
  // string's comes from its node.
  template <ValueKind K>
  [[gnu::always_inline]] ScriptAddr Address() const {
    if constexpr (K != String) {
      if (GetMode() == Mode::Element) return ElementAddress<K>();
      if (GetMode() != Mode::Node) return UsableVariableCell(variable_);
      return OwnNode()->GetAddress();
    } else {
      return OwnNode()->GetAddress();
    }
  }

 private:
  // A variable of a frame is found from the current frame's cells alone.
  enum class Mode : std::uint8_t { Node, FrameVariable, TableVariable, Constant, Array, Element };
  // Flags of an operand not read through its node (see word_).
  static constexpr std::uint8_t kPureCell = 1;
  // Flags of an operand read through its node (see nodeWord_).
  static constexpr std::uintptr_t kNotPureCell = 1;
  static constexpr std::uintptr_t kNotPureValue = 2;
  static constexpr std::uintptr_t kNodeFlagBits = 7;

  // The node's address in the low 48 bits of word_ (the address space of
  // user programs leaves the top 16 bits of an address zero); the mode in
  // its top byte, so that testing it is one byte compare as it would be in
  // a field of its own; for an operand not read through its node, the flags
  // in the byte below. An operand read through its node has mode 0, so that
  // its word is the node's address as it is, with nothing to clear on the
  // way to a virtual call.
  static constexpr int kFlagShift = 48;
  static constexpr int kModeShift = 56;
  static constexpr std::uintptr_t kAddressBits = (std::uintptr_t{1} << kFlagShift) - 1;
  static_assert(std::endian::native == std::endian::little, "the mode and flags are read as bytes of the word");
  static_assert(sizeof(std::uintptr_t) == 8);

  // Out of line: it runs only as the tree is built, and inlined where a
  // node is made and read in one function (a chain's held value) it has the
  // compiler warn of reads in modes that the node cannot have.
  void Set(CExpression* node);
  Mode GetMode() const { return static_cast<Mode>(reinterpret_cast<const unsigned char*>(&word_)[7]); }
  std::uint8_t WordFlags() const { return reinterpret_cast<const unsigned char*>(&word_)[6]; }
  // The operands of an Element operand, or of a string element.
  template <ValueKind K>
  const CElementOperands* Element() const {
    if constexpr (K == String) return reinterpret_cast<const CElementOperands*>(nodeWord_);
    else return element_;
  }
  CExpression* Node() const { return reinterpret_cast<CExpression*>(word_ & kAddressBits); }
  // The node of an operand read through it (IsNode), whose word is its address.
  CExpression* OwnNode() const { return reinterpret_cast<CExpression*>(word_); }

  // A plain operand's value (see IsPlain).
  template <ValueKind K>
  [[gnu::always_inline]] Native<K> ReadPlain() const {
    Native<K> value;
    Mode mode = GetMode();
    if (mode == Mode::FrameVariable) std::memcpy(&value, FrameBytes(), sizeof(value));
    else if (mode == Mode::Constant) std::memcpy(&value, &bits_, sizeof(value));
    else if (!IsPointerKind(K) || mode == Mode::TableVariable) std::memcpy(&value, VariablePlace(variable_), sizeof(value));
    else value = static_cast<Native<K>>(ArrayAddress(variable_));
    return value;
  }
  // The address of the element of an Element operand of kind K.
  template <ValueKind K>
  [[gnu::always_inline]] ScriptAddr ElementAddress() const;

  // A plain variable is never a const, and its function was laid out
  // before any frame of it existed, so it has an offset in the frame.
  [[gnu::always_inline]] unsigned char* FrameBytes() const {
    ScriptAddr base = g_FrameBase;
    if (base == 0) [[unlikely]] ThrowBadScriptAddress(0);
    return ScriptHostAddress(base + variable_->GetFrameOffset());
  }

  std::uintptr_t word_;
  union {
    const CVariable* variable_;
    std::uint64_t bits_;
    const CElementOperands* element_;
    // An operand read through its node: the operands of a string element
    // (an address, whose low bits are clear: the element is a pure cell and
    // value), else those of the two flags that do not hold. A string's
    // paths thus test one word for the cell and the element.
    std::uintptr_t nodeWord_;
  };
};
static_assert(sizeof(COperand) == 16);

// The base and the index of a subscript whose base is a plain pointer or
// array and whose index a plain int, as the subscript node keeps them for
// the operands that read its element.
struct CElementOperands {
  COperand base;
  COperand index;
};

// The index runs first, except for a char element (a char* subscripted by
// an int evaluates its base first); both are plain, so only the faults they
// may raise could tell the order.
template <ValueKind K>
inline ScriptAddr COperand::ElementAddress() const {
  const CElementOperands& e = *Element<K>();
  ScriptAddr pointer;
  std::int32_t at;
  if constexpr (K == Char) {
    pointer = e.base.ReadPlain<Ptr>();
    at = e.index.ReadPlain<Int>();
  } else {
    at = e.index.ReadPlain<Int>();
    pointer = e.base.ReadPlain<Ptr>();
  }
  return pointer + ToBits(at) * KindTraits<K>::kCellSize;
}


template <ValueKind K>
[[gnu::always_inline]] inline Native<K> EvaluateAs(const COperand& operand) {
  return operand.template Read<K>();
}

// Evaluates an operand of scalar kind k (ScalarKind of its type) into a cell
// of that kind that the interpreter keeps live (a frame's cell, a call's
// result cell): a number or an address straight into place, the cell's
// host bytes, with no check; a string by assignment through the cell.
[[gnu::always_inline]] inline void StoreValue(const COperand& operand, ValueKind k, unsigned char* place,
                                              ScriptAddr cell) {
  switch (k) {
    case Char: {
      std::int8_t v = operand.Read<Char>();
      std::memcpy(place, &v, sizeof(v));
      return;
    }
    case Int: {
      std::int32_t v = operand.Read<Int>();
      std::memcpy(place, &v, sizeof(v));
      return;
    }
    case Float: {
      float v = operand.Read<Float>();
      std::memcpy(place, &v, sizeof(v));
      return;
    }
    case Double: {
      double v = operand.Read<Double>();
      std::memcpy(place, &v, sizeof(v));
      return;
    }
    case String: operand->EvaluateInto(cell); return;
    default: {
      ScriptAddr v = operand.Read<Ptr>();
      std::memcpy(place, &v, sizeof(v));
      return;
    }
  }
}

// How a value goes into its cell (StoreValue), chosen once its node is
// resolved: a call's argument into the new frame, a return's value into the
// call's result cell. Ints are the most frequent, computed by a node (n - 1,
// f(n - 1) + f(n - 2)) or read plainly (n): they are stored without the
// choice of kind, and a node's without the choice of how its operand reads.
class CCellStore {
 public:
  CCellStore() = default;
  explicit CCellStore(const COperand& value)
      : way_(ScalarKind(value->GetType()) != Int ? Way::Other : value.IsNode() ? Way::IntNode : Way::Int),
        kind_(ScalarKind(value->GetType())) {}

  // Into the cell at a script address the interpreter keeps live.
  [[gnu::always_inline]] void Store(const COperand& value, ScriptAddr cell) const {
    if (way_ == Way::IntNode) {
      std::int32_t v = value.ReadNodeInt();
      std::memcpy(ScriptHostAddress(cell), &v, sizeof(v));
    } else if (way_ == Way::Int) {
      std::int32_t v = value.Read<Int>();
      std::memcpy(ScriptHostAddress(cell), &v, sizeof(v));
    } else {
      StoreValue(value, kind_, ScriptHostAddress(cell), cell);
    }
  }
  // Whether the value is an int, which ReadInt computes.
  bool IsInt() const { return way_ != Way::Other; }
  [[gnu::always_inline]] std::int32_t ReadInt(const COperand& value) const {
    return way_ == Way::IntNode ? value.ReadNodeInt() : value.Read<Int>();
  }
  // The same into a new frame's parameter slot, 8 bytes that its push left
  // as they were: written whole, the bytes past a number's zeroed (a
  // string's cell was filled, as an assignment needs).
  [[gnu::always_inline]] void StoreInSlot(const COperand& value, ScriptAddr cell) const {
    if (way_ == Way::IntNode) {
      std::uint64_t v = static_cast<std::uint32_t>(value.ReadNodeInt());
      std::memcpy(ScriptHostAddress(cell), &v, sizeof(v));
    } else if (way_ == Way::Int) {
      std::uint64_t v = static_cast<std::uint32_t>(value.Read<Int>());
      std::memcpy(ScriptHostAddress(cell), &v, sizeof(v));
    } else {
      if (kind_ != String) std::memset(ScriptHostAddress(cell), 0, 8);
      StoreValue(value, kind_, ScriptHostAddress(cell), cell);
    }
  }

 private:
  enum class Way : std::uint8_t { IntNode, Int, Other };
  Way way_ = Way::Other;
  ValueKind kind_ = Int;
};
