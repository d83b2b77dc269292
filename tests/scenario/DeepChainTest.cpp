// Very long chains from crafted files load, resolve, save, copy and are
// destroyed on a small stack: nothing walks a chain by recursion.

#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>

#include "foundation/core/FileStream.h"
#include "scenario/ScenarioFixtures.h"

namespace {

// Even at 16 bytes a call, recursion this deep would need 3.2 MB, over six times the 512 KB stack.
constexpr int kLength = 200000;

// Runs the body on a thread with a 512 KB stack.
void RunOnSmallStack(const std::function<void()>& body) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, 512 * 1024), 0);
  pthread_t thread;
  auto run = [](void* context) -> void* {
    (*static_cast<const std::function<void()>*>(context))();
    return nullptr;
  };
  // The body is passed by address, so the join below must come before this function returns. The
  // const_cast only satisfies the void* parameter; the thread casts it back to const.
  ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&body)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

class DeepChainTest : public ScenarioFileTest {};

TEST_F(DeepChainTest, AHugeTableOfEquipmentSlots) {
  // A failed ASSERT in this lambda leaves only the lambda, so the thread still ends normally and
  // is joined.
  RunOnSmallStack([this] {
    ScenarioTables tables;
    CEquipSlotData* head = nullptr;
    // Counting down and prepending yields ids 1 to 200000 in order without a walk to the tail for
    // each slot.
    for (int id = kLength; id >= 1; --id) {
      auto* slot = new CEquipSlotData();
      slot->SetId(id);
      slot->SetNext(head);
      head = slot;
    }
    tables.Set(ScenarioTable::EquipSlots, head);
    Bytes payload;
    ASSERT_TRUE(BuildScenarioPayload(ScenarioHeader::Blank(), tables, payload));
    ASSERT_TRUE(OpenScenario(PutScenario(payload).c_str()));
    EXPECT_EQ(CListNode::Count(g_Scenario->m_EquipSlots), kLength);
    g_Scenario->ResolveLinks();
    EXPECT_EQ(SavedBytes(g_Scenario->m_EquipSlots), SavedBytes(head));
    CListNode* copy = g_Scenario->m_EquipSlots->Clone();
    delete copy;
    // Deleted here so that the long chain is destroyed on the small stack too, and set to null so
    // that the global does not dangle.
    delete g_Scenario;
    g_Scenario = nullptr;
  });
}

TEST_F(DeepChainTest, AColumnOfManyBlocks) {
  OpenMinimalScenario();
  RunOnSmallStack([this] {
    auto* bottom = new CMapCell(0, 0, 0, 0, nullptr, 4);
    CMapCell* top = bottom;
    for (int i = 1; i < kLength; ++i) {
      auto* block = new CMapCell(0, 0, 0, 1, nullptr, 4);
      top->SetNext(block);
      top = block;
    }
    bottom->SetObjects(new CMapObject(0, 0, 1, nullptr, 4));
    MapHeader header;
    header.width = header.height = 1;
    Bytes payload;
    ASSERT_TRUE(BuildMapPayload(header, {bottom}, payload));
    PutMap(payload, "Tall.map");
    ASSERT_TRUE(LoadMap("Tall.map"));
    CMapCell* column = g_Map->GetColumn(0, 0);
    // The bottom block has thickness 0 and the other 199999 have thickness 1.
    EXPECT_EQ(column->GetColumnHeight(true), kLength - 1);
    EXPECT_EQ(SavedBytes(column), SavedBytes(bottom));
    int x = -1;
    int y = -1;
    // Called only to walk the whole column; the position it finds is not checked.
    column->FindByTopPosition(x, y, 5, 5, 5, 5, 0, 0);
    auto* copy = static_cast<CMapCell*>(column->Clone());
    EXPECT_EQ(CListNode::Count(copy), kLength);
    delete copy;
    delete bottom;
    EXPECT_TRUE(g_Map->SetSurface(0, 0, nullptr, 0, 0, 4, 0));  // removes the top block
    delete g_Map;
    g_Map = nullptr;
  });
}

}  // namespace
