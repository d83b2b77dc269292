#pragma once
// A character: made from a character template at a level, and from then on
// living by itself. Its status follows from the template's growth curves at
// its level plus fixed bonuses, equipment and ailments; it carries a bag,
// learned magic and skills, equipment slots, 256 script parameters and ten
// personal shortcut slots, and saves itself field by field.
//
// The character is a map element (its position part) and a save payload of
// the keyed registries. Every character gets a script handle for its whole
// life (CharaHandles.h); deleting it clears every pointer another live
// character holds to it.

#include <cstdint>

#include "foundation/core/CString.h"
#include "foundation/core/Savable.h"
#include "game/world/CharaStatus.h"
#include "game/world/Shortcut.h"
#include "scenario/MapElement.h"

class CCharaData;
class CDisorderData;
class CDisorderEntry;
class CEquipItemSlotLink;
class CEquipSlot;
class CGroup;
class CItemBag;
class CItemData;
class CMagicData;
class CMagicEntry;
class CSkillData;
class CSkillEntry;
class CSkillRequirement;

inline constexpr int kUniqueParamCount = 256;

class CChara : public CMapElement, public CSavable {
 public:
  // From a template at a level (clamped to 1 .. the template's limit); a
  // null template makes the blank character the loaders fill.
  CChara(CCharaData* data, int level);
  ~CChara() override;
  CChara(const CChara&) = delete;
  CChara& operator=(const CChara&) = delete;

  // A new character with this one's map-element fields, nothing else.
  CListNode* Clone() const override;

  // The save record (1361 bytes plus the texts and 16, 12, 8, 24 and 12 per
  // ailment, stack, magic, slot and skill). Loading reads into a blank
  // character and refuses (false) a record that does not fit the open
  // scenario: an unknown template, a faction key, an unknown slot record, a
  // slot out of place or a stack count below 1. Unknown ids inside the lists
  // are dropped; the loaded values are used as stored.
  bool Load(CFileStream& stream) override;
  bool Save(CFileStream& stream) override;

  void GetName(CString& out, bool alias) const { out = alias ? alias_ : name_; }
  const CString& GetName() const { return name_; }
  const CString& GetAlias() const { return alias_; }
  // An empty alias becomes the name; the bag takes the alias as its name.
  void SetName(const char* name, const char* alias);
  void SetGroup(CGroup* group) { group_ = group; }
  CGroup* GetGroup() const { return group_; }
  int GetMaxLevel() const;
  int GetLevel() const { return level_; }
  int GetFace() const { return face_; }
  void SetFace(int face) { face_ = face; }
  CCharaData* GetData() const { return data_; }
  // The script handle (0 when the table of live characters was full).
  std::uint32_t GetHandle() const;

  // The status value of an index 0..31, else 0.
  float GetStatus(int index) const;
  // Indexes 0..10: action, life and magic current, their fixes, attack,
  // defence, magic power, magic defence and speed fixes; then RecalcStatus.
  // Other indexes do nothing.
  void FixStatus(int index, float value);
  // 0 the kill count, 1 the knock-out count, else 0.
  int GetStatusEx(int index) const;
  float& Status(int index) { return status_[index]; }
  // Rebuilds every effective value from curve + fix + equipment + ailments
  // and clamps them. Does nothing without a template.
  void RecalcStatus();

  // 0 met; +1 level too low; +2 a required skill missing or too low.
  int CheckRequirement(int requiredLevel, const CSkillRequirement* requirements) const;
  // 0 learned, 1/2/3 requirement, 4 at that level or higher, 5 would skip.
  int GainSkill(CSkillData* skill, int level, bool force);
  // 0 learned, 1/2/3 requirement, 4 known.
  int GainMagic(CMagicData* magic);
  // The learned level of a skill, 0 when not learned.
  int GetSkillLevel(const CSkillData* skill) const;
  bool KnowsMagic(const CMagicData* magic) const;

