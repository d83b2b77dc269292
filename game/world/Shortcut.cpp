/*
 * Keeps an item or magic reference per slot and saves it as a kind and an id instead of a pointer.
 * Read looks the id up in the scenario tables, so these must be loaded first.
 */
#include "game/world/Shortcut.h"

#include "foundation/core/FileStream.h"
#include "game/world/WorldCalls.h"
#include "scenario/ItemData.h"
#include "scenario/MagicData.h"
#include "scenario/ScenarioTable.h"

CShortcut g_CommonShortcuts[kShortcutCount];

void CShortcut::Clear() {
  kind_ = kEmpty;
  record_ = nullptr;
}

// Kind and record change together, because UseSlot casts the record by its kind.
void CShortcut::SetItem(CItemData* item) {
  kind_ = kItem;
  record_ = item;
}

void CShortcut::SetMagic(CMagicData* magic) {
  kind_ = kMagic;
  record_ = magic;
}

bool CShortcut::Write(CFileStream& stream) const {
  return stream.WriteInt(kind_) && stream.WriteInt(record_ ? record_->GetId() : 0);
}

bool CShortcut::Read(CFileStream& stream) {
  // Clearing first keeps a failed read from pairing the old record with a new kind.
  Clear();
  std::int32_t id = 0;
  if (!stream.ReadInt(kind_) || !stream.ReadInt(id)) return false;
  if (id == 0) return true;
  if (kind_ == kItem) record_ = CNamedNode::FindById(ScenarioTableHead(ScenarioTable::Items), id);
  if (kind_ == kMagic) record_ = CNamedNode::FindById(ScenarioTableHead(ScenarioTable::Magic), id);
  return true;
}

void ClearCommonShortcuts() {
  NoteWorldCall("ClearCommonShortcuts");
  for (CShortcut& slot : g_CommonShortcuts) slot.Clear();
}
