// The character's save record: its size, a golden written by hand from the
// field lists, the round trip, the refusals and the dropped ids, and a very
// long ailment chain on a small stack.

#include <cstring>
#include <thread>
#include <vector>

#include <pthread.h>

#include "CharaFixture.h"

namespace {

// The fields the golden character varies, so that the refusal cases can be
// written from the same hand-made layout.
struct GoldenFields {
  int templateId = kBare;
  int groupKey = 0;
  int secondSlotRecord = 2;
  int secondSlotIndex = 1;
  int herbCount = 1;
  int disorderId = kPoison;
  int magicId = kFire;
  int skillId = kArchery;
  int arrowsId = kArrows;
  int equippedId = kBow;
  int ammoId = kArrows;
  int shortcutItemId = kHerb;
  // The plain words, as the golden character has them.
  int x = -1, y = -1, gap = 0, thickness = 0, direction = 0, effects = 0, height = 0;
  float fall = 1.0f;
  int form = 3, face = 0, level = 1;
  float status[kStatusCount] = {
      0,                                   // experience
      10, 10, 10, 0,                       // action
      50, 50, 50, 0,                       // life
      0, 0, 0, 0,                          // magic
      10 + 10 + 3 - 5, 5, 10, 5, 0, 0,     // attack, defence, their bases and fixes
      0, 0, 0, 0, 0, 0,                    // magic power and defence
      0, 0, 0,                             // speed
      80.0f * 50 * 0.01f, 80,              // hit rate
      0, 0};                               // magic hit rate
  int minRange = 2, maxRange = 8, kills = 0, knockOuts = 0;
  int ailmentFrames = 300;
  float ailmentDamage = -1.0f;
  int money = 0, load = 2 + 1, capacity = 20, baseCapacity = 20;
  float userCell3 = 1.0f;
};

// A record whose plain words all differ from each other (and from the ids
// and counts around them), so that two fields swapped in both the writer
// and the reader cannot pass for right. The faction and party keys stay 0:
// they name registered ones, which a lone character has not.
GoldenFields Distinct() {
  GoldenFields f;
  int next = 101;
  for (int* w : {&f.x, &f.y, &f.gap, &f.thickness, &f.direction, &f.effects, &f.height, &f.form,
                 &f.face, &f.level, &f.minRange, &f.maxRange, &f.kills, &f.knockOuts, &f.ailmentFrames, &f.money,
                 &f.load, &f.capacity, &f.baseCapacity}) {
    *w = next++;
  }
  f.fall = 0.25f;
  for (int i = 0; i < kStatusCount; ++i) f.status[i] = 200.5f + static_cast<float>(i);
  f.ailmentDamage = 300.5f;
  f.userCell3 = 400.5f;
  return f;
}

std::uint32_t Bits(float f) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &f, 4);
  return bits;
}

// The bare template at level 1 named "N" alias "AL", wearing the bow in both
// hands with arrows loaded, carrying 2 arrows and a herb, knowing Fire and
// Archery 1, poisoned, with a herb and Fire in its second and third personal
// shortcut slots and 1.0 in user cell 3.
Bytes Golden(const GoldenFields& f) {
  ByteBuilder b;
  // x, y, gap, thickness, direction, effects
  b.I32(f.x).I32(f.y).I32(f.gap).I32(f.thickness).I32(f.direction).U32(static_cast<std::uint32_t>(f.effects));
  b.I32(f.height).U8(0).U32(f.templateId).I32(f.groupKey).I32(0);  // height, registered, template, group, party
  b.F32(f.fall).I32(f.form);
  b.Text("N").Text("AL").I32(f.face).I32(f.level);  // name, alias, face, level
  for (float v : f.status) b.F32(v);
  b.I32(f.minRange).I32(f.maxRange).I32(f.kills).I32(f.knockOuts);
  b.U32(1).U32(0).U32(f.disorderId).I32(f.ailmentFrames).F32(f.ailmentDamage);  // ailments
  b.Text("AL").U8(0).I32(f.money).I32(f.load).I32(f.capacity).I32(f.baseCapacity);  // bag
  b.U32(1).U32(1).U32(f.arrowsId).I32(2).U32(0).U32(kHerb).I32(f.herbCount);
  b.U32(1).U32(0).U32(f.magicId);  // magic
  b.U32(1);  // slots
  b.U32(1).U32(1).I32(0).U32(f.equippedId).U32(f.ammoId).I32(-1);
  b.U32(1).U32(f.secondSlotRecord).I32(f.secondSlotIndex).U32(0).U32(0).I32(0);
  b.U32(0).U32(3).I32(2).U32(0).U32(0).I32(-1);
  b.U32(1).U32(0).U32(f.skillId).I32(1);  // skills
  b.U8(0).U8(0).U8(0).U8(0);  // ailment flags
  for (int i = 0; i < kUniqueParamCount; ++i) b.U32(i == 3 ? Bits(f.userCell3) : 0);
  b.U32(0).U32(0).U32(1).U32(f.shortcutItemId).U32(2).U32(kFire);
  for (int i = 3; i < kShortcutCount; ++i) b.U32(0).U32(0);
  return b.Bytes();
}

