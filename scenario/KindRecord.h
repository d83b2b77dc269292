#pragma once
// Tables whose records come in kinds (items, magic): each kind is a class,
// and the file writes a kind word before every record. A kind class lists
// only its own fields in Transfer(io); this base chains them after the
// fields of the class it derives from.

#include "scenario/RecordIo.h"

template <class Base, class Self>
class CKindRecord : public Base {
 public:
  CKindRecord() { this->m_Kind = Self::kKind; }
  CKindRecord(const CKindRecord& other) = default;

  CListNode* Clone() const override { return new Self(static_cast<const Self&>(*this)); }

 protected:
  bool LoadFields(CRecordReader& io) override { return Base::LoadFields(io) && static_cast<Self*>(this)->Transfer(io); }
  bool SaveFields(CRecordWriter& io) override { return Base::SaveFields(io) && static_cast<Self*>(this)->Transfer(io); }
};
