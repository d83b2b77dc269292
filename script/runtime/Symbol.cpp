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
    if (s->IsNamed(name)) return s;
  }
  return nullptr;
}

void CSymbolIndex::Reset() {
  if (byName_ != nullptr) byName_->clear();
  head_ = last_ = nullptr;
}

CSymbol* CSymbolIndex::Find(CSymbol* head, const CString& name, const CSymbol* last) {
  if (byName_ == nullptr) byName_ = std::make_unique<std::unordered_map<std::string_view, CSymbol*>>();
  if (head != head_) {
    Reset();
    head_ = head;
  }
  CSymbol* next = last_ == nullptr ? head : last_ == last ? nullptr : static_cast<CSymbol*>(last_->GetNextEntry());
  for (CSymbol* s = next; s != nullptr; s = s == last ? nullptr : static_cast<CSymbol*>(s->GetNextEntry())) {
    // Keyed like the walk compares: the text up to its NUL.
    byName_->emplace(std::string_view(s->GetName().GetText()), s);
    last_ = s;
  }
  auto found = byName_->find(std::string_view(name.GetText()));
  return found != byName_->end() ? found->second : nullptr;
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