class CharaRecordTest : public CharaTest {
 protected:
  std::unique_ptr<CChara> MakeGolden() {
    auto c = Make(kBare, 1);
    c->SetName("N", "AL");
    EXPECT_EQ(c->Equip(Item(kBow), c->GetBag()), 0);
    EXPECT_EQ(c->GetBag()->Add(Item(kHerb), 1), 0);
    EXPECT_EQ(c->GetBag()->Add(Item(kArrows), 2), 0);
    EXPECT_EQ(c->AttachToWeapon(Item(kArrows)), 0);
    EXPECT_EQ(c->GainMagic(Magic(kFire)), 0);
    EXPECT_EQ(c->GainSkill(Skill(kArchery), 1, false), 0);
    EXPECT_TRUE(c->AddDisorder(Disorder(kPoison)));
    c->Shortcut(1).SetItem(Item(kHerb));
    c->Shortcut(2).SetMagic(Magic(kFire));
    const float one = 1.0f;
    std::memcpy(&c->UniqueParam(3), &one, 4);
    return c;
  }
  std::unique_ptr<CChara> Blank() { return std::make_unique<CChara>(nullptr, 1); }
};

TEST_F(CharaRecordTest, ABareCharacterSavesAsTheFixedFieldsAndItsTexts) {
  auto c = Make(kFlat, 1);
  EXPECT_EQ(Saved(*c).size(), 1364u);
}

TEST_F(CharaRecordTest, ACompleteCharacterSavesAsTheHandWrittenGolden) {
  auto c = MakeGolden();
  const Bytes golden = Golden({});
  EXPECT_EQ(golden.size(), 1361u + 1 + 2 + 2 + 16 + 2 * 12 + 8 + 3 * 24 + 12);
  EXPECT_EQ(Saved(*c), golden);
}

TEST_F(CharaRecordTest, ALoadedCharacterSavesTheSameBytesAlsoAfterARecomputation) {
  auto c = MakeGolden();
  const Bytes first = Saved(*c);
  auto loaded = Blank();
  ASSERT_TRUE(LoadInto(*loaded, first));
  EXPECT_EQ(Saved(*loaded), first);
  loaded->RecalcStatus();
  EXPECT_EQ(Saved(*loaded), first);
  EXPECT_EQ(loaded->GetSlots()->Next()->link, loaded->GetSlots());
  EXPECT_EQ(loaded->GetSelectedSlot(), nullptr);
  EXPECT_EQ(loaded->GetBag()->GetCursor(), 0);
}

TEST_F(CharaRecordTest, EveryWordOfARecordLandsInItsOwnFieldAndGoesBackThere) {
  const GoldenFields f = Distinct();
  const Bytes record = Golden(f);
  auto c = Blank();
  ASSERT_TRUE(LoadInto(*c, record));
  EXPECT_EQ(std::vector<int>({c->m_X, c->m_Y, c->m_Gap, c->m_Thickness, c->m_Variant,
                              static_cast<int>(c->m_EffectBits), c->GetHeightLevel(), c->GetForm(), c->GetFace(), c->GetLevel(), c->GetMinRange(), c->GetMaxRange(),
                              c->GetStatusEx(0), c->GetStatusEx(1), c->GetDisorders()->GetFramesLeft(),
                              c->GetBag()->GetMoney(), c->GetBag()->GetLoad(), c->GetBag()->GetCapacity(),
                              c->GetBag()->GetBaseCapacity()}),
            std::vector<int>({f.x, f.y, f.gap, f.thickness, f.direction, f.effects, f.height, f.form,
                              f.face, f.level, f.minRange, f.maxRange, f.kills, f.knockOuts, f.ailmentFrames,
                              f.money, f.load, f.capacity, f.baseCapacity}));
  EXPECT_EQ(c->GetFall(), f.fall);
  for (int i = 0; i < kStatusCount; ++i) EXPECT_EQ(c->GetStatus(i), f.status[i]) << i;
  EXPECT_EQ(c->GetDisorders()->GetDamageLeft(), f.ailmentDamage);
  EXPECT_EQ(c->UniqueParam(3), static_cast<std::int32_t>(Bits(f.userCell3)));
  EXPECT_EQ(Saved(*c), record);
}

