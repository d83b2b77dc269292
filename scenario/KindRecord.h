#pragma once
// Tables whose records come in kinds (items, magic): each kind is a class,
// and the file writes a kind word before every record. A kind class lists
// only its own fields in Transfer(io); this base chains them after the
// fields of the class it derives from.

#include "scenario/RecordIo.h"

class CFileStream;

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

// Reads a kind word and makes a blank record of that kind through a
// temporary kind-0 record's CreateByKind; null when the word cannot be read
// or names no kind.
template <class Record>
Record* LoadKindRecord(CFileStream& stream) {
  std::int32_t kind = 0;
  if (!stream.ReadInt(kind)) return nullptr;
  Record temporary;
  return temporary.CreateByKind(kind);
}

// Load of a table whose records come in kinds: the run read replaces the
// chain behind head, and each following record is preceded by its kind
// word. An unknown kind leaves the rest of the table unreadable: damage.
template <class Record>
bool LoadKindChain(Record* head, CFileStream& stream) {
  delete head->TakeNext();
  Record* node = head;
  for (;;) {
    if (!node->LoadRecord(stream)) return false;
    if (!node->HasNextRecord()) return true;
    Record* next = LoadKindRecord<Record>(stream);
    if (!next) return false;
    node->SetNext(next);
    node = next;
  }
}
