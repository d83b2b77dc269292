#pragma once
// A status ailment on a character: the ailment record and the counters of
// its limits. Entries stand in the order the ailments took hold. Their stat
// effects are folded in at every status recomputation.

#include <cstdint>

#include "foundation/core/EntryRefNode.h"

class CChara;
class CDisorderData;

class CDisorderEntry : public CEntryRefNode {
 public:
  // For loading: no record.
  CDisorderEntry() = default;
  // An entry for the record with its counters set by Refresh.
  explicit CDisorderEntry(CDisorderData* disorder);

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

  CDisorderData* GetDisorder() const;
  int GetFramesLeft() const { return framesLeft_; }
  float GetDamageLeft() const { return damageLeft_; }
  void SetCounters(int frames, float damage) {
    framesLeft_ = frames;
    damageLeft_ = damage;
  }
  CDisorderEntry* Next() const { return static_cast<CDisorderEntry*>(GetNext()); }

 private:
  std::int32_t framesLeft_ = -1;
  float damageLeft_ = -1.0f;
};

// The ailment's effects of types 2 to 11 on the character: 2 to 7 add to the
// action maximum, attack, defence, magic power, magic defence and speed; 8 to
// 11 set the four ailment flags. Other types change nothing here.
void ApplyDisorderStatEffects(const CDisorderData& disorder, CChara& chara);
