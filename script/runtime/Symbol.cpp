#include "script/runtime/Symbol.h"

#include <cstring>

#include "script/nodes/Argument.h"
#include "script/nodes/ConstantExpression.h"
#include "script/runtime/Script.h"

CSymbol::CSymbol(const CString& name, const char* position)
    : position_(position), name_(name), file_(g_CurrentSourceFile) {}

int CSymbol::Compare(const CListNode& other) const {
  return std::strcmp(name_.GetText(), static_cast<const CSymbol&>(other).name_.GetText());
}

CSymbol* FindSymbolByName(CSymbol* first, const CString& name) {
  for (CSymbol* s = first; s != nullptr; s = static_cast<CSymbol*>(s->GetNextEntry())) {
    if (s->GetName() == name) return s;
  }
  return nullptr;
}

CVariable::CVariable(const CString& name, ScriptType type, const char* position, int scopeLevel, int saveClass,
                     CExpression* sizeExpression)
    : CSymbol(name, position),
      type_(type),
      scopeLevel_(scopeLevel),
      saveClass_(saveClass),
      elementCount_(sizeExpression != nullptr ? 1 : 0),
      sizeExpression_(sizeExpression) {}

CVariable::~CVariable() {
  DeleteIfLive(sizeExpression_);
  DeleteIfLive(initialisers_);
}

void CVariable::AddInitialiser(CExpression* expression) {
  initialisers_ = static_cast<CArgument*>(CListNode::Append(initialisers_, new CArgument(expression)));
  ++initialiserCount_;
}

CExpression* CVariable::MakeConstant() {
  if (initialisers_ == nullptr || initialisers_->GetExpression() == nullptr) return nullptr;
  return MakeConstantFrom(initialisers_->GetExpression());
}

ScriptAddr CVariable::AllocCells() {
  if (IsConst()) return 0;
  std::uint32_t count = elementCount_ > 0 ? static_cast<std::uint32_t>(elementCount_) : 1;
  // A zero-filled cell is 0, 0.0, null or the empty string.
  return ScriptAlloc(CellSize(type_) * count);
}

void CVariable::FreeCells(ScriptAddr block) {
  if (block == 0) return;
  if (type_ == kTypeString) {
    std::uint32_t count = elementCount_ > 0 ? static_cast<std::uint32_t>(elementCount_) : 1;
    for (std::uint32_t i = 0; i < count; ++i) FreeStringCell(block + i * kStringCellSize);
  }
  ScriptFree(block);
}

CVariable* AppendVariable(CVariable* head, CVariable* variable, int firstIndex) {
  if (head == nullptr) {
    variable->SetSlot(firstIndex);
    return variable;
  }
  CVariable* last = head;
  while (last->GetNextVariable() != nullptr) last = last->GetNextVariable();
  variable->SetSlot(last->GetSlot() + 1);
  last->SetNext(variable);
  return head;
}
