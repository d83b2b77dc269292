/*
 * Checks links that are stored as bare ids and find their records later. A list is built or loaded
 * with ids alone; ResolveAll then looks each id up in the table that TargetTable gives and keeps a
 * pointer to the record, or null if none matches. The links share one global table, which the
 * fixture builds before each test and deletes afterwards. Searching by target and writing names
 * work on resolved links, so those tests call ResolveAll first.
 */
#include "foundation/core/LinkNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StreamBytes.h"

namespace {

class CLinkedRecord : public CNamedNode {
 public:
  using CNamedNode::CNamedNode;
  CListNode* NewNode() const override { return new CLinkedRecord(); }
};

// The table every test link points into.
CNamedNode* g_TestTable = nullptr;

class CTestLink : public CLinkNode {
 public:
  CTestLink() = default;
  // Sets the id only; the target stays null until the link is resolved.
  explicit CTestLink(int id) { Ref().SetId(id); }
  CListNode* Clone() const override { return new CTestLink(*this); }
  CListNode* NewNode() const override { return new CTestLink(); }
  CNamedNode* TargetTable() const override { return g_TestTable; }
};

CNamedNode* MakeLinkedTable(std::initializer_list<std::pair<int, const char*>> records) {
  CListNode* head = nullptr;
  for (const auto& [id, name] : records) {
    auto* record = new CLinkedRecord(name);
    record->SetId(id);
    head = CListNode::Append(head, record);
  }
  return static_cast<CNamedNode*>(head);
}

// An empty id list gives a null head, so a caller must check it before calling a member on it.
CTestLink* MakeLinks(std::initializer_list<int> ids) {
  CListNode* head = nullptr;
  for (int id : ids) head = CListNode::Append(head, new CTestLink(id));
  return static_cast<CTestLink*>(head);
}

class LinkNodeTest : public ::testing::Test {
 protected:
  // The ids ascend, as FindById needs. Record 0 is there to show that a link with id 0 still means
  // no target.
  void SetUp() override { g_TestTable = MakeLinkedTable({{0, "Zero"}, {2, "A"}, {4, "B"}, {7, "C"}}); }
  void TearDown() override {
    delete g_TestTable;
    g_TestTable = nullptr;
  }
  CNamedNode* Record(int id) { return CNamedNode::FindById(g_TestTable, id); }
  TempDir dir;
};

TEST_F(LinkNodeTest, IdRefResolvesByIdAndZeroIsNone) {
  CIdRef ref;
  EXPECT_STREQ(ref.GetName(), "-");
  EXPECT_EQ(ref.Resolve(g_TestTable), nullptr);  // id 0, though a record is numbered 0
  ref.SetId(7);
  EXPECT_EQ(ref.Resolve(g_TestTable), Record(7));
  EXPECT_STREQ(ref.GetName(), "C");
  // A failed lookup must clear the earlier target: after 7 gave "C", id 5 matches nothing and the
  // name falls back to the dash.
  ref.SetId(5);
  EXPECT_EQ(ref.Resolve(g_TestTable), nullptr);
  EXPECT_STREQ(ref.GetName(), "-");
  ref.SetId(4);
  EXPECT_EQ(ref.Resolve(nullptr), nullptr);
}

TEST_F(LinkNodeTest, ListLayoutAndResolve) {
  CTestLink* links = MakeLinks({4, 9, 2});
  Bytes expected;
  // Each link is a has-next word and its id, so 4, 9, 2 becomes 1 4, 1 9, 0 2. Save is called on
  // the first link, so no has-list word comes before them.
  for (int word : {1, 4, 1, 9, 0, 2}) PutWord(expected, word);
  EXPECT_EQ(SavedBytes(dir, [&](CFileStream& s) { return links->Save(s); }), expected);
  delete links;

  CFileStream stream;
  OpenOver(dir, expected, stream);
  // Load fills the node it is called on and hangs the rest behind it, so the caller supplies the
  // first node.
  auto* loaded = new CTestLink();
  ASSERT_TRUE(loaded->Load(stream));
  ASSERT_EQ(CListNode::Count(loaded), 3);
  loaded->ResolveAll();
  EXPECT_EQ(loaded->Ref().GetTarget(), Record(4));
  EXPECT_EQ(loaded->GetNextLink()->Ref().GetTarget(), nullptr);
  EXPECT_EQ(loaded->GetNextLink()->GetNextLink()->Ref().GetTarget(), Record(2));
  delete loaded;
}

TEST_F(LinkNodeTest, CopyIsIndependentOfTheOriginal) {
  CTestLink* original = MakeLinks({2, 4, 7});
  original->ResolveAll();
  // The copy constructor takes the whole chain with ids and resolved targets. The original is
  // deleted before the checks, so the copy cannot be sharing its nodes.
  auto* copy = new CTestLink(*original);
  delete original;
  ASSERT_EQ(CListNode::Count(copy), 3);
  int expectedIds[] = {2, 4, 7};
  int i = 0;
  for (CLinkNode* node = copy; node; node = node->GetNextLink(), ++i) {
    EXPECT_EQ(node->Ref().GetId(), expectedIds[i]);
    EXPECT_EQ(node->Ref().GetTarget(), Record(expectedIds[i]));
  }
  // A copy made through Clone copies the whole list too.
  CListNode* clone = copy->Clone();
  EXPECT_EQ(CListNode::Count(clone), 3);
  delete clone;
  delete copy;
}

TEST_F(LinkNodeTest, FindByTargetGivesNodeAndPositionAndANullTargetMatchesNoUnresolvedLink) {
  // Id 5 names no record: that link stays unresolved (a null target), and
  // asking for a null target must not find it.
  CTestLink* links = MakeLinks({2, 5, 7});
  links->ResolveAll();
  ASSERT_EQ(static_cast<CTestLink*>(CListNode::GetAt(links, 1))->Ref().GetTarget(), nullptr);
  // The 99 shows whether the index was written: a hit stores the position, while a miss leaves the
  // variable as it was.
  int index = 99;
  EXPECT_EQ(CLinkNode::FindByTarget(links, Record(7), &index), CListNode::GetAt(links, 2));
  EXPECT_EQ(index, 2);
  index = 99;
  EXPECT_EQ(CLinkNode::FindByTarget(links, nullptr, &index), nullptr);
  EXPECT_EQ(CLinkNode::FindByTarget(nullptr, Record(2), &index), nullptr);
  // Record 0 exists but no link in this list points to it.
  EXPECT_EQ(CLinkNode::FindByTarget(links, Record(0), &index), nullptr);
  EXPECT_EQ(index, 99);
  delete links;
}

// Stand-ins for the game world's message window and the scenario.
struct CRecordingWindow {
  struct Push {
    std::string text;
    int colour;
    int flags;
  };
  // The text is copied into a string, so the record stays valid if the caller reuses its buffer.
  void PushString(const char* text, int colour, int flags) { pushes.push_back({text, colour, flags}); }
  std::vector<Push> pushes;
};
struct CColourScenario {
  int GetTextColor() const { return 0x12AB34; }
};

// Once a name has been written, each later link adds a separator even if it has no target: 2, 5, 4
// gives A, two separators, then B. Unresolved links before the first name add nothing, so 5, 2
// gives just A. The dash appears only when no name was written at all.
TEST_F(LinkNodeTest, WriteTargetNamesSeparatesAndFallsBackToDash) {
  struct Case {
    std::initializer_list<int> ids;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {{2, 5, 4}, {"A", ", ", ", ", "B"}},
      {{2, 5}, {"A", ", "}},
      {{}, {"-"}},
      {{5, 9}, {"-"}},
      {{5, 2}, {"A"}},
  };
  for (const Case& c : cases) {
    CTestLink* links = MakeLinks(c.ids);
    // An empty list is null, which WriteTargetNames accepts but a member call does not.
    if (links) links->ResolveAll();
    CRecordingWindow window;
    CLinkNode::WriteTargetNames(links, &window, CColourScenario(), ", ");
    std::vector<std::string> texts;
    for (const auto& push : window.pushes) {
      texts.push_back(push.text);
      EXPECT_EQ(push.colour, 0x12AB34);
      EXPECT_EQ(push.flags, 0);
    }
    EXPECT_EQ(texts, c.texts);
    delete links;
  }
}

TEST_F(LinkNodeTest, TruncatedListFailsAndDeletesCleanly) {
  Bytes bytes;
  for (int word : {1, 4, 1, 9, 0, 2}) PutWord(bytes, word);
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    CFileStream stream;
    OpenOver(dir, Bytes(bytes.begin(), bytes.begin() + cut), stream);
    auto* loaded = new CTestLink();
    EXPECT_FALSE(loaded->Load(stream)) << "cut at " << cut;
    // Unlike LoadList, a failed Load leaves the first node with the caller, who must still delete
    // it along with whatever was attached.
    delete loaded;
  }
}

