#pragma once
// A list node with an id and a name: the base of every scenario record.
// Record tables are chains sorted by ascending id, and anything that refers
// to a record stores the record's id alone (SaveId). Id 0 means no record.

#include <cstdint>

#include "foundation/core/CString.h"
#include "foundation/core/ListNode.h"

class CNamedNode : public CListNode {
 public:
  explicit CNamedNode(const char* name = "");
  // Copies the name only: the copy has id 0 and no next node.
  CNamedNode(const CNamedNode& other);

  // The record: has-next word, id, name.
  bool LoadRecord(CFileStream& stream) override;
  bool SaveRecord(CFileStream& stream) override;
  // The id alone, as a reference to this record is stored.
  bool SaveId(CFileStream& stream) const;
  // The id of a record that may be absent: 0 stands for none.
  static bool SaveIdOf(CFileStream& stream, const CNamedNode* record);

  // On the head of an id-sorted table: the record with the id, or null. When
  // outIndex is given it receives the position where the search stopped (the
  // match or the first larger id), or -1 when every id is smaller.
  static CNamedNode* FindById(CNamedNode* head, int id, int* outIndex = nullptr);

  int GetId() const { return id_; }
  void SetId(int id) { id_ = id; }
  const CString& GetName() const { return name_; }
  void SetName(const char* name) { name_ = name; }
  CNamedNode* GetNextNamed() const { return static_cast<CNamedNode*>(GetNext()); }

 private:
  std::int32_t id_ = 0;
  CString name_;
};
