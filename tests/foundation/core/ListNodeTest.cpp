/*
 * Checks the basic linked list: appending, access by index, removal, sorting and deletion. A list
 * is just the pointer to its first node, with null for an empty one, so operations that may change
 * the first node return the new head or take the head's address. Deleting the head deletes the
 * whole chain. The nodes count themselves and the fixture expects zero after each test, so a test
 * must delete every list it builds.
 */
#include "foundation/core/ListNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/core/Random.h"

namespace {

// A node with a sort key and a label that tells equal keys apart, counting
// how many of its kind are alive.
class CKeyNode : public CListNode {
 public:
  CKeyNode(int key, std::string label) : key(key), label(std::move(label)) { ++alive; }
  ~CKeyNode() override { --alive; }
  int Compare(const CListNode& other) const override {
    // The cast holds only if the list contains nothing but nodes of this family.
    const int k = static_cast<const CKeyNode&>(other).key;
    // Comparing, rather than subtracting the keys, cannot overflow for keys far apart.
    return key < k ? -1 : key > k ? 1 : 0;
  }
  int key;
  std::string label;
  static int alive;
};
int CKeyNode::alive = 0;

// The same without an order of its own: the base's Compare.
class CPlainNode : public CKeyNode {
 public:
  using CKeyNode::CKeyNode;
  // The base order treats nodes as equal, so sorting these reverses the list, as the sort test
  // shows.
  int Compare(const CListNode& other) const override { return CListNode::Compare(other); }
};

template <class Node = CKeyNode>
CListNode* MakeList(const std::vector<std::pair<int, std::string>>& items) {
  CListNode* head = nullptr;
  for (const auto& [key, label] : items) head = CListNode::Append(head, new Node(key, label));
  return head;
}

CListNode* MakeKeys(std::initializer_list<int> keys) {
  std::vector<std::pair<int, std::string>> items;
  for (int k : keys) items.emplace_back(k, std::to_string(k));
  return MakeList(items);
}

std::string Labels(const CListNode* head) {
  std::string out;
  for (; head; head = head->GetNext()) {
    if (!out.empty()) out += ' ';
    out += static_cast<const CKeyNode*>(head)->label;
  }
  return out;
}

class ListNodeTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(CKeyNode::alive, 0) << "nodes leaked or deleted twice"; }
};

TEST_F(ListNodeTest, NullHeadIsAnEmptyList) {
  EXPECT_EQ(CListNode::Count(nullptr), 0);
  EXPECT_EQ(CListNode::GetAt(nullptr, 0), nullptr);
  CListNode* head = nullptr;
  CListNode::Sort(&head, nullptr);
  EXPECT_EQ(head, nullptr);
  EXPECT_EQ(CListNode::RemoveAt(nullptr, 0), nullptr);
}

TEST_F(ListNodeTest, AppendLinksTheWholeChain) {
  CListNode* single = new CKeyNode(1, "a");
  EXPECT_EQ(CListNode::Append(nullptr, single), single);
  CListNode* chain = MakeKeys({2, 3, 4});
  // The second argument may be a whole chain. It becomes part of the first list, so deleting the
  // head frees all four nodes.
  EXPECT_EQ(CListNode::Append(single, chain), single);
  EXPECT_EQ(CListNode::Count(single), 4);
  EXPECT_EQ(Labels(single), "a 2 3 4");
  delete single;
}

TEST_F(ListNodeTest, GetAtOutOfRangeIsNull) {
  CListNode* head = MakeKeys({1, 2, 3});
  EXPECT_EQ(CListNode::GetAt(head, -1), nullptr);
  EXPECT_EQ(CListNode::GetAt(head, 3), nullptr);
  EXPECT_EQ(CListNode::GetAt(head, 0), head);
  EXPECT_EQ(static_cast<CKeyNode*>(CListNode::GetAt(head, 2))->key, 3);
  delete head;
}

TEST_F(ListNodeTest, RemoveAtDeletesOneNodeOnly) {
  struct Case {
    std::initializer_list<int> keys;
    int index;
    const char* left;
  };
  const Case cases[] = {
      {{1}, 0, ""},          {{1, 2, 3}, 5, "1 2 3"}, {{1, 2, 3}, -1, "1 2 3"},
      {{1, 2, 3}, 0, "2 3"}, {{1, 2, 3}, 1, "1 3"},   {{1, 2, 3}, 2, "1 2"},
  };
  for (const Case& c : cases) {
    CListNode* head = MakeKeys(c.keys);
    // The result must replace the head: removing index 0 deletes the node it pointed to, and
    // removing the only node gives null. An index out of range changes nothing.
    head = CListNode::RemoveAt(head, c.index);
    EXPECT_EQ(Labels(head), c.left) << "index " << c.index;
    // Exactly the remaining nodes are alive: the removed one went, no other.
    EXPECT_EQ(CKeyNode::alive, CListNode::Count(head)) << "index " << c.index;
    delete head;
  }
}

TEST_F(ListNodeTest, SortPutsEqualNodesInReverseOrder) {
  // 1a is appended before 1b but comes out after it. Equal nodes are reversed, not kept in place,
  // and a stable sort would fail here.
  CListNode* head = MakeList({{2, "2"}, {1, "1a"}, {3, "3"}, {1, "1b"}});
  CListNode::Sort(&head, nullptr);
  EXPECT_EQ(Labels(head), "1b 1a 2 3");
  delete head;

  head = MakeList<CPlainNode>({{0, "a"}, {0, "b"}, {0, "c"}});
  CListNode::Sort(&head, nullptr);
  EXPECT_EQ(Labels(head), "c b a");
  delete head;
}

TEST_F(ListNodeTest, SortOfManyRandomKeysIsAscendingWithEqualKeysReversed) {
  SeedRandom(77);
  std::vector<std::pair<int, std::string>> items;
  // A thousand nodes share 50 keys, 0 to 49, so equal keys are certain to occur. The label is the
  // position before sorting.
  for (int i = 0; i < 1000; ++i) items.emplace_back(RandInt(50), std::to_string(i));
  CListNode* head = MakeList(items);
  CListNode::Sort(&head, nullptr);
  ASSERT_EQ(CListNode::Count(head), 1000);
  for (CListNode* n = head; n->GetNext(); n = n->GetNext()) {
    const auto* a = static_cast<CKeyNode*>(n);
    const auto* b = static_cast<CKeyNode*>(n->GetNext());
    ASSERT_LE(a->key, b->key);
    if (a->key == b->key) {
      // Among equal keys the node appended later, with the larger label, must come first.
      ASSERT_GT(std::stoi(a->label), std::stoi(b->label)) << "equal keys not reversed";
    }
  }
  delete head;
}

TEST_F(ListNodeTest, DestroyingAVeryLongChainDoesNotRecurse) {
  CListNode* head = nullptr;
  CListNode* last = nullptr;
  // A destructor that called itself once per node would exhaust a default stack at this length.
  for (int i = 0; i < 1000000; ++i) {
    auto* node = new CKeyNode(i, "");
    if (last) {
      // Keeping the last node at hand lets each new one be linked without a walk from the head.
      last->SetNext(node);
    } else {
      head = node;
    }
    last = node;
  }
  EXPECT_EQ(CListNode::Count(head), 1000000);
  delete head;
}

}  // namespace
