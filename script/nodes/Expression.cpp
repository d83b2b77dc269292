#include "script/nodes/Expression.h"

#include <cstdio>
#include <cstdlib>

void CExpression::DumpTree(CExpression* node, int depth) {
  for (int i = 0; i < depth; ++i) std::fputs("  ", stdout);
  if (node == nullptr) {
    std::fputs("NULL\n", stdout);
    return;
  }
  CTypeName name(node->GetType());
  std::printf("(%s) ", name.Get());
  node->DumpNode(depth);
}

void COperand::Set(CExpression* node) {
  word_ = 0;
  nodeWord_ = 0;
  if (node == nullptr) return;
  auto address = reinterpret_cast<std::uintptr_t>(node);
  // Only an address space wider than 48 bits could give such a node.
  if ((address & ~kAddressBits) != 0) [[unlikely]] std::abort();
  Mode mode = Mode::Node;
  if ((variable_ = node->GetPlainVariable()) != nullptr) {
    mode = (variable_->GetScopeLevel() & 3) == kScopeFrame ? Mode::FrameVariable : Mode::TableVariable;
  } else if ((variable_ = node->GetPlainArray()) != nullptr) {
    mode = Mode::Array;
  } else if (node->GetConstantBits(&bits_)) {
    mode = Mode::Constant;
  } else if ((element_ = node->GetPlainElement()) != nullptr) {
    mode = Mode::Element;
  }
  bool pureCell = node->IsPureCell();
  // A string is read through its node, element or not: the string paths
  // then find its flags and its node without asking the mode, and only a
  // cell's address is taken from the element's operands.
  if (mode == Mode::Element && node->GetType() == kTypeString) {
    static_assert(alignof(CElementOperands) > kNodeFlagBits);
    mode = Mode::Node;
    if (!pureCell || !node->IsPureValue()) element_ = nullptr;
  } else if (mode == Mode::Node) {
    element_ = nullptr;
  }
  if (mode == Mode::Node) {
    if (element_ == nullptr) {
      nodeWord_ = (pureCell ? 0 : kNotPureCell) | (node->IsPureValue() ? 0 : kNotPureValue);
    }
    word_ = address;
  } else {
    std::uint8_t flags = pureCell ? kPureCell : 0;
    word_ = address | std::uintptr_t{flags} << kFlagShift | std::uintptr_t{static_cast<std::uint8_t>(mode)} << kModeShift;
  }
}
