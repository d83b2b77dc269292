#pragma once
// A status ailment on a character: the ailment record and the counters of
// its limits. Entries stand in the order the ailments took hold. Their stat
// effects are folded in at every status recomputation.

#include <cstdint>

#include "foundation/core/EntryRefNode.h"

class CChara;
class CDisorderChance;
class CDisorderData;
class CMessageWindow;
class CNamedNode;
class CPopupText;

class CDisorderEntry : public CEntryRefNode {
 public:
  // For loading: no record.
  CDisorderEntry() = default;
  // An entry for the record with its counters set by Refresh.
  explicit CDisorderEntry(CDisorderData* disorder);
  // Lets the label fade out by itself.
  ~CDisorderEntry() override;
  CDisorderEntry(const CDisorderEntry&) = delete;
  CDisorderEntry& operator=(const CDisorderEntry&) = delete;

  CListNode* NewNode() const override { return new CDisorderEntry(); }
  // Has-next word, ailment id, frames left, damage left.
  bool LoadRecord(CFileStream& stream) override;
  bool SaveRecord(CFileStream& stream) override;

  // Frames left = 30 per second of the time conditions (kind 0), damage left
  // = the sum of the damage conditions (kind 1); a sum of 0 is -1, no limit.
  // Sums are taken in 64 bits and clamped to the 32-bit range.
  void Refresh();
  // On a list's head: the stat effects of every entry's ailment.
  static void ApplyStatEffects(CDisorderEntry* head, CChara& chara);

  // The per-frame step on a list's head, with the point above the
  // character's head: each entry applies its life and magic changes, moves
  // its label and counts a frame down; the next entry's label stacks 1.6
  // above this one's. Entries whose time or damage ran out are deleted and
  // the character marked dirty. Walked in one loop, however long the list.
  // Gives the new head.
  static CDisorderEntry* Update(CDisorderEntry* head, CChara& chara, float x, float y, float z);
  // A hit of damage (attribute may be null) on a list's head: damage limits
  // count it down, a hit of an ending attribute ends the entry. Gives the
  // new head.
  static CDisorderEntry* TakeDamage(CDisorderEntry* head, CChara& chara, float damage,
                                    const CNamedNode* attribute);

  // On a list's head: the ailments' names in their label colours with ", "
  // between in the text colour; "-" for an empty list.
  static void PushNames(const CDisorderEntry* head, CMessageWindow* window);

  CDisorderData* GetDisorder() const;
  int GetFramesLeft() const { return framesLeft_; }
  float GetDamageLeft() const { return damageLeft_; }
  void SetCounters(int frames, float damage) {
    framesLeft_ = frames;
    damageLeft_ = damage;
  }
  CDisorderEntry* Next() const { return static_cast<CDisorderEntry*>(GetNext()); }
  // The floating label above the head; null until the first update and
  // after the floating texts were cleared.
  CPopupText* GetLabel() const { return label_; }

 private:
  // Makes or moves the label towards the point.
  void UpdateLabel(float x, float y, float z);
  // The point the following entry's label aims at: 1.6 above this one's.
  void NextLabelPoint(float& x, float& y, float& z) const;

  std::int32_t framesLeft_ = -1;
  float damageLeft_ = -1.0f;
  CPopupText* label_ = nullptr;  // owned by the floating texts; not saved
};

// The ailment's effects of types 2 to 11 on the character: 2 to 7 add to the
// action maximum, attack, defence, magic power, magic defence and speed; 8 to
// 11 set the four ailment flags. Other types change nothing here.
void ApplyDisorderStatEffects(const CDisorderData& disorder, CChara& chara);
// Types 0 and 1: life and magic change by value/30 each frame, unclamped
// (the character's update clamps).
void ApplyDisorderPerFrame(const CDisorderData& disorder, CChara& chara);
// One roll RandFloat(100): below chance the ailment is added to the target;
// a negative chance is the chance to cure it. True when the roll succeeded
// and the character took the change.
bool InflictDisorder(CDisorderData& disorder, CChara& target, int chance);
// Every resolved entry of a chance list, in list order (head may be null).
void InflictDisorders(const CDisorderChance* head, CChara& target);
// "%s(%d%%)" per resolved entry (name, chance) in the text colour, ", "
// between; "-" when nothing was written.
void PushDisorderChances(const CDisorderChance* head, CMessageWindow* window);
