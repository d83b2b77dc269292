/*
 * Records item and magic uses by a character, then looks them up by id, each lookup consuming the
 * event it returns. Items and magic are separate kinds even under equal ids. The events are global
 * rather than owned by the fixture, so TearDown clears them before the next test could find them.
 */
#include "MapFixture.h"
#include "game/world/UseEvents.h"

namespace {

enum { kHerb = 3, kFire = 3, kOther = 4 };

class UseEventsTest : public MapTest {
 protected:
  void ExtendRecords() override {
    records.ItemOf<CItemData>(kHerb, "Herb", 1);
    records.ItemOf<CItemData>(kOther, "Other", 1);
    records.Magic(kFire, "Fire");
  }
  void TearDown() override {
    ClearUseEvents();
    MapTest::TearDown();
  }
  const CItemData* Herb() { return Rec<CItemData>(ScenarioTable::Items, kHerb); }
  const CMagicData* Fire() { return Rec<CMagicData>(ScenarioTable::Magic, kFire); }
};

TEST_F(UseEventsTest, EachUseIsFoundOnceOldestFirst) {
  CChara* a = Walker();
  CChara* b = Walker();
  AddItemUseEvent(a, Herb());
  AddItemUseEvent(b, Herb());
  EXPECT_EQ(DetectItemUse(kHerb), a);
  EXPECT_EQ(DetectItemUse(kHerb), b);
  EXPECT_EQ(DetectItemUse(kHerb), nullptr);
}

TEST_F(UseEventsTest, ItemsAndMagicAreNeverMixedAndBadIdsFindNothing) {
  CChara* a = Walker();
  AddMagicUseEvent(a, Fire());
  AddItemUseEvent(a, Herb());
  for (int id : {0, -1, 99}) {
    EXPECT_EQ(DetectItemUse(id), nullptr) << id;
    EXPECT_EQ(DetectMagicUse(id), nullptr) << id;
  }
  // An item that has a record but was not used finds nothing, and the failed lookup leaves the
  // Herb event in place for the checks below.
  EXPECT_EQ(DetectItemUse(kOther), nullptr);
  // The magic and the item share the id 3: each is found only by its own kind.
  EXPECT_EQ(DetectItemUse(kFire), a);
  EXPECT_EQ(DetectItemUse(kFire), nullptr);
  EXPECT_EQ(DetectMagicUse(kFire), a);
  EXPECT_EQ(DetectMagicUse(kFire), nullptr);
}

TEST_F(UseEventsTest, ADeletedUsersEventsAreGone) {
  CChara* gone = Walker();
  CChara* stays = Walker();
  AddItemUseEvent(gone, Herb());
  AddItemUseEvent(stays, Herb());
  AddMagicUseEvent(gone, Fire());
  // Deleting the character must itself drop its events of both kinds, so the later Herb event
  // becomes the first one found.
  delete gone;
  EXPECT_EQ(DetectItemUse(kHerb), stays);
  EXPECT_EQ(DetectItemUse(kHerb), nullptr);
  EXPECT_EQ(DetectMagicUse(kFire), nullptr);
}

TEST_F(UseEventsTest, ClearingDropsEveryEventAndReportsItsName) {
  AddItemUseEvent(Walker(), Herb());
  std::vector<std::string> names;
  SetWorldCallHook([&](const char* name) { names.emplace_back(name); });
  ClearUseEvents();
  // TearDown calls ClearUseEvents again after names has gone out of scope, so the hook that
  // captures it must be removed here.
  SetWorldCallHook({});
  EXPECT_EQ(CountUseEvents(), 0);
  EXPECT_EQ(DetectItemUse(kHerb), nullptr);
  EXPECT_EQ(names, std::vector<std::string>{"ClearUseEvents"});
}

}  // namespace
