/*
 * Exercises lists ordered by key: insertion with key clashes, lookup, removal by payload, and the
 * stored form of a registry. Borrowing nodes serve the pure list tests, where payloads are null or
 * live on the stack. Owning nodes delete their payloads and serve the file tests, where loading
 * creates both nodes and payloads. The payload class counts its live objects, and that count shows
 * whether a removal or a failed load deleted too much or too little.
 */
#include "foundation/core/KeyedNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StreamBytes.h"

namespace {

// A payload that stores one word and counts how many of it are alive.
class CFakePayload : public CSavable {
 public:
  explicit CFakePayload(int value = 0) : value(value) { ++alive; }
  ~CFakePayload() override { --alive; }
  bool Load(CFileStream& stream) override { return stream.ReadInt(value); }
  bool Save(CFileStream& stream) override { return stream.WriteInt(value); }
  std::int32_t value;
  static int alive;
};
int CFakePayload::alive = 0;

// A registry node that owns its payload, as the game world's registries do.
class COwningNode : public CKeyedNode {
 public:
  explicit COwningNode(int key = 0, CFakePayload* payload = nullptr) : CKeyedNode(key, payload) {}
  // A node from NewNode starts without a payload; deleting null does nothing, so such a node can
  // go at any time.
  ~COwningNode() override { delete GetPayload(); }
  CSavable* NewPayload() const override { return new CFakePayload(); }
  CListNode* NewNode() const override { return new COwningNode(); }
};

// A node that leaves its payload to someone else.
class CBorrowingNode : public CKeyedNode {
 public:
  using CKeyedNode::CKeyedNode;
  // These nodes are never loaded in the tests, so neither factory has to make anything.
  CSavable* NewPayload() const override { return nullptr; }
  CListNode* NewNode() const override { return nullptr; }
};

std::vector<int> Keys(const CKeyedNode* head) {
  std::vector<int> keys;
  for (; head; head = head->GetNextKeyed()) keys.push_back(head->GetKey());
  return keys;
}

CKeyedNode* MakeKeys(std::initializer_list<int> keys) {
  CKeyedNode* head = nullptr;
  // Append hands back the head, which for an empty list is the new node. The keys are linked as
  // given, so callers must list them in ascending order.
  for (int key : keys) head = static_cast<CKeyedNode*>(CListNode::Append(head, new CBorrowingNode(key, nullptr)));
  return head;
}

// A taken key moves up to the next free one: 1 put into 1, 3 becomes 2, and put into 1, 2, 3
// becomes 4. The node's own key is rewritten, so a caller must read it back.
TEST(KeyedNodeTest, InsertSortedKeepsKeysAscendingAndUnique) {
  struct Case {
    std::initializer_list<int> keys;
    int key;
    std::vector<int> after;
    int newKey;
    bool newHead;
  };
  const Case cases[] = {
      {{1, 3}, 1, {1, 2, 3}, 2, false}, {{1, 2, 3}, 1, {1, 2, 3, 4}, 4, false}, {{}, 0, {0}, 0, true},
      {{7, 9}, 5, {5, 7, 9}, 5, true},  {{1, 3}, 8, {1, 3, 8}, 8, false},
  };
  for (const Case& c : cases) {
    CKeyedNode* head = MakeKeys(c.keys);
    auto* node = new CBorrowingNode(c.key, nullptr);
    head = CKeyedNode::InsertSorted(head, node);
    EXPECT_EQ(Keys(head), c.after);
    EXPECT_EQ(node->GetKey(), c.newKey);
    EXPECT_EQ(head == node, c.newHead);
    delete head;
  }
}

TEST(KeyedNodeTest, FindKeyStopsAtALargerKey) {
  CKeyedNode* head = MakeKeys({1, 3, 5, 7});
  EXPECT_EQ(CKeyedNode::FindKey(head, 3), head->GetNext());
  EXPECT_EQ(CKeyedNode::FindKey(head, 4), nullptr);
  EXPECT_EQ(CKeyedNode::FindKey(head, 8), nullptr);
  EXPECT_EQ(CKeyedNode::FindKey(nullptr, 1), nullptr);
  delete head;
}

TEST(KeyedNodeTest, RemoveByPayloadDeletesTheNodeButNotThePayload) {
  // The payloads are on the stack, so no node may delete them; the count of 4 further down
  // confirms that removals left them alone.
  CFakePayload a(1), b(2), c(3), stranger(4);
  auto make = [&] {
    CKeyedNode* head = new CBorrowingNode(1, &a);
    CListNode::Append(head, new CBorrowingNode(2, &b));
    CListNode::Append(head, new CBorrowingNode(3, &c));
    return head;
  };
  CKeyedNode* head = make();
  head = CKeyedNode::RemoveByPayload(head, &b);
  EXPECT_EQ(Keys(head), (std::vector<int>{1, 3}));
  head = CKeyedNode::RemoveByPayload(head, &stranger);
  EXPECT_EQ(Keys(head), (std::vector<int>{1, 3}));
  head = CKeyedNode::RemoveByPayload(head, &a);
  EXPECT_EQ(Keys(head), (std::vector<int>{3}));
  EXPECT_EQ(CFakePayload::alive, 4);
  delete head;
  EXPECT_EQ(CKeyedNode::RemoveByPayload(nullptr, &a), nullptr);
}

class KeyedRegistryFileTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(CFakePayload::alive, 0); }
  // Keys 2, 6, 9 with payloads 20, 60, 90, behind the owner's has-list word.
  static Bytes Stored() {
    Bytes bytes;
    // After the first word, each node is a has-next word, its key and its payload: 1 2 20, then 1
    // 6 60, then 0 9 90.
    for (int word : {1, 1, 2, 20, 1, 6, 60, 0, 9, 90}) PutWord(bytes, word);
    return bytes;
  }
  TempDir dir;
};