// A million links: loading, saving, copying, resolving and deleting all run
// as loops. One nested call per node would overflow the default stack.
TEST_F(LinkNodeTest, MillionLinkChainNeedsNoDeepRecursion) {
  constexpr int kLinks = 1000000;
  Bytes bytes;
  bytes.reserve(kLinks * 8);
  for (int i = 0; i < kLinks; ++i) {
    PutWord(bytes, i + 1 < kLinks ? 1 : 0);
    PutWord(bytes, 2 + (i % 3) * 2);  // 2, 4, 6: the last matches nothing
  }
  CFileStream stream;
  OpenOver(dir, bytes, stream);
  auto* links = new CTestLink();
  ASSERT_TRUE(links->Load(stream));
  ASSERT_EQ(CListNode::Count(links), kLinks);
  // Comparing inside EXPECT_TRUE keeps a failure from printing the byte vectors.
  EXPECT_TRUE(SavedBytes(dir, [&](CFileStream& s) { return links->Save(s); }) == bytes);

  auto* copy = new CTestLink(*links);
  delete links;
  copy->ResolveAll();
  EXPECT_EQ(CListNode::Count(copy), kLinks);
  // The last index is 999999, a multiple of 3, so its id is 2. The one before leaves remainder 2
  // and has id 6, which names no record.
  EXPECT_EQ(static_cast<CLinkNode*>(CListNode::GetAt(copy, kLinks - 1))->Ref().GetTarget(), Record(2));
  EXPECT_EQ(static_cast<CLinkNode*>(CListNode::GetAt(copy, kLinks - 2))->Ref().GetTarget(), nullptr);
  delete copy;
}

}  // namespace
