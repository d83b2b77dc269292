#pragma once
// Six small tables: attributes, status ailments, item categories, equipment
// slots, skills and factions, with the entries of their lists.

#include <cstdint>

#include "foundation/core/IdRef.h"
#include "scenario/Links.h"
#include "scenario/RecordBase.h"

// Damage of an attribute, in percent, against a character that has the
// linked attribute.
class CAttributeRate : public CLinkEntry<CAttributeLink, CAttributeRate> {
 public:
  template <class Io>
  bool Transfer(Io& io) { return io.Int(m_Rate); }
  std::int32_t m_Rate = 100;
};

// Percent chance to inflict the linked ailment; a negative value is the
// chance to cure it.
class CDisorderChance : public CLinkEntry<CDisorderLink, CDisorderChance> {
 public:
  template <class Io>
  bool Transfer(Io& io) { return io.Int(m_Chance); }
  std::int32_t m_Chance = 100;
};

// The level of the linked skill that is needed.
class CSkillRequirement : public CLinkEntry<CSkillLink, CSkillRequirement> {
 public:
  template <class Io>
  bool Transfer(Io& io) { return io.Int(m_Level); }
  std::int32_t m_Level = 1;
};

// A faction's relation towards the linked faction: 0 ally, 1 neutral, 2 enemy.
class CGroupRelation : public CLinkEntry<CGroupLink, CGroupRelation> {
 public:
  template <class Io>
  bool Transfer(Io& io) { return io.Int(m_Value); }
  std::int32_t m_Value = 1;
};

class CAttributeData : public CRecord<CAttributeData> {
 public:
  template <class Io>
  bool Transfer(Io& io) { return io.U32(m_Color) && io.List(m_Rates); }
  // Resolves the rate links of this record and every one after it.
  void ResolveLinks();

  std::uint32_t m_Color = 0xFFFFFF;
  CRecordList<CAttributeRate> m_Rates;
};

// What an ailment does while it lasts: types 0 and 1 change life or magic
// per second, 2 to 7 add to a status value, 8 to 11 set an ailment flag.
class CDisorderEffect : public CPlainEntry<CDisorderEffect> {
 public:
  template <class Io>
  bool Transfer(Io& io) { return io.Int(m_Type) && io.Float(m_Value); }
  std::int32_t m_Type = 0;
  float m_Value = 0.0f;
};

// How an ailment ends: kind 0 after value seconds, 1 after value points of
// damage, 2 when hit by damage of the attribute.
class CDisorderEndCondition : public CPlainEntry<CDisorderEndCondition> {
 public:
  template <class Io>
  bool Transfer(Io& io) { return io.Int(m_Kind) && io.Int(m_Value) && io.Ref(m_Attribute); }
  std::int32_t m_Kind = 0;
  std::int32_t m_Value = 0;
  CIdRef m_Attribute;
};

class CDisorderData : public CRecord<CDisorderData> {
 public:
  CDisorderData() { m_Label = "未定"; }
  template <class Io>
  bool Transfer(Io& io) {
    return io.Text(m_Label) && io.U32(m_LabelColor) && io.List(m_Effects) && io.List(m_EndConditions) &&
           io.U32(m_TagMode) && io.List(m_Tags);
  }
  // Resolves the attribute tags and the ending conditions' attributes.
  void ResolveLinks();

  CString m_Label;
  std::uint32_t m_LabelColor = 0xFFFFFF;
  CRecordList<CDisorderEffect> m_Effects;
  CRecordList<CDisorderEndCondition> m_EndConditions;
  std::uint32_t m_TagMode = 0;
  CRecordList<CAttributeLink> m_Tags;
};

class CItemCategoryData : public CRecord<CItemCategoryData> {
 public:
  template <class Io>
  bool Transfer(Io& io) { return io.Int(m_NoDiscard) && io.Int(m_NoSell) && io.Int(m_NoTransfer); }
  std::int32_t m_NoDiscard = 0;
  std::int32_t m_NoSell = 0;
  std::int32_t m_NoTransfer = 0;
};

class CEquipSlotData : public CRecord<CEquipSlotData> {
 public:
  template <class Io>
  bool Transfer(Io&) { return true; }
};

class CSkillData : public CRecord<CSkillData> {
 public:
  template <class Io>
  bool Transfer(Io& io) {
    return io.Int(m_RequiredLevel) && io.Int(m_MaxLevel) && io.Text(m_Description) && io.List(m_Requirements);
  }
  void ResolveLinks();

  std::int32_t m_RequiredLevel = 1;
  std::int32_t m_MaxLevel = 1;
  CString m_Description;
  CRecordList<CSkillRequirement> m_Requirements;
};

class CGroupData : public CRecord<CGroupData> {
 public:
  template <class Io>
  bool Transfer(Io& io) { return io.List(m_Relations); }
  void ResolveLinks();

  CRecordList<CGroupRelation> m_Relations;
};
