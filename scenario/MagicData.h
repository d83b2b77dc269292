#pragma once
// The magic table. Every magic has a kind from 0 to 5, each kind its own
// class; describing and casting are added by the game world.

#include <cstdint>

#include "foundation/core/IdRef.h"
#include "scenario/KindRecord.h"
#include "scenario/SmallRecords.h"

inline constexpr int kMagicKindCount = 6;

class CMagicData : public CNamedNode {
 public:
  CMagicData() = default;
  // The base fields; the copy has id 0 and no next record.
  CMagicData(const CMagicData& other);
  CMagicData& operator=(const CMagicData&) = delete;

  CListNode* Clone() const override { return new CMagicData(*this); }
  // Reads the rest of the table, each record after a kind word.
  bool Load(CFileStream& stream) override;
  bool LoadRecord(CFileStream& stream) override;
  bool SaveRecord(CFileStream& stream) override;

  // A new record of the kind with this record's base fields, or null for a
  // kind outside 0 to 5.
  virtual CMagicData* CreateByKind(int kind) const;
  // Resolves every record from this one on.
  void ResolveLinks();

  int GetKind() const { return m_Kind; }
  CMagicData* Next() const { return static_cast<CMagicData*>(GetNext()); }

  std::int32_t m_LifeCost = 0;
  std::int32_t m_MagicCost = 0;
  std::int32_t m_RequiredLevel = 1;
  CIdRef m_Attribute;
  CString m_CastSound{".wav"};
  CString m_ReleaseSound{".wav"};
  std::int32_t m_ScreenEffect = 0;
  std::int32_t m_TrailBlend = 0;
  CString m_Description;
  CRecordList<CSkillRequirement> m_SkillRequirements;

  std::int32_t m_Kind = 0;

 protected:
  virtual bool LoadFields(CRecordReader& io) { return Transfer(io); }
  virtual bool SaveFields(CRecordWriter& io) { return Transfer(io); }
  virtual void ResolveOwn() {}
  void CopyBaseFields(const CMagicData& from);

 private:
  template <class Io>
  bool Transfer(Io& io) {
    return io.Int(m_LifeCost) && io.Int(m_MagicCost) && io.Int(m_RequiredLevel) && io.Ref(m_Attribute) &&
           io.Text(m_CastSound) && io.Text(m_ReleaseSound) && io.Int(m_ScreenEffect) && io.Int(m_TrailBlend) &&
           io.Text(m_Description) && io.List(m_SkillRequirements);
  }
};

// Reads a kind word and makes a blank record of that kind; null when the
// word cannot be read or names no kind.
CMagicData* LoadMagicRecord(CFileStream& stream);

// The fields that the two attack kinds, and the two recovery kinds, share;
// the pair form of CreateByKind carries them over.
struct MagicReach {
  std::int32_t powerRate = 100;
  std::int32_t minRange = 1;
  std::int32_t maxRange = 10;
  std::int32_t rangeFactor = 0;
  std::uint32_t colorA = 0xFFFFFF;
  std::uint32_t colorB = 0xFFFFFF;
};

// Base of the attack (Support false) or recovery (Support true) kinds: the
// ailments inflicted, or cured, on every target hit.
template <bool Support>
class CAilmentMagicData : public CMagicData {
 public:
  CMagicData* CreateByKind(int kind) const override;

  CRecordList<CDisorderChance> m_Ailments;
  MagicReach m_Reach;

 protected:
  bool LoadFields(CRecordReader& io) override { return CMagicData::LoadFields(io) && io.List(m_Ailments); }
  bool SaveFields(CRecordWriter& io) override { return CMagicData::SaveFields(io) && io.List(m_Ailments); }
  void ResolveOwn() override { ResolveList(m_Ailments); }
  // The other kind of the pair.
  virtual int PairKind() const = 0;
};

using CAttackMagicData = CAilmentMagicData<false>;
using CSupportMagicData = CAilmentMagicData<true>;

// Area kinds: 1 attack (enemies only unless target everyone), 3 recovery
// (allies only unless target everyone).
template <class Base, int Kind, int Pair, int MinRange>
class CAreaMagic : public CKindRecord<Base, CAreaMagic<Base, Kind, Pair, MinRange>> {
 public:
  static constexpr int kKind = Kind;
  CAreaMagic() { this->m_Reach.minRange = MinRange; }
  template <class Io>
  bool Transfer(Io& io) {
    MagicReach& r = this->m_Reach;
    return io.Int(r.powerRate) && io.Int(r.minRange) && io.Int(r.maxRange) && io.Int(r.rangeFactor) &&
           io.Int(m_Angle) && io.Int(m_TargetEveryone) && io.Int(m_Pattern) && io.U32(r.colorA) && io.U32(r.colorB);
  }

  std::int32_t m_Angle = 360;
  std::int32_t m_TargetEveryone = 0;
  std::int32_t m_Pattern = 0;

 protected:
  int PairKind() const override { return Pair; }
};

// Single-target kinds: 2 attack, 4 recovery (which reads and writes the
// special fields but does not use them).
template <class Base, int Kind, int Pair, int MinRange>
class CSingleMagic : public CKindRecord<Base, CSingleMagic<Base, Kind, Pair, MinRange>> {
 public:
  static constexpr int kKind = Kind;
  CSingleMagic() { this->m_Reach.minRange = MinRange; }
  template <class Io>
  bool Transfer(Io& io) {
    MagicReach& r = this->m_Reach;
    return io.Int(r.powerRate) && io.Int(r.minRange) && io.Int(r.maxRange) && io.Int(r.rangeFactor) &&
           io.Int(m_SpecialKind) && io.Float(m_SpecialRate) && io.Int(m_Pattern) && io.U32(r.colorA) &&
           io.U32(r.colorB);
  }

  std::int32_t m_SpecialKind = 0;
  float m_SpecialRate = 0.0f;
  std::int32_t m_Pattern = 0;

 protected:
  int PairKind() const override { return Pair; }
};

using CAreaAttackMagicData = CAreaMagic<CAttackMagicData, 1, 2, 1>;
using CSingleAttackMagicData = CSingleMagic<CAttackMagicData, 2, 1, 1>;
using CAreaSupportMagicData = CAreaMagic<CSupportMagicData, 3, 4, 0>;
using CHealMagicData = CSingleMagic<CSupportMagicData, 4, 3, 0>;

// Summoning. Its file form repeats the rest of the table: the base part is
// followed by every later record, then come its own fields, then the later
// records again. The first copy is read and thrown away; the second is the
// record's successor. Stored files rely on this.
class CSummonMagicData : public CKindRecord<CMagicData, CSummonMagicData> {
 public:
  static constexpr int kKind = 5;
  template <class Io>
  bool Transfer(Io& io) {
    return io.Ref(m_Chara) && io.Int(m_LevelRate) && io.Int(m_Lifetime) && io.Int(m_Pattern) && io.U32(m_ColorA) &&
           io.U32(m_ColorB);
  }

  CIdRef m_Chara;
  std::int32_t m_LevelRate = 100;
  std::int32_t m_Lifetime = 60;
  std::int32_t m_Pattern = 0;
  std::uint32_t m_ColorA = 0xFFFFFF;
  std::uint32_t m_ColorB = 0xFFFFFF;

 protected:
  bool LoadFields(CRecordReader& io) override;
  bool SaveFields(CRecordWriter& io) override;
  void ResolveOwn() override;
};
