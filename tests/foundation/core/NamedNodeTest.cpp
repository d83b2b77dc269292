/*
 * Checks tables of records, which are linked lists in ascending id order whose nodes hold an id
 * and a name. It covers lookup, copying and the exact stored bytes. Save and Load, called on the
 * first record, handle the whole chain; SaveList and LoadList put one more word in front, which
 * lets an owner store that it has no list at all. The hand-written bytes serve as both expected
 * output and input, so saving and loading are checked separately.
 */
#include "foundation/core/NamedNode.h"

#include <gtest/gtest.h>

#include "StreamBytes.h"

namespace {

// A record class as the scenario tables derive them.
class CTestRecord : public CNamedNode {
 public:
  using CNamedNode::CNamedNode;
  CListNode* NewNode() const override { return new CTestRecord(); }
};

CNamedNode* MakeTable(std::initializer_list<std::pair<int, const char*>> records) {
  CListNode* head = nullptr;
  for (const auto& [id, name] : records) {
    auto* record = new CTestRecord(name);
    // The constructor takes only a name, so the id is set afterwards.
    record->SetId(id);
    head = CListNode::Append(head, record);
  }
  return static_cast<CNamedNode*>(head);
}

// The search stops at the first id that is not smaller. Looking for 5 passes 2 and 4 and stops at
// 7, index 2, with nothing found; looking for 9 runs off the end and gives -1.
TEST(NamedNodeTest, FindByIdReportsWhereTheSearchStopped) {
  CNamedNode* table = MakeTable({{2, "a"}, {4, "b"}, {7, "c"}});
  struct Case {
    int id;
    CNamedNode* found;
    int index;
  };
  const Case cases[] = {
      {5, nullptr, 2}, {9, nullptr, -1}, {4, table->GetNextNamed(), 1}, {2, table, 0}, {1, nullptr, 0},
  };
  for (const Case& c : cases) {
    // Unlike a link search by target, this one writes the index on a miss too, so the 99 must
    // always be replaced.
    int index = 99;
    EXPECT_EQ(CNamedNode::FindById(table, c.id, &index), c.found) << "id " << c.id;
    EXPECT_EQ(index, c.index) << "id " << c.id;
  }
  EXPECT_EQ(CNamedNode::FindById(table, 7), CListNode::GetAt(table, 2));
  int index = 99;
  EXPECT_EQ(CNamedNode::FindById(nullptr, 3, &index), nullptr);
  EXPECT_EQ(index, -1);
  delete table;
}

TEST(NamedNodeTest, CopyTakesTheNameOnly) {
  CNamedNode* table = MakeTable({{3, "Sword"}, {4, "Shield"}});
  // The copy must not take the next pointer: it outlives the table here, and its destructor would
  // delete the second record again.
  CNamedNode copy(*table);
  EXPECT_STREQ(copy.GetName().GetText(), "Sword");
  EXPECT_EQ(copy.GetId(), 0);
  EXPECT_EQ(copy.GetNext(), nullptr);
  delete table;
}

class NamedTableFileTest : public ::testing::Test {
 protected:
  // Each record is a has-next word, the id, the name's length and the text with a closing zero
  // that the length leaves out. The first takes 14 bytes and the second 15.
  TempDir dir;
  // Two records, id 2 "A" and id 5 "BC", written out by hand.
  const Bytes twoRecords = {0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x01, 0, 0, 0, 0x41, 0x00, 0, 0, 0, 0, 0x05,
                            0,    0, 0, 0x02, 0, 0, 0, 0x42, 0x43, 0x00};
};

TEST_F(NamedTableFileTest, TableSavesByteForByte) {
  CNamedNode* table = MakeTable({{2, "A"}, {5, "BC"}});
  EXPECT_EQ(SavedBytes(dir, [&](CFileStream& s) { return table->Save(s); }), twoRecords);
  delete table;

  // An empty name still stores its closing zero after the length 0, which makes 13 bytes.
  CNamedNode* one = MakeTable({{9, ""}});
  EXPECT_EQ(SavedBytes(dir, [&](CFileStream& s) { return one->Save(s); }),
            (Bytes{0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0}));
  delete one;
}

TEST_F(NamedTableFileTest, TableLoadsBack) {
  CFileStream stream;
  OpenOver(dir, twoRecords, stream);
  auto* table = new CTestRecord();
  ASSERT_TRUE(table->Load(stream));
  // Nothing may be left over, so the closing zero of the last name has to be read as well.
  EXPECT_EQ(stream.GetRemaining(), 0);
  ASSERT_EQ(CListNode::Count(table), 2);
  EXPECT_EQ(table->GetId(), 2);
  EXPECT_STREQ(table->GetName().GetText(), "A");
  EXPECT_EQ(table->GetNextNamed()->GetId(), 5);
  EXPECT_STREQ(table->GetNextNamed()->GetName().GetText(), "BC");
  delete table;
}

TEST_F(NamedTableFileTest, AnyNonZeroHasNextWordMeansAnotherRecord) {
  Bytes bytes = twoRecords;
  // The word becomes 0x8000007F, which is negative as a signed number, so the loader has to test
  // for non-zero, not for 1 or for greater than zero.
  bytes[0] = 0x7F;
  bytes[3] = 0x80;
  CFileStream stream;
  OpenOver(dir, bytes, stream);
  auto* table = new CTestRecord();
  ASSERT_TRUE(table->Load(stream));
  EXPECT_EQ(CListNode::Count(table), 2);
  // Written back, the word is the plain 1.
  EXPECT_EQ(SavedBytes(dir, [&](CFileStream& s) { return table->Save(s); }), twoRecords);
  delete table;
}

TEST_F(NamedTableFileTest, EveryTruncationFailsAndLeavesADeletableChain) {
  // Cut anywhere, including inside the second record: the load fails and the
  // partly built chain goes cleanly (the sanitizer build checks the memory).
  for (size_t cut = 0; cut < twoRecords.size(); ++cut) {
    CFileStream stream;
    OpenOver(dir, Bytes(twoRecords.begin(), twoRecords.begin() + cut), stream);
    auto* table = new CTestRecord();
    EXPECT_FALSE(table->Load(stream)) << "cut at " << cut;
    delete table;
  }
}

TEST_F(NamedTableFileTest, HasListWordFrontsAnOwnersList) {
  CNamedNode* table = MakeTable({{2, "A"}, {5, "BC"}});
  Bytes expected;
  PutWord(expected, 1);
  for (unsigned char byte : twoRecords) expected.push_back(byte);
  EXPECT_EQ(SavedBytes(dir, [&](CFileStream& s) { return CListNode::SaveList(s, table); }), expected);
  EXPECT_EQ(SavedBytes(dir, [&](CFileStream& s) { return CListNode::SaveList(s, nullptr); }), (Bytes{0, 0, 0, 0}));

  CFileStream stream;
  OpenOver(dir, expected, stream);
  CTestRecord* loaded = nullptr;
  ASSERT_TRUE(CListNode::LoadList(stream, &loaded, [] { return new CTestRecord(); }));
  EXPECT_EQ(CListNode::Count(loaded), 2);
  delete loaded;

  CFileStream cut;
  // The missing byte is the closing zero of "BC".
  OpenOver(dir, Bytes(expected.begin(), expected.end() - 1), cut);
  // The pointer still holds the address of the list just deleted, so LoadList must overwrite it
  // without freeing it.
  EXPECT_FALSE(CListNode::LoadList(cut, &loaded, [] { return new CTestRecord(); }));
  EXPECT_EQ(loaded, nullptr);
  delete table;
}

}  // namespace
