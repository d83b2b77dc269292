/*
 * Checks list nodes that each point at a record of another table and are saved by that record's
 * id. Loading yields only pending ids; the pointers appear once Resolve has been called on each
 * node with the table. On file a node is two words: 1 if another node follows or 0 if not, then
 * the id.
 */
#include "foundation/core/EntryRefNode.h"

#include <gtest/gtest.h>

#include "StreamBytes.h"
#include "foundation/core/NamedNode.h"

namespace {

class CEntryTargetRecord : public CNamedNode {
 public:
  CEntryTargetRecord(int id, const char* name) : CNamedNode(name) { SetId(id); }
};

class CTestEntry : public CEntryRefNode {
 public:
  using CEntryRefNode::CEntryRefNode;
  CListNode* NewNode() const override { return new CTestEntry(); }
};

class EntryRefNodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture owns these records, ids 3 and 8. Entries only point at them, so deleting a list
    // leaves the table intact.
    table = new CEntryTargetRecord(3, "c");
    table->SetNext(new CEntryTargetRecord(8, "h"));
  }
  void TearDown() override { delete table; }
  CNamedNode* Record(int id) { return CNamedNode::FindById(table, id); }
  CNamedNode* table = nullptr;
  TempDir dir;
};

TEST_F(EntryRefNodeTest, FindGivesNodeAndPositionOrLeavesIndexAlone) {
  CEntryTargetRecord other(9, "i");
  auto* list = new CTestEntry(Record(3));
  CListNode::Append(list, new CTestEntry(Record(8)));
  int index = 99;
  EXPECT_EQ(CEntryRefNode::Find(list, Record(8), &index), list->GetNext());
  // Positions count from 0, so the second node gives 1. The 99 used before each search shows
  // whether the index was written at all.
  EXPECT_EQ(index, 1);
  index = 99;
  EXPECT_EQ(CEntryRefNode::Find(list, &other, &index), nullptr);
  EXPECT_EQ(CEntryRefNode::Find(nullptr, &other, &index), nullptr);
  EXPECT_EQ(index, 99);
  delete list;
}

TEST_F(EntryRefNodeTest, SavesIdsAndLoadsThemAsPendingIds) {
  auto* list = new CTestEntry(Record(8));
  CListNode::Append(list, new CTestEntry(Record(3)));
  Bytes expected;
  // Read in pairs: id 8 with a node after it, then id 3 as the last.
  for (int word : {1, 8, 0, 3}) PutWord(expected, word);
  EXPECT_EQ(SavedBytes(dir, [&](CFileStream& s) { return list->Save(s); }), expected);
  delete list;

  CFileStream stream;
  Bytes stored;
  // Id 5 is in no table record, so the middle node tests a reference that cannot be resolved.
  for (int word : {1, 8, 1, 5, 0, 3}) PutWord(stored, word);
  OpenOver(dir, stored, stream);
  auto* loaded = new CTestEntry();
  ASSERT_TRUE(loaded->Load(stream));
  CEntryRefNode* second = loaded->GetNextEntry();
  EXPECT_EQ(loaded->GetEntry(), nullptr);
  EXPECT_EQ(loaded->GetPendingId(), 8);
  // Before resolution the pending ids are what is saved.
  EXPECT_EQ(SavedBytes(dir, [&](CFileStream& s) { return loaded->Save(s); }), stored);

  for (CEntryRefNode* node = loaded; node; node = node->GetNextEntry()) node->Resolve(table);
  EXPECT_EQ(loaded->GetEntry(), Record(8));
  EXPECT_EQ(second->GetEntry(), nullptr);  // no record 5
  EXPECT_EQ(second->GetNextEntry()->GetEntry(), Record(3));
  // A record that could not be found is saved as "no record".
  Bytes resolved;
  for (int word : {1, 8, 1, 0, 0, 3}) PutWord(resolved, word);
  EXPECT_EQ(SavedBytes(dir, [&](CFileStream& s) { return loaded->Save(s); }), resolved);
  delete loaded;
}

TEST_F(EntryRefNodeTest, TruncatedListFails) {
  Bytes stored;
  for (int word : {1, 8, 0, 3}) PutWord(stored, word);
  // The last id keeps only three of its four bytes. The load has to report this, and the partly
  // loaded list must still be deletable.
  stored.pop_back();
  CFileStream stream;
  OpenOver(dir, stored, stream);
  auto* loaded = new CTestEntry();
  EXPECT_FALSE(loaded->Load(stream));
  delete loaded;
}

}  // namespace
