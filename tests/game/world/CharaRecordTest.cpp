// The character's save record: its size, a golden written by hand from the
// field lists, the round trip, the refusals and the dropped ids, and a very
// long ailment chain on a small stack.

#include <cstring>
#include <thread>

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
};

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
  b.I32(-1).I32(-1).I32(0).I32(0).I32(0).U32(0);  // x, y, gap, thickness, direction, effects
  b.I32(0).U8(0).U32(f.templateId).I32(f.groupKey).I32(0);  // height, registered, template, group, party
  b.F32(1.0f).I32(3);  // fall, form
  b.Text("N").Text("AL").I32(0).I32(1);  // name, alias, face, level
  const float status[kStatusCount] = {
      0,                                   // experience
      10, 10, 10, 0,                       // action
      50, 50, 50, 0,                       // life
      0, 0, 0, 0,                          // magic
      10 + 10 + 3 - 5, 5, 10, 5, 0, 0,     // attack, defence, their bases and fixes
      0, 0, 0, 0, 0, 0,                    // magic power and defence
      0, 0, 0,                             // speed
      80.0f * 50 * 0.01f, 80,              // hit rate
      0, 0};                               // magic hit rate
  for (float v : status) b.F32(v);
  b.I32(2).I32(8).I32(0).I32(0);  // ranges, kills, knock-outs
  b.U32(1).U32(0).U32(f.disorderId).I32(300).F32(-1.0f);  // ailments
  b.Text("AL").U8(0).I32(0).I32(2 + 1).I32(20).I32(20);  // bag
  b.U32(1).U32(1).U32(f.arrowsId).I32(2).U32(0).U32(kHerb).I32(f.herbCount);
  b.U32(1).U32(0).U32(f.magicId);  // magic
  b.U32(1);  // slots
  b.U32(1).U32(1).I32(0).U32(f.equippedId).U32(f.ammoId).I32(-1);
  b.U32(1).U32(f.secondSlotRecord).I32(f.secondSlotIndex).U32(0).U32(0).I32(0);
  b.U32(0).U32(3).I32(2).U32(0).U32(0).I32(-1);
  b.U32(1).U32(0).U32(f.skillId).I32(1);  // skills
  b.U8(0).U8(0).U8(0).U8(0);  // ailment flags
  for (int i = 0; i < kUniqueParamCount; ++i) b.U32(i == 3 ? Bits(1.0f) : 0);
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
