// Ranged attacks: the cone and its distances, the ammunition in the bag and
// its use, the streak of every shot, and an archer's own shot.

#include "CombatFixture.h"
#include "scenario/ItemData.h"

namespace {

enum RangedIds { kBows = 1, kArrowKind = 2, kBow = 40, kArrows = 41, kCharm = 42 };

class CombatRangedTest : public CombatTest {
 protected:
  void ExtendCombatRecords() override {
    records.Category(kBows, "bows");
    records.Category(kArrowKind, "arrows");
    auto* bow = records.Equipment<CWeaponData>(kBow, "Bow", 0, {kBody});
    bow->m_Projectile = 1;
    bow->m_MinRange = 2;
    bow->m_MaxRange = 6;
    bow->m_AmmoCategory.SetId(kArrowKind);
    bow->m_Categories.Set(LinkChain<CItemCategoryLink>({kBows}));
    records.ItemOf<CAccessoryData>(kArrows, "Arrows", 1)->m_Categories.Set(LinkChain<CItemCategoryLink>({kArrowKind}));
    // Ammunition that is never used up.
    auto* charm = records.ItemOf<CAccessoryData>(kCharm, "Charm", 1);
    charm->m_ConsumedPerShot = 0;
    charm->m_Categories.Set(LinkChain<CItemCategoryLink>({kArrowKind}));
  }

  // A on (0, 3) facing +x with the bow, `count` of `ammo` in its bag and
  // loaded; T at distance `distance` ahead.
  void Range(int distance, int ammo, int count) {
    a = Put(kFighter, 0, 3, 2, kFaction1);
    RegisterChara(1, a);
    Wear(a, kBow);
    auto* item = Rec<CItemData>(ScenarioTable::Items, ammo);
    ASSERT_EQ(a->GetBag()->Add(item, count), 0);
    ASSERT_EQ(a->AttachToWeapon(item), 0);
    a->RecalcStatus();
    a->Status(kAction) = a->GetStatus(kActionMax);
    t = Put(kFoe, distance, 3, 0, kFaction2);
  }
  int Left(int ammo) { return a->GetBag()->Count(Rec<CItemData>(ScenarioTable::Items, ammo)); }
};

TEST_F(CombatRangedTest, AShotUsesOneArrowAndDrawsAStreakOnAHitOrAMiss) {
  for (const bool miss : {false, true}) {
    SCOPED_TRACE(miss ? "miss" : "hit");
    ClearMapCharas();
    ClearRegisteredCharas();
    ClearStreaks();
    Range(4, kArrows, 2);
    if (miss) a->Status(kHitRate) = 0.0f;
    const float life = t->GetStatus(kLife);
    SeedRandom(1);
    ASSERT_TRUE(a->Attack());
    EXPECT_EQ(Left(kArrows), 1);
    EXPECT_EQ(CountStreaks(), 1);
    EXPECT_EQ(t->GetStatus(kLife) < life, !miss);
  }
}

TEST_F(CombatRangedTest, AmmunitionThatIsNotConsumedStaysInTheBag) {
  Range(4, kCharm, 1);
  ASSERT_TRUE(a->Attack());
  EXPECT_EQ(Left(kCharm), 1);
}

TEST_F(CombatRangedTest, RefusedWithoutAmmunitionOrOutsideTheRanges) {
  // Distance 1 is inside the minimum, 7 beyond the maximum; 2 and 6 reach.
  FlatMap(10, 7, 1);
  for (const auto& [distance, reached] : {std::pair{1, false}, {2, true}, {6, true}, {7, false}}) {
    SCOPED_TRACE(distance);
    ClearMapCharas();
    ClearRegisteredCharas();
    ClearStreaks();
    Range(distance, kArrows, 1);
    EXPECT_EQ(a->Attack(), reached);
    EXPECT_EQ(Left(kArrows), reached ? 0 : 1);
    EXPECT_EQ(CountStreaks(), reached ? 1 : 0);
  }
  // The loaded arrow is gone from the bag: no shot.
  ClearMapCharas();
  ClearRegisteredCharas();
  Range(4, kArrows, 1);
  a->GetBag()->Remove(Rec<CItemData>(ScenarioTable::Items, kArrows), 1);
  EXPECT_FALSE(a->Attack());
  EXPECT_EQ(a->GetStatus(kAction), a->GetStatus(kActionMax));
}

TEST_F(CombatRangedTest, AnArcherAtDistanceFiveTurnsToItsTargetAndShoots) {
  auto* archer = Rec<CCharaData>(ScenarioTable::Charas, kFighter);
  archer->m_Behaviour = 0;
  archer->m_SightRange = 8;
  Range(5, kArrows, 1);
  a->m_Variant = 1;  // looking away from T
  SeedRandom(1);
  a->ThinkAI();
  EXPECT_EQ(a->m_Variant & 3, 2);
  EXPECT_TRUE(a->IsActing());
  EXPECT_EQ(Left(kArrows), 0);
  EXPECT_EQ(CountStreaks(), 1);
}

}  // namespace
