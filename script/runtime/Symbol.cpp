#include "script/runtime/Symbol.h"

#include <cstring>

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