TEST_F(CharaRecordTest, EveryCutRecordIsRefused) {
  const Bytes golden = Golden({});
  for (std::size_t n = 0; n < golden.size(); ++n) {
    auto c = Blank();
    EXPECT_FALSE(LoadInto(*c, Bytes(golden.begin(), golden.begin() + n))) << n;
  }
}

TEST_F(CharaRecordTest, RecordsThatDoNotFitTheScenarioAreRefused) {
  GoldenFields unknownTemplate, faction, unknownSlot, misplacedSlot, emptyStack;
  unknownTemplate.templateId = 99;
  faction.groupKey = 1;
  unknownSlot.secondSlotRecord = 99;
  misplacedSlot.secondSlotIndex = 2;
  emptyStack.herbCount = 0;
  for (const GoldenFields& f : {unknownTemplate, faction, unknownSlot, misplacedSlot, emptyStack}) {
    auto c = Blank();
    EXPECT_FALSE(LoadInto(*c, Golden(f)));
  }
}

TEST_F(CharaRecordTest, UnknownIdsInsideTheListsAreDropped) {
  GoldenFields f;
  f.disorderId = f.magicId = f.skillId = f.arrowsId = f.equippedId = f.ammoId = f.shortcutItemId = 99;
  auto c = Blank();
  ASSERT_TRUE(LoadInto(*c, Golden(f)));
  EXPECT_EQ(c->GetDisorders(), nullptr);
  EXPECT_EQ(c->GetMagic(), nullptr);
  EXPECT_EQ(c->GetSkills(), nullptr);
  EXPECT_EQ(CListNode::Count(c->GetBag()->GetStacks()), 1);
  EXPECT_EQ(c->GetBag()->GetLoad(), 3);  // as stored
  EXPECT_EQ(Worn(*c), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(c->GetSlots()->ammo, nullptr);
  EXPECT_EQ(c->Shortcut(1).GetKind(), CShortcut::kItem);
  EXPECT_TRUE(c->Shortcut(1).IsEmpty());
  const Bytes again = Saved(*c);
  // The shortcut writes back kind 1 and id 0.
  const std::size_t shortcuts = again.size() - 8 * kShortcutCount;
  EXPECT_EQ(Bytes(again.begin() + shortcuts + 8, again.begin() + shortcuts + 16), ByteBuilder().U32(1).U32(0).Bytes());
}

TEST_F(CharaRecordTest, AVeryLongAilmentChainLoadsSavesAndGoesOnASmallStack) {
  // The golden's ailment list, made 100,000 entries long.
  const Bytes golden = Golden({});
  const std::size_t listStart = 4 * 6 + 4 + 1 + 12 + 8 + 6 + 7 + 8 + 4 * 32 + 16;
  ByteBuilder b;
  b.Raw(Bytes(golden.begin(), golden.begin() + listStart));
  b.U32(1);
  const int count = 100000;
  for (int i = 0; i < count; ++i) b.U32(i + 1 < count ? 1 : 0).U32(kPoison).I32(300).F32(-1.0f);
  b.Raw(Bytes(golden.begin() + listStart + 4 + 16, golden.end()));
  const Bytes record = b.Bytes();

  bool loaded = false;
  int entries = 0;
  std::size_t savedSize = 0;
  auto work = [&] {
    auto c = Blank();
    loaded = LoadInto(*c, record);
    entries = CListNode::Count(c->GetDisorders());
    savedSize = Saved(*c).size();
  };
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 512 * 1024);
  pthread_t thread;
  auto trampoline = [](void* f) -> void* {
    (*static_cast<decltype(work)*>(f))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, trampoline, &work), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(entries, count);
  EXPECT_EQ(savedSize, record.size());
}

}  // namespace
