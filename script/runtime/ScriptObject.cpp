#include "script/runtime/ScriptObject.h"

#include <unordered_map>
#include <unordered_set>

namespace {

CScriptObject* g_DefaultLiveObjects = nullptr;

using AddressIndex = std::unordered_set<const CScriptObject*>;

// One address index per registry, keyed by its head cell.
std::unordered_map<CScriptObject**, AddressIndex>& Indexes() {
  static std::unordered_map<CScriptObject**, AddressIndex> indexes;
  return indexes;
}

}  // namespace

CScriptObject** g_LiveObjectList = &g_DefaultLiveObjects;

void SetLiveObjectList(CScriptObject** head) { g_LiveObjectList = head; }

CScriptObject::CScriptObject() {
  registry_ = g_LiveObjectList;
  link_ = registry_;
  next_ = *registry_;
  if (next_ != nullptr) next_->link_ = &next_;
  *registry_ = this;
  Indexes()[registry_].insert(this);
}

CScriptObject::~CScriptObject() {
  // Unlinks from the registry it joined, whichever one is in force now.
  *link_ = next_;
  if (next_ != nullptr) next_->link_ = link_;
  Indexes()[registry_].erase(this);
}

bool IsLiveScriptObject(const CScriptObject* object) {
  auto& indexes = Indexes();
  auto it = indexes.find(g_LiveObjectList);
  return it != indexes.end() && it->second.count(object) != 0;
}

void DeleteAllLiveObjects() {
  while (*g_LiveObjectList != nullptr) delete *g_LiveObjectList;
}

unsigned long CountLiveObjects() {
  auto& indexes = Indexes();
  auto it = indexes.find(g_LiveObjectList);
  return it == indexes.end() ? 0 : it->second.size();
}
