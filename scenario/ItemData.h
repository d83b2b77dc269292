#pragma once
// The item table. Every item has a kind from 0 to 7, each kind its own class
// with extra fields; the behaviour of the kinds (describing, using, bonuses)
// is added by the game world.

#include <cstdint>

#include "foundation/core/IdRef.h"
#include "scenario/KindRecord.h"
#include "scenario/Links.h"
#include "scenario/SmallRecords.h"

inline constexpr int kItemKindCount = 8;

class CItemData : public CNamedNode {
 public:
  CItemData() = default;
  // The base fields and the lists; the copy has id 0 and no next record.
  CItemData(const CItemData& other);
  CItemData& operator=(const CItemData&) = delete;

  CListNode* Clone() const override { return new CItemData(*this); }
  // Reads the rest of the table: each following record is preceded by its
  // kind word, which picks its class.
  bool Load(CFileStream& stream) override;
  bool LoadRecord(CFileStream& stream) override;
  // The kind word, then the record.
  bool SaveRecord(CFileStream& stream) override;

  // A new record of the kind with this record's base fields, or null for a
  // kind outside 0 to 7.
  virtual CItemData* CreateByKind(int kind) const;
  virtual bool IsEquipment() const { return false; }
  virtual bool IsAccessory() const { return false; }

  // Resolves every record from this one on, then sets each item's flags
  // from its categories.
  void ResolveLinks();

  int GetKind() const { return m_Kind; }
  bool IsSellable() const { return !m_NoSell; }
  CItemData* Next() const { return static_cast<CItemData*>(GetNext()); }

  std::int32_t m_PictureX = 0;
  std::int32_t m_PictureY = 0;
  std::int32_t m_PictureSize = 0;
  std::int32_t m_Price = 0;
  std::int32_t m_Weight = 0;
  std::int32_t m_RequiredLevel = 1;
  CString m_Sound{".wav"};
  CString m_Description;
  CRecordList<CItemCategoryLink> m_Categories;
  CRecordList<CSkillRequirement> m_SkillRequirements;

  std::int32_t m_Kind = 0;
  std::uint8_t m_NoDiscard = 0;
  std::uint8_t m_NoSell = 0;
  std::uint8_t m_NoTransfer = 0;

 protected:
  virtual bool LoadFields(CRecordReader& io) { return Transfer(io); }
  virtual bool SaveFields(CRecordWriter& io) { return Transfer(io); }
  // The kind's own references.
  virtual void ResolveOwn() {}
  void CopyBaseFields(const CItemData& from);

 private:
  template <class Io>
  bool Transfer(Io& io) {
    return io.Int(m_PictureX) && io.Int(m_PictureY) && io.Int(m_PictureSize) && io.Int(m_Price) &&
           io.Int(m_Weight) && io.Int(m_RequiredLevel) && io.Text(m_Sound) && io.Text(m_Description) &&
           io.List(m_Categories) && io.List(m_SkillRequirements);
  }
};

// Reads a kind word and makes a blank record of that kind; null when the
// word cannot be read or names no kind.
CItemData* LoadItemRecord(CFileStream& stream);

// A special effect of a piece of equipment: its type, a value and, for some
// types, a reference to an attribute or an ailment.
template <class Self, int AttributeType, int DisorderType>
class CModifier : public CPlainEntry<Self> {
 public:
  template <class Io>
  bool Transfer(Io& io) { return io.Int(m_Type) && io.Float(m_Value) && io.Ref(m_Ref); }
  // Resolves the references of this entry and those after it.
  void ResolveLinks() {
    for (Self* m = static_cast<Self*>(this); m; m = m->Next()) {
      CNamedNode* table = m->m_Type == AttributeType   ? ScenarioTableHead(ScenarioTable::Attributes)
                          : m->m_Type == DisorderType ? ScenarioTableHead(ScenarioTable::Disorders)
                                                      : nullptr;
      m->m_Ref.Resolve(table);
    }
  }

  std::int32_t m_Type = 0;
  float m_Value = 0.0f;
  CIdRef m_Ref;
};

class CWeaponModifier : public CModifier<CWeaponModifier, 4, 5> {};
class CArmorModifier : public CModifier<CArmorModifier, 4, 5> {};
class CAccessoryModifier : public CModifier<CAccessoryModifier, 0, 1> {};

// Base of weapons and armor: the slots the item occupies.
class CEquipItemData : public CItemData {
 public:
  CItemData* CreateByKind(int kind) const override;
  bool IsEquipment() const override { return true; }

  std::int32_t m_SlotMode = 0;
  CRecordList<CEquipItemSlotLink> m_Slots;

 protected:
  bool LoadFields(CRecordReader& io) override { return CItemData::LoadFields(io) && Transfer(io); }
  bool SaveFields(CRecordWriter& io) override { return CItemData::SaveFields(io) && Transfer(io); }
  void ResolveOwn() override;
  // The kind that keeps the equipment part when asked for (weapon <-> armor).
  virtual int PairKind() const = 0;

