#pragma once
// Character templates: graphic forms and their animations, growth curves,
// and the attributes, slots, items, skills, magic and form rules that a
// character made from the template starts with.

#include <cstdint>

#include "foundation/core/SavableValues.h"
#include "scenario/Links.h"
#include "scenario/RecordBase.h"

// One frame of an animation: how long it shows, its chip height, whether it
// is large, and the chip corner in the character sheet for each of the four
// view-relative directions.
class CCharaAnimation : public CPlainEntry<CCharaAnimation> {
 public:
  template <class Io>
  bool Transfer(Io& io) {
    if (!io.Int(m_Duration) || !io.Int(m_Height) || !io.Int(m_Large)) return false;
    for (std::int32_t& x : m_ChipX) {
      if (!io.Int(x)) return false;
    }
    for (std::int32_t& y : m_ChipY) {
      if (!io.Int(y)) return false;
    }
    return true;
  }

  std::int32_t m_Duration = 0;
  std::int32_t m_Height = 0;
  std::int32_t m_Large = 0;
  std::int32_t m_ChipX[4] = {0, 0, 0, 0};
  std::int32_t m_ChipY[4] = {0, 0, 0, 0};
};

inline constexpr int kAnimationSlotCount = 7;

// One graphic form: seven animation slots, each a frame-count word and its
// frames.
class CCharaForm : public CPlainEntry<CCharaForm> {
 public:
  template <class Io>
  bool Transfer(Io& io) {
    for (CRecordList<CCharaAnimation>& slot : m_Slots) {
      if (!io.List(slot)) return false;
    }
    return true;
  }

  // The frames a slot really has (never more than its stored word says);
  // 0 for a slot outside 0 to 6.
  int GetFrameCount(int slot) const;
  // A frame of a slot, or null outside the frames it has.
  CCharaAnimation* GetFrame(int slot, int index) const;

  CRecordList<CCharaAnimation> m_Slots[kAnimationSlotCount];
};

// The number of an item the template starts with (and drops), and the
// percent chance that the one who knocks it down receives them.
class CItemStackData : public CLinkEntry<CItemLink, CItemStackData> {
 public:
  template <class Io>
  bool Transfer(Io& io) { return io.Int(m_Count) && io.Float(m_DropChance); }
  std::int32_t m_Count = 1;
  float m_DropChance = 0.0f;
};

// A skill learned at a skill level by characters made at or above a level.
class CSkillGrant : public CLinkEntry<CSkillLink, CSkillGrant> {
 public:
  template <class Io>
  bool Transfer(Io& io) { return io.Int(m_SkillLevel) && io.Int(m_CharaLevel); }
  // Sorted by character level.
  int Compare(const CListNode& other) const override {
    return m_CharaLevel > static_cast<const CSkillGrant&>(other).m_CharaLevel ? 1 : -1;
  }
  std::int32_t m_SkillLevel = 1;
  std::int32_t m_CharaLevel = 1;
};

// A magic known by characters made at or above a level.
class CMagicGrant : public CLinkEntry<CMagicLink, CMagicGrant> {
 public:
  template <class Io>
  bool Transfer(Io& io) { return io.Int(m_CharaLevel); }
  int Compare(const CListNode& other) const override {
    return m_CharaLevel > static_cast<const CMagicGrant&>(other).m_CharaLevel ? 1 : -1;
  }
  std::int32_t m_CharaLevel = 1;
};

// A form rule: equipment of every listed (existing) category switches the
// character to the form index.
class CItemCategoryGroup : public CPlainEntry<CItemCategoryGroup> {
 public:
  template <class Io>
  bool Transfer(Io& io) { return io.Int(m_FormIndex) && io.List(m_Categories); }
  void ResolveLinks() { ResolveList(m_Categories); }

  std::int32_t m_FormIndex = 0;
  CRecordList<CItemCategoryLink> m_Categories;
};

inline constexpr int kGrowthCurveCount = 13;

class CCharaData : public CRecord<CCharaData> {
 public:
  CCharaData();
  template <class Io>
  bool Transfer(Io& io) {
    if (!io.List(m_Forms) || !io.Int(m_LevelLimit) || !io.Int(m_BagCapacity) || !io.Int(m_SightRange) ||
        !io.Int(m_Behaviour) || !io.Int(m_DashSpeed) || !io.Text(m_AttackSound) || !io.Text(m_KnockDownText) ||
        !io.U32(m_DebrisColor) || !io.Int(m_Translucent)) {
      return false;
    }
    for (CGrowthParam& curve : m_Growth) {
      if (!io.Growth(curve)) return false;
    }
    return io.List(m_Attributes) && io.List(m_EquipSlots) && io.List(m_Items) && io.List(m_Skills) &&
           io.List(m_Magic) && io.List(m_FormRules);
  }

  // Resolves the lists of every template from this one on.
  void ResolveLinks();

  // The forms the template really has (never more than its stored word).
  int GetFormCount() const;
  // The form at index; the first form for an index outside the forms; null
  // without forms.
  CCharaForm* GetForm(int index) const;
  // The height of the first frame of slot 0 of form n; 0 when the form, the
  // slot or the frame is missing.
  int GetFormHeight(int n) const;
  // Draws a frame of the form's sprite (the renderer supplies the body).
  void DrawChip(int sx, int sy, int dir, std::uint32_t flags, int form, int action, int* frame, int* timer,
                float fade) const;

  CRecordList<CCharaForm> m_Forms;
  std::int32_t m_LevelLimit = 100;
  std::int32_t m_BagCapacity = 10;
  std::int32_t m_SightRange = 10;
  std::int32_t m_Behaviour = 0;
  std::int32_t m_DashSpeed = 200;
  CString m_AttackSound{".wav"};
  CString m_KnockDownText;
  std::uint32_t m_DebrisColor = 0xFF0000;
  std::int32_t m_Translucent = 0;
  // Experience, action gauge, life, magic, attack, defence, magic power,
  // magic defence, walking speed, hit rate, magic hit rate, experience
  // given, money dropped.
  CGrowthParam m_Growth[kGrowthCurveCount];
  CRecordList<CCharaAttributeLink> m_Attributes;
  CRecordList<CEquipSlotLink> m_EquipSlots;
  CRecordList<CItemStackData> m_Items;
  CRecordList<CSkillGrant> m_Skills;
  CRecordList<CMagicGrant> m_Magic;
  CRecordList<CItemCategoryGroup> m_FormRules;
};