TEST_F(KeyedRegistryFileTest, SavesAndLoadsInStoredOrder) {
  CKeyedNode* head = nullptr;
  // The keys go in out of order, so the ascending order in the file comes from InsertSorted.
  for (int key : {9, 2, 6}) head = CKeyedNode::InsertSorted(head, new COwningNode(key, new CFakePayload(key * 10)));
  EXPECT_EQ(SavedBytes(dir, [&](CFileStream& s) { return CListNode::SaveList(s, head); }), Stored());
  delete head;

  CFileStream stream;
  OpenOver(dir, Stored(), stream);
  COwningNode* loaded = nullptr;
  ASSERT_TRUE(CListNode::LoadList(stream, &loaded, [] { return new COwningNode(); }));
  EXPECT_EQ(Keys(loaded), (std::vector<int>{2, 6, 9}));
  std::vector<int> values;
  for (CKeyedNode* n = loaded; n; n = n->GetNextKeyed()) values.push_back(static_cast<CFakePayload*>(n->GetPayload())->value);
  EXPECT_EQ(values, (std::vector<int>{20, 60, 90}));
  delete loaded;
}

TEST_F(KeyedRegistryFileTest, EveryTruncationFailsAndDeletesCleanly) {
  const Bytes stored = Stored();
  for (size_t cut = 0; cut < stored.size(); ++cut) {
    CFileStream stream;
    OpenOver(dir, Bytes(stored.begin(), stored.begin() + cut), stream);
    COwningNode* loaded = nullptr;
    // A failed LoadList deletes what it had built and leaves the head null, so the caller has
    // nothing to free.
    EXPECT_FALSE(CListNode::LoadList(stream, &loaded, [] { return new COwningNode(); })) << "cut at " << cut;
    EXPECT_EQ(loaded, nullptr);
    EXPECT_EQ(CFakePayload::alive, 0) << "cut at " << cut;
  }
}

TEST_F(KeyedRegistryFileTest, SavingANodeWithoutPayloadFails) {
  COwningNode node(4, nullptr);
  CFileStream stream;
  ASSERT_TRUE(stream.Open(dir.File("out").c_str(), true));
  EXPECT_FALSE(node.Save(stream));
}

}  // namespace