 private:
  template <class Io>
  bool Transfer(Io& io) { return io.Int(m_SlotMode) && io.List(m_Slots); }
};

class CWeaponData : public CKindRecord<CEquipItemData, CWeaponData> {
 public:
  static constexpr int kKind = 1;
  template <class Io>
  bool Transfer(Io& io) {
    return io.Int(m_Attack) && io.Int(m_MagicPower) && io.Int(m_GaugeCapacity) && io.Int(m_HitRate) &&
           io.Int(m_Critical) && io.Int(m_Projectile) && io.Int(m_MinRange) && io.Int(m_MaxRange) &&
           io.Ref(m_AmmoCategory) && io.List(m_Modifiers);
  }

  std::int32_t m_Attack = 0;
  std::int32_t m_MagicPower = 0;
  std::int32_t m_GaugeCapacity = 0;
  std::int32_t m_HitRate = 100;
  std::int32_t m_Critical = 5;
  std::int32_t m_Projectile = 0;
  std::int32_t m_MinRange = 0;
  std::int32_t m_MaxRange = 0;
  CIdRef m_AmmoCategory;
  CRecordList<CWeaponModifier> m_Modifiers;

 protected:
  void ResolveOwn() override;
  int PairKind() const override { return 2; }
};

class CArmorData : public CKindRecord<CEquipItemData, CArmorData> {
 public:
  static constexpr int kKind = 2;
  template <class Io>
  bool Transfer(Io& io) {
    return io.Int(m_Defense) && io.Int(m_MagicDefense) && io.Int(m_GaugeCapacity) && io.List(m_Modifiers);
  }

  std::int32_t m_Defense = 0;
  std::int32_t m_MagicDefense = 0;
  std::int32_t m_GaugeCapacity = 0;
  CRecordList<CArmorModifier> m_Modifiers;

 protected:
  void ResolveOwn() override;
  int PairKind() const override { return 1; }
};

// Ammunition, loaded into a projectile weapon.
class CAccessoryData : public CKindRecord<CItemData, CAccessoryData> {
 public:
  static constexpr int kKind = 3;
  template <class Io>
  bool Transfer(Io& io) {
    return io.Int(m_AttackBonus) && io.Int(m_RangeBonus) && io.Int(m_ConsumedPerShot) && io.List(m_Modifiers);
  }
  bool IsAccessory() const override { return true; }

  std::int32_t m_AttackBonus = 0;
  std::int32_t m_RangeBonus = 0;
  std::int32_t m_ConsumedPerShot = 1;
  CRecordList<CAccessoryModifier> m_Modifiers;

 protected:
  void ResolveOwn() override;
};

class CConsumableData : public CKindRecord<CItemData, CConsumableData> {
 public:
  static constexpr int kKind = 4;
  template <class Io>
  bool Transfer(Io& io) {
    return io.Int(m_LifeRecovery) && io.Int(m_MagicRecovery) && io.Int(m_InPercent) && io.Int(m_Revive) &&
           io.Int(m_Consumed) && io.Int(m_TargetMode) && io.U32(m_Color1) && io.U32(m_Color2) && io.List(m_Ailments);
  }

  std::int32_t m_LifeRecovery = 0;
  std::int32_t m_MagicRecovery = 0;
  std::int32_t m_InPercent = 0;
  std::int32_t m_Revive = 0;
  std::int32_t m_Consumed = 1;
  std::int32_t m_TargetMode = 0;
  std::uint32_t m_Color1 = 0xFFFFFF;
  std::uint32_t m_Color2 = 0xFFFFFF;
  CRecordList<CDisorderChance> m_Ailments;

 protected:
  void ResolveOwn() override;
};

class CMagicBookData : public CKindRecord<CItemData, CMagicBookData> {
 public:
  static constexpr int kKind = 5;
  template <class Io>
  bool Transfer(Io& io) { return io.Ref(m_Magic) && io.Int(m_Consumed); }

  CIdRef m_Magic;
  std::int32_t m_Consumed = 0;

 protected:
  void ResolveOwn() override;
};

class CSkillBookData : public CKindRecord<CItemData, CSkillBookData> {
 public:
  static constexpr int kKind = 6;
  template <class Io>
  bool Transfer(Io& io) { return io.Ref(m_Skill) && io.Int(m_Level) && io.Int(m_MaySkip) && io.Int(m_Consumed); }

  CIdRef m_Skill;
  std::int32_t m_Level = 1;
  std::int32_t m_MaySkip = 0;
  std::int32_t m_Consumed = 0;

 protected:
  void ResolveOwn() override;
};

class CMagicToolData : public CKindRecord<CItemData, CMagicToolData> {
 public:
  static constexpr int kKind = 7;
  template <class Io>
  bool Transfer(Io& io) { return io.Ref(m_Magic) && io.Int(m_Level) && io.Int(m_Power) && io.Int(m_Consumed); }

  CIdRef m_Magic;
  std::int32_t m_Level = 1;
  std::int32_t m_Power = 0;
  std::int32_t m_Consumed = 1;

 protected:
  void ResolveOwn() override;
};
