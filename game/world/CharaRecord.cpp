// The character's save record, field by field in the order stored files
// rely on. All words are 32-bit little-endian.

#include "foundation/core/FileStream.h"
#include "game/world/Group.h"
#include "game/world/Party.h"
#include "game/world/Chara.h"
#include "game/world/DisorderEntry.h"
#include "game/world/EntryLists.h"
#include "game/world/EquipSlot.h"
#include "game/world/ItemBag.h"
#include "game/world/LearnedEntries.h"
#include "scenario/CharaData.h"

namespace {

// The registered flag and the ailment flags pass through these two as single bytes, not as 32-bit
// words. Both sides must agree on that, or every later field of the record shifts.
bool ReadByte(CFileStream& stream, std::uint8_t& v) { return stream.Read(&v, 1); }
bool WriteByte(CFileStream& stream, std::uint8_t v) { return stream.Write(&v, 1); }

}  // namespace

// Writes the record in exactly the order LoadFields and then LoadLists read it, so a field added
// here needs its twin at the same place there. The first failed write ends the method with false
// and leaves a partial record in the stream.
bool CChara::Save(CFileStream& stream) {
  const std::int32_t words[] = {m_X, m_Y, m_Gap, m_Thickness, m_Variant, static_cast<std::int32_t>(m_EffectBits),
                                heightLevel_};
  for (std::int32_t w : words) {
    if (!stream.WriteInt(w)) return false;
  }
  if (!WriteByte(stream, registered_) || !CNamedNode::SaveIdOf(stream, data_) || !stream.WriteInt(GroupKeyOf(group_)) ||
      !stream.WriteInt(PartyKeyOf(party_)) || !stream.WriteFloat(fall_) || !stream.WriteInt(form_) || !name_.Save(stream) ||
      !alias_.Save(stream) || !stream.WriteInt(face_) || !stream.WriteInt(level_)) {
    return false;
  }
  // No count goes into the stream for status_, nor for the ailment flags, unique_ or the
  // shortcuts. Loading relies on the array sizes, so changing one makes older records unreadable
  // from that point on.
  for (float v : status_) {
    if (!stream.WriteFloat(v)) return false;
  }
  if (!stream.WriteInt(minRange_) || !stream.WriteInt(maxRange_) || !stream.WriteInt(killCount_) ||
      !stream.WriteInt(knockOutCount_) || !CListNode::SaveList(stream, disorders_)) {
    return false;
  }
  // A character always has a bag; a blank one saves an empty bag record.
  CItemBag empty("", 0, false);
  if (!(bag_ ? bag_ : &empty)->Save(stream)) return false;
  if (!CListNode::SaveList(stream, magic_) || !CListNode::SaveList(stream, slots_) ||
      !CListNode::SaveList(stream, skills_)) {
    return false;
  }
  for (std::uint8_t flag : ailmentFlags_) {
    if (!WriteByte(stream, flag)) return false;
  }
  for (std::int32_t v : unique_) {
    if (!stream.WriteInt(v)) return false;
  }
  for (int i = 0; i < kShortcutCount; ++i) {
    if (!shortcuts_[i].Write(stream)) return false;
  }
  return true;
}

// Clears the old lists before reading, then takes fields and lists in stream order. After a false
// return the character is only partly filled and must not be used as loaded.
bool CChara::Load(CFileStream& stream) {
  DeleteLists();
  return LoadFields(stream) && LoadLists(stream);
}

bool CChara::LoadFields(CFileStream& stream) {
  std::int32_t variant = 0, effects = 0, templateId = 0, groupKey = 0;
  if (!stream.ReadInt(m_X) || !stream.ReadInt(m_Y) || !stream.ReadInt(m_Gap) || !stream.ReadInt(m_Thickness) ||
      !stream.ReadInt(variant) || !stream.ReadInt(effects) || !stream.ReadInt(heightLevel_) ||
      !ReadByte(stream, registered_) || !stream.ReadInt(templateId)) {
    return false;
  }
  m_Variant = variant;
  m_EffectBits = static_cast<std::uint32_t>(effects);
  // The step origin is not part of the record; a loaded character starts with it at its own level.
  stepOriginHeight_ = heightLevel_;
  // A save of an edited scenario may name a template that is gone; such a
  // character could never be recomputed or drawn, so the record is refused.
  data_ = static_cast<CCharaData*>(CNamedNode::FindById(ScenarioTableHead(ScenarioTable::Charas), templateId));
  if (!data_ || !stream.ReadInt(groupKey)) return false;
  // Key 0 means no group. Any other key must find its group, or the record is refused.
  group_ = groupKey == 0 ? nullptr : FindGroup(groupKey);
  if (groupKey != 0 && !group_) return false;
  // Of the party only the key is kept here; party_ itself is not set by this method.
  if (!stream.ReadInt(partyKey_) || !stream.ReadFloat(fall_) || !stream.ReadInt(form_) || !name_.Load(stream) ||
      !alias_.Load(stream) || !stream.ReadInt(face_) || !stream.ReadInt(level_)) {
    return false;
  }
  for (float& v : status_) {
    if (!stream.ReadFloat(v)) return false;
  }
  return stream.ReadInt(minRange_) && stream.ReadInt(maxRange_) && stream.ReadInt(killCount_) &&
         stream.ReadInt(knockOutCount_);
}

bool CChara::LoadLists(CFileStream& stream) {
  if (!LoadEntryList(stream, &disorders_, ScenarioTable::Disorders)) return false;
  delete bag_;
  bag_ = new CItemBag("", 0, false);
  if (!bag_->Load(stream) || !LoadEntryList(stream, &magic_, ScenarioTable::Magic)) return false;
  // The slots are resolved only once the whole chain is read, because each one is handed the head
  // of the list and its own position in it.
  if (!CListNode::LoadList(stream, &slots_, [] { return new CEquipSlot(); }) || !ResolveLoadedSlots()) return false;
  if (!LoadEntryList(stream, &skills_, ScenarioTable::Skills)) return false;
  for (std::uint8_t& flag : ailmentFlags_) {
    if (!ReadByte(stream, flag)) return false;
  }
  for (std::int32_t& v : unique_) {
    if (!stream.ReadInt(v)) return false;
  }
  for (int i = 0; i < kShortcutCount; ++i) {
    if (!shortcuts_[i].Read(stream)) return false;
  }
  return true;
}

// Positions count from 0 in list order. The first slot that cannot be resolved ends the walk and
// makes the whole load fail.
bool CChara::ResolveLoadedSlots() {
  int position = 0;
  for (CEquipSlot* s = slots_; s; s = s->Next(), ++position) {
    if (!s->ResolveLoaded(slots_, position)) return false;
  }
  return true;
}
