/*
 * Stores, loads and finds records by id. Load and save chain their steps with &&, so the first
 * failure ends the record and later fields are not touched.
 */
#include "foundation/core/NamedNode.h"

#include "foundation/core/FileStream.h"

CNamedNode::CNamedNode(const char* name) : name_(name) {}

// The base is default-built because its copy constructor is deleted.
CNamedNode::CNamedNode(const CNamedNode& other) : CListNode(), name_(other.name_) {}

bool CNamedNode::LoadRecord(CFileStream& stream) {
  return CListNode::LoadRecord(stream) && stream.ReadInt(id_) && name_.Load(stream);
}

bool CNamedNode::SaveRecord(CFileStream& stream) {
  return CListNode::SaveRecord(stream) && stream.WriteInt(id_) && name_.Save(stream);
}

bool CNamedNode::SaveId(CFileStream& stream) const { return stream.WriteInt(id_); }

bool CNamedNode::SaveIdOf(CFileStream& stream, const CNamedNode* record) {
  return stream.WriteInt(record ? record->id_ : 0);
}

CNamedNode* CNamedNode::FindById(CNamedNode* head, int id, int* outIndex) {
  int index = 0;
  CNamedNode* node = head;
  // Needs ascending ids: among 2, 5, 9, a search for 6 stops at index 2 and returns null.
  while (node && node->id_ < id) {
    node = node->GetNextNamed();
    ++index;
  }
  if (outIndex) *outIndex = node ? index : -1;
  return node && node->id_ == id ? node : nullptr;
}
