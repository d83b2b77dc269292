/*
 * Shares one counted name record among symbols spelled alike and finds symbols in a chain by name.
 * A symbol's constructor takes its record from the set and its destructor gives it back, so the
 * user count decides when a name goes. Lookups walk the chain or use an index that first catches
 * up with what was appended since.
 */
#include "script/runtime/Symbol.h"

#include <cstring>
#include <unordered_set>

#include "script/runtime/Script.h"

namespace {

// The names in use, found by their text up to the NUL (as the lookups
// compare).
std::string_view TextOf(const CSymbolName& name) { return name.text.GetText(); }
// Hash and equality are both transparent, so that find takes a view of the text and builds no
// CSymbolName for the lookup.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  std::size_t operator()(const CSymbolName& name) const { return (*this)(TextOf(name)); }
};
struct NameEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, const CSymbolName& b) const { return a == TextOf(b); }
  bool operator()(const CSymbolName& a, std::string_view b) const { return TextOf(a) == b; }
  bool operator()(const CSymbolName& a, const CSymbolName& b) const { return TextOf(a) == TextOf(b); }
};
using CNameSet = std::unordered_set<CSymbolName, NameHash, NameEqual>;

// Never destroyed, like the registry: symbols may outlive static
// destruction. Its elements stay where they are, so symbols point at them.
CNameSet& Names() {
  static auto* names = new CNameSet;
  return *names;
}

const CSymbolName* AcquireName(const CString& name) {
  CNameSet& names = Names();
  auto found = names.find(std::string_view(name.GetText()));
  if (found == names.end()) found = names.insert(CSymbolName{name, 0}).first;
  // The set hands out const elements, so the count is mutable; it takes no part in hash or
  // equality and may change in place. A new record goes from 0 to 1 here.
  ++found->users;
  return &*found;
}

void ReleaseName(const CSymbolName* name) {
  if (--name->users != 0) return;
  CNameSet& names = Names();
  names.erase(names.find(TextOf(*name)));
}

}  // namespace

CSymbol::CSymbol(const CString& name, const char* position)
    : position_(position), name_(AcquireName(name)), file_(g_CurrentSourceFile) {}

CSymbol::~CSymbol() {
  // Each follower is cut off before its delete, so its own destructor finds no chain and a long
  // list does not recurse.
  CSymbol* rest = next_;
  next_ = nullptr;
  while (rest != nullptr && IsLiveScriptObject(rest)) {
    CSymbol* after = rest->next_;
    rest->next_ = nullptr;
    delete rest;
    rest = after;
  }
  ReleaseName(name_);
}

CSymbol* FindSymbolByName(CSymbol* first, const CString& name) {
  for (CSymbol* s = first; s != nullptr; s = s->GetNextEntry()) {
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
  // Indexing resumes behind the last symbol seen: with a and b indexed and c appended since, it
  // starts at c. It starts at nothing when last is already indexed.
  CSymbol* next = last_ == nullptr ? head : last_ == last ? nullptr : last_->GetNextEntry();
  for (CSymbol* s = next; s != nullptr; s = s == last ? nullptr : s->GetNextEntry()) {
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
