// Script objects live in their registry's arena: objects of two registries
// spread over many chunks, objects too large for a block, blocks reused
// after deletion, and chunks given back by the sweep keep every object's
// registry, count and liveness as the registry promises.

#include <gtest/gtest.h>

#include <vector>

#include "script/nodes/Expression.h"

namespace {

int g_PaddedDestroyed = 0;

template <std::size_t Padding>
class CPaddedLeaf final : public CTypedExpression<Int> {
 public:
  CPaddedLeaf() : CTypedExpression<Int>(kTypeInt, nullptr) {}
  ~CPaddedLeaf() override { ++g_PaddedDestroyed; }
  std::int32_t Evaluate() override { return 1; }
  CExpression* Resolve() override { return this; }
  void DumpNode(int) override {}

 private:
  char padding_[Padding] = {};
};
using CSmallLeaf = CPaddedLeaf<8>;
using CLargeLeaf = CPaddedLeaf<4000>;  // beyond the largest block

class ScriptObjectArenaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = g_LiveObjectList;
    g_PaddedDestroyed = 0;
  }
  void TearDown() override {
    for (CScriptObject** registry : {&first_, &second_}) {
      SetLiveObjectList(registry);
      DeleteAllLiveObjects();
    }
    SetLiveObjectList(saved_);
  }
  CScriptObject** Registry(int i) { return i % 2 == 0 ? &first_ : &second_; }

  CScriptObject* first_ = nullptr;
  CScriptObject* second_ = nullptr;
  CScriptObject** saved_ = nullptr;
};

TEST_F(ScriptObjectArenaTest, ManyChunksAndLargeObjectsInTwoRegistries) {
  // Enough objects for dozens of chunks in each registry, interleaved, with
  // a large one now and then.
  constexpr int kObjects = 400000;
  std::vector<CExpression*> objects(kObjects);
  for (int i = 0; i < kObjects; ++i) {
    SetLiveObjectList(Registry(i));
    objects[i] = i % 1000 == 0 ? static_cast<CExpression*>(new CLargeLeaf) : new CSmallLeaf;
  }
  // Every third goes, and a new object of its registry takes its place
  // (a small one most likely in the very block the old one left).
  int deleted = 0;
  for (int i = 0; i < kObjects; i += 3) {
    SetLiveObjectList(Registry(i));
    delete objects[i];
    ++deleted;
    objects[i] = new CSmallLeaf;
  }
  EXPECT_EQ(g_PaddedDestroyed, deleted);
  for (int r = 0; r < 2; ++r) {
    SetLiveObjectList(Registry(r));
    EXPECT_EQ(CountLiveObjects(), static_cast<unsigned long>(kObjects / 2));
    for (int i = 0; i < kObjects; ++i) ASSERT_EQ(IsLiveScriptObject(objects[i]), i % 2 == r) << i;
  }
  // The first registry's sweep leaves the second's objects alone, and its
  // own addresses are no longer live once its chunks are given back.
  SetLiveObjectList(&first_);
  DeleteAllLiveObjects();
  EXPECT_EQ(CountLiveObjects(), 0u);
  EXPECT_EQ(g_PaddedDestroyed, deleted + kObjects / 2);
  for (int i = 0; i < kObjects; i += 2) ASSERT_FALSE(IsLiveScriptObject(objects[i])) << i;
  SetLiveObjectList(&second_);
  for (int i = 1; i < kObjects; i += 2) ASSERT_TRUE(IsLiveScriptObject(objects[i])) << i;
  DeleteAllLiveObjects();
  EXPECT_EQ(g_PaddedDestroyed, deleted + kObjects);
}

TEST_F(ScriptObjectArenaTest, ARegistryEmptiedBySweepsMakesObjectsAgain) {
  SetLiveObjectList(&first_);
  for (int round = 0; round < 3; ++round) {
    std::vector<CExpression*> objects;
    for (int i = 0; i < 50000; ++i) objects.push_back(i % 7 == 0 ? static_cast<CExpression*>(new CLargeLeaf) : new CSmallLeaf);
    for (CExpression* object : objects) ASSERT_TRUE(IsLiveScriptObject(object));
    EXPECT_EQ(CountLiveObjects(), 50000u);
    DeleteAllLiveObjects();
    EXPECT_EQ(CountLiveObjects(), 0u);
  }
  EXPECT_EQ(g_PaddedDestroyed, 150000);
}

}  // namespace