  // Equipment; see CharaEquip.cpp for the codes.
  int Equip(CItemData* item, CItemBag* bag);
  int AttachToWeapon(CItemData* item);
  CItemData* FindEquippedWeapon(CEquipSlot** outSlot) const;
  int CountEquipped(const CItemData* item) const;
  int CheckEquipSlots(bool anyOne, const CEquipItemSlotLink* links);
  void MarkSlotsToFree(CEquipSlot* slot);
  void SelectSlot(CEquipSlot* slot) { selectedSlot_ = slot; }
  CEquipSlot* GetSelectedSlot() const { return selectedSlot_; }

  // Ailments.
  bool AddDisorder(CDisorderData* disorder);
  bool RemoveDisorder(CDisorderData* disorder);
  void ClearDisorders();

  CItemBag* GetBag() const { return bag_; }
  CEquipSlot* GetSlots() const { return slots_; }
  CMagicEntry* GetMagic() const { return magic_; }
  CSkillEntry* GetSkills() const { return skills_; }
  CDisorderEntry* GetDisorders() const { return disorders_; }
  int GetForm() const { return form_; }
  int GetMinRange() const { return minRange_; }
  int GetMaxRange() const { return maxRange_; }
  void SetRanges(int minRange, int maxRange) {
    minRange_ = minRange;
    maxRange_ = maxRange;
  }
  bool GetAilmentFlag(int flag) const { return ailmentFlags_[flag] != 0; }
  void SetAilmentFlag(int flag, bool on) { ailmentFlags_[flag] = on ? 1 : 0; }
  bool IsDirty() const { return dirty_ != 0; }
  std::int32_t& UniqueParam(int index) { return unique_[index]; }
  CShortcut& Shortcut(int index) { return shortcuts_[index]; }

  // Cross-character references; cleared when the other character goes.
  CChara* target = nullptr;
  CChara* summoned = nullptr;
  CChara* summoner = nullptr;
  std::int32_t summonLife = -1;
  std::int32_t highlight = 0;

 private:
  void CreateSlots();
  void GiveStartingItems();
  void GiveStartingItem(CItemData* item, int count);
  void ChooseForm();
  void FillGauges();
  void FreeSlot(CEquipSlot* slot, std::int64_t& load, std::int64_t& capacity);
  bool ResolveLoadedSlots();
  bool LoadFields(CFileStream& stream);
  bool LoadLists(CFileStream& stream);
  void DeleteLists();
  void ForgetOthers();

  std::int32_t heightLevel_ = 0;
  std::int32_t stepOriginHeight_ = 0;
  std::uint8_t registered_ = 0;
  CCharaData* data_ = nullptr;  // not owned
  CGroup* group_ = nullptr;
  std::int32_t partyKey_ = 0;  // the stored party key, until parties exist
  float fall_ = 1.0f;
  std::int32_t form_ = 0;
  std::int32_t stepFrames_ = 4;
  std::int32_t actionCounter_ = -1;
  std::int32_t facingOverride_ = -1;
  CString name_;
  CString alias_;
  std::int32_t face_ = 0;
  std::int32_t level_ = 1;
  float status_[kStatusCount] = {};
  std::int32_t minRange_ = -1;
  std::int32_t maxRange_ = -1;
  std::int32_t killCount_ = 0;
  std::int32_t knockOutCount_ = 0;
  std::uint8_t dirty_ = 0;
  CDisorderEntry* disorders_ = nullptr;
  CItemBag* bag_ = nullptr;
  CMagicEntry* magic_ = nullptr;
  CEquipSlot* slots_ = nullptr;
  CEquipSlot* selectedSlot_ = nullptr;
  CSkillEntry* skills_ = nullptr;
  std::uint8_t ailmentFlags_[kAilmentFlagCount] = {};
  std::int32_t unique_[kUniqueParamCount] = {};
  CShortcut* shortcuts_ = nullptr;  // kShortcutCount, owned
  int tableSlot_ = -1;  // in the table of live characters
};

// The character the player controls; null until the map world sets it.
extern CChara* g_ControlledChara;
