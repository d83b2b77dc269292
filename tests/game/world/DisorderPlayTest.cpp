// Ailments at work: the per-frame step with its limits, hits that count
// towards damage limits or end an ailment, long lists walked without deep
// calls, and infliction and cure by chance.

#include <pthread.h>

#include <cstdio>
#include <string>

#include "CharaFixture.h"
#include "game/world/Effects.h"
#include "game/world/WorldCalls.h"
#include "scenario/Scenario.h"
#include "support/WindowDump.h"

namespace {

// Drives the ailment list of a character through its two entry points, UpdateDisorders for each
// frame and TakeDisorderDamage for each hit, and checks which entries survive. Effect and End
// build the linked chains that the records hold, and each added ailment becomes an entry with its
// own frame and damage counters and a floating label. Either entry point can end an entry, which
// unlinks it and marks the character dirty. Further tests count random draws during infliction and
// cure, and read back how ailments are listed in a message window.
enum PlayIds { kDrain = 20, kShort = 21, kEither = 22, kFireEnd = 23, kCured = 24 };

// The next link is passed in already built, so nested calls write a chain in reading order: the
// outermost effect is the head.
CDisorderEffect* Effect(int type, float value, CDisorderEffect* next = nullptr) {
  auto* e = new CDisorderEffect();
  e->m_Type = type;
  e->m_Value = value;
  e->SetNext(next);
  return e;
}

CDisorderEndCondition* End(int kind, int value, CDisorderEndCondition* next = nullptr) {
  auto* c = new CDisorderEndCondition();
  c->m_Kind = kind;
  c->m_Value = value;
  c->SetNext(next);
  return c;
}

class DisorderPlayTest : public CharaTest {
 protected:
  void ExtendRecords() override {
    // Values are per second at 30 frames: -30 takes 1 life per frame and 3 gives 0.1 magic per
    // frame. There is no end condition, so this ailment stays until it is cured, cleared or the
    // character is knocked out.
    records.Disorder(kDrain, "Drain")->m_Effects.Set(Effect(0, -30.0f, Effect(1, 3.0f)));
    auto* shortOne = records.Disorder(kShort, "Short");
    shortOne->m_Effects.Set(Effect(3, -7.0f));
    // Kind 0 is a time limit in seconds, so 3 gives 90 updates.
    shortOne->m_EndConditions.Set(End(0, 3));
    // Kind 1 is a limit on damage taken. With both conditions on one ailment, 90 updates or 50
    // damage end it, whichever is reached first.
    records.Disorder(kEither, "Either")->m_EndConditions.Set(End(0, 3, End(1, 50)));
    auto* fireEnd = End(2, 0);
    // Kind 2 ends on a hit of the given attribute; the value 0 plays no part in these tests.
    fireEnd->m_Attribute.SetId(1);
    records.Disorder(kFireEnd, "FireEnd")->m_EndConditions.Set(fireEnd);
    records.Disorder(kCured, "Cured");
  }

  void TearDown() override {
    // Labels outlive their entries to fade out, so they have to be cleared here or they would add
    // to the counts of a later test.
    ClearPopupTexts();
    CharaTest::TearDown();
  }

  // Runs the per-frame step the way the character's update does.
  void Step(CChara& c) {
    // The three numbers are the position for the labels, the last one being the height; tests of
    // counters and life don't depend on them.
    c.UpdateDisorders(0.0f, 0.0f, 0.0f);
  }
  void Hit(CChara& c, float damage, const CNamedNode* attribute) { c.TakeDisorderDamage(damage, attribute); }
};

// How many numbers the generator gave since it was seeded with seed.
int Drawn(std::uint32_t seed) {
  // Replays the generator from the given seed until it reaches the present state, counting the
  // steps, and then puts that state back so that measuring does not disturb the sequence. If the
  // state is not met, the count stops at 100000.
  const std::uint32_t now = GetRandomSeed();
  SeedRandom(seed);
  int n = 0;
  while (GetRandomSeed() != now && n < 100000) {
    NextRandom();
    ++n;
  }
  SeedRandom(now);
  return n;
}

TEST_F(DisorderPlayTest, PerFrameEffectsChangeLifeAndMagicByAThirtiethPerFrame) {
  auto c = Make(kBare, 1);
  ASSERT_TRUE(c->AddDisorder(Disorder(kDrain)));
  // Unclamped: the character's update clamps afterwards.
  c->Status(kLife) = 50.0f;
  c->Status(kMagic) = 10.0f;
  for (int i = 0; i < 3; ++i) Step(*c);
  EXPECT_NEAR(c->GetStatus(kLife), 47.0f, 1e-4f);
  EXPECT_NEAR(c->GetStatus(kMagic), 10.3f, 1e-4f);
  // Without a limit the ailment stays.
  EXPECT_EQ(CListNode::Count(c->GetDisorders()), 1);
  EXPECT_FALSE(c->IsDirty());
}

TEST_F(DisorderPlayTest, ATimeLimitEndsInItsLastUpdateAndMarksTheCharacterDirty) {
  auto c = Make(kBare, 1);
  const float attack = c->GetStatus(kAttack);
  ASSERT_TRUE(c->AddDisorder(Disorder(kShort)));
  // The loss of 7 attack shows as soon as the ailment is added, before any update.
  EXPECT_EQ(c->GetStatus(kAttack), attack - 7);
  // 89 of the 90 updates, which leaves a counter of 1; the next update brings it to the end and
  // unlinks the entry at once.
  for (int i = 1; i < 90; ++i) Step(*c);
  ASSERT_EQ(CListNode::Count(c->GetDisorders()), 1);
  EXPECT_EQ(c->GetDisorders()->GetFramesLeft(), 1);
  EXPECT_FALSE(c->IsDirty());
  Step(*c);
  EXPECT_EQ(c->GetDisorders(), nullptr);
  EXPECT_TRUE(c->IsDirty());
}

TEST_F(DisorderPlayTest, TimeAndDamageLimitsEndAtWhicheverComesFirst) {
  auto timed = Make(kBare, 1);
  ASSERT_TRUE(timed->AddDisorder(Disorder(kEither)));
  // 49 of the 50 damage is used up, so the entry is still held by its last point and the time
  // limit is what ends it.
  Hit(*timed, 49.0f, nullptr);
  for (int i = 1; i < 90; ++i) Step(*timed);
  EXPECT_NE(timed->GetDisorders(), nullptr);
  Step(*timed);
  EXPECT_EQ(timed->GetDisorders(), nullptr);

  auto hit = Make(kBare, 1);
  ASSERT_TRUE(hit->AddDisorder(Disorder(kEither)));
  for (int i = 0; i < 10; ++i) Step(*hit);
  Hit(*hit, 30.0f, nullptr);
  EXPECT_FLOAT_EQ(hit->GetDisorders()->GetDamageLeft(), 20.0f);
  // Only 20 is left, so 500 overshoots the limit. The entry goes within the hit itself, without
  // waiting for an update.
  Hit(*hit, 500.0f, nullptr);
  EXPECT_EQ(hit->GetDisorders(), nullptr);
  EXPECT_TRUE(hit->IsDirty());
}

TEST_F(DisorderPlayTest, OnlyAHitOfTheEndingAttributeEndsAKindTwoAilment) {
  auto c = Make(kBare, 1);
  ASSERT_TRUE(c->AddDisorder(Disorder(kFireEnd)));
  ASSERT_TRUE(c->AddDisorder(Disorder(kDrain)));
  Hit(*c, 10.0f, nullptr);
  Hit(*c, 10.0f, Rec<CAttributeData>(ScenarioTable::Attributes, 2));
  ASSERT_EQ(CListNode::Count(c->GetDisorders()), 2);
  EXPECT_FALSE(c->IsDirty());
  // The attribute alone decides: a hit of 0 damage ends the ailment, while the earlier hits of 10
  // without the attribute did not. The drain, which has no such condition, stays.
  Hit(*c, 0.0f, Rec<CAttributeData>(ScenarioTable::Attributes, 1));
  ASSERT_EQ(CListNode::Count(c->GetDisorders()), 1);
  EXPECT_EQ(c->GetDisorders()->GetDisorder()->GetId(), kDrain);
  EXPECT_TRUE(c->IsDirty());
}

TEST_F(DisorderPlayTest, SpentEntriesAnywhereInTheListAreUnlinked) {
  auto c = Make(kBare, 1);
  for (int id : {kShort, kDrain, kEither, kCured}) ASSERT_TRUE(c->AddDisorder(Disorder(id)));
  // The counters are frames left and damage left. One frame runs out in the coming update, and -1
  // means that no damage limit applies.
  c->GetDisorders()->SetCounters(1, -1.0f);                              // first
  CDisorderEntry* third = c->GetDisorders()->Next()->Next();
  third->SetCounters(1, -1.0f);                                          // middle
  // Five frames remain here but the damage counter is at 0, so the update must drop entries for
  // spent damage as well as for spent time. Unlinking first, middle and last in one pass covers
  // every position a removal has to relink.
  c->GetDisorders()->Next()->Next()->Next()->SetCounters(5, 0.0f);       // last
  Step(*c);
  ASSERT_EQ(CListNode::Count(c->GetDisorders()), 1);
  EXPECT_EQ(c->GetDisorders()->GetDisorder()->GetId(), kDrain);
}

TEST_F(DisorderPlayTest, LabelsStackSlideComeBackAndFadeWhenTheirEntryGoes) {
  auto c = Make(kBare, 1);
  for (int id : {kDrain, kEither, kCured}) ASSERT_TRUE(c->AddDisorder(Disorder(id)));
  // The drain costs 1 life per update, so the character stays well clear of a knock-out until Die
  // is called.
  c->Status(kLife) = 1000.0f;
  c->UpdateDisorders(2.0f, 3.0f, 4.0f);
  std::vector<CPopupText*> labels;
  for (CDisorderEntry* e = c->GetDisorders(); e; e = e->Next()) labels.push_back(e->GetLabel());
  ASSERT_EQ(labels.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(labels[i], nullptr);
    // Labels stand 1.6 apart in list order: 4.0, 5.6 and 7.2.
    EXPECT_FLOAT_EQ(labels[i]->h, 4.0f + 1.6f * static_cast<float>(i));
    EXPECT_EQ(labels[i]->fade, 0.0f);
  }
  EXPECT_STREQ(labels[0]->text.GetText(), "未定");  // the default label text
  // The lowest moves a fifth of the way; the next follows the one below.
  c->UpdateDisorders(7.0f, 3.0f, 4.0f);
  // From 2 towards 7, a fifth of the way is 1, giving 3. The second label then heads for that new
  // 3 and not for 7, giving 2.2, so the labels must be moved in list order from the lowest up.
  EXPECT_FLOAT_EQ(labels[0]->x, 3.0f);
  EXPECT_FLOAT_EQ(labels[1]->x, 0.8f * 2.0f + 0.2f * 3.0f);

  // A map load clears the floating texts: the labels come back next frame.
  ClearPopupTexts();
  // Clearing the texts also resets the pointer in the entry, which would otherwise refer to a text
  // that is gone.
  EXPECT_EQ(c->GetDisorders()->GetLabel(), nullptr);
  c->UpdateDisorders(2.0f, 3.0f, 4.0f);
  EXPECT_NE(c->GetDisorders()->GetLabel(), nullptr);
  EXPECT_EQ(CountPopupTexts(), 3);

  // A knock-out takes the ailments: each label fades out by itself.
  CPopupText* last = c->GetDisorders()->GetLabel();
  // The entries go but their labels remain for the fade. Each label must drop its link to its
  // holder, since that entry no longer exists.
  c->Die();
  EXPECT_EQ(c->GetDisorders(), nullptr);
  EXPECT_EQ(CountPopupTexts(), 3);
  EXPECT_FLOAT_EQ(last->fade, 0.1f);
  EXPECT_FLOAT_EQ(last->life, 1.0f);
  EXPECT_EQ(last->holder, nullptr);
}

struct LongListRun {
  CChara* chara;
  CDisorderData* drain;
  CDisorderData* fireEnd;
  const CNamedNode* fire;
  // Stays at -1 if the thread gives up early, which the final check then tells apart from a real
  // count.
  int left = -1;
};

void* RunLongList(void* arg) {
  auto* run = static_cast<LongListRun*>(arg);
  CChara& c = *run->chara;
  // Appended straight behind the first: AddDisorder would search the list
  // every time.
  if (!c.AddDisorder(run->drain)) return nullptr;
  CListNode* tail = c.GetDisorders();
  for (int i = 1; i < 100000; ++i) {
    // Odd places get the ailment that fire ends and even places the drain, so the list holds 50000
    // of each and the one fire hit must leave exactly the drains.
    auto* entry = new CDisorderEntry(i % 2 ? run->fireEnd : run->drain);
    tail->SetNext(entry);
    tail = entry;
  }
  c.UpdateDisorders(0.0f, 0.0f, 0.0f);
  c.TakeDisorderDamage(1.0f, run->fire);
  run->left = CListNode::Count(c.GetDisorders());
  // Cleared inside the thread so that freeing the whole list is held to the small stack too.
  c.ClearDisorders();
  return nullptr;
}

TEST_F(DisorderPlayTest, AHundredThousandEntriesAreUpdatedAndHitOnASmallStack) {
  auto c = Make(kBare, 1);
  // 50000 drains take 50000 life in a single update, which this amount easily covers.
  c->Status(kLife) = 1e9f;
  LongListRun run{c.get(), Disorder(kDrain), Disorder(kFireEnd), Rec<CAttributeData>(ScenarioTable::Attributes, 1)};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // 512 KB shared among 100000 entries is about 5 bytes each, so a walk that made one nested call
  // per entry would overflow the stack.
  pthread_attr_setstacksize(&attr, 512 * 1024);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attr, RunLongList, &run), 0);
  // The result may be read only after the join, because the thread writes it.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  EXPECT_EQ(run.left, 50000);
}

TEST_F(DisorderPlayTest, ChancesInflictAndCureWithOneRollEach) {
  auto c = Make(kBare, 1);
  // A list of two chances: A at 100 takes hold, B at 0 never.
  auto* a = new CDisorderChance();
  a->Ref().SetId(kDrain);
  a->m_Chance = 100;
  auto* b = new CDisorderChance();
  b->Ref().SetId(kShort);
  b->m_Chance = 0;
  auto* unresolved = new CDisorderChance();
  // No ailment has this id, so the link stays empty. It sits between the other two to show that
  // the walk passes over it without a roll and still reaches the last chance.
  unresolved->Ref().SetId(99);
  a->SetNext(unresolved);
  unresolved->SetNext(b);
  CRecordList<CDisorderChance> list;
  list.Set(a);
  // Called on the head once the chain is complete, because the later links have to be resolved as
  // well.
  a->ResolveAll();

  SeedRandom(5);
  InflictDisorders(list.Head(), *c);
  // One roll for A, one block roll as it takes hold, one roll for B.
  EXPECT_EQ(Drawn(5), 3);
  ASSERT_EQ(CListNode::Count(c->GetDisorders()), 1);
  EXPECT_EQ(c->GetDisorders()->GetDisorder()->GetId(), kDrain);

  SeedRandom(5);
  // A cure takes a single roll, with no block roll after it, and returns true because the ailment
  // was there to remove. The same call on the now empty list returns false, as does a chance of 0.
  EXPECT_TRUE(InflictDisorder(*Disorder(kDrain), *c, -100));
  EXPECT_EQ(Drawn(5), 1);
  EXPECT_EQ(c->GetDisorders(), nullptr);
  EXPECT_FALSE(InflictDisorder(*Disorder(kDrain), *c, -100));
  EXPECT_FALSE(InflictDisorder(*Disorder(kDrain), *c, 0));
  InflictDisorders(nullptr, *c);
}

}  // namespace

namespace {

using DisorderListingTest = DisorderPlayTest;

TEST_F(DisorderListingTest, NamesInTheirColoursAndChancesWithTheirPercents) {
  Disorder(kDrain)->m_LabelColor = 0x112233;
  Disorder(kShort)->m_LabelColor = 0x445566;
  // Masked to 24 bits so that the tag is exactly six hex digits, as in the dump.
  const std::uint32_t text = CScenario::GetTextColor() & 0xFFFFFF;
  char t[16];
  std::snprintf(t, sizeof t, "{%06X}", text);
  auto c = Make(kBare, 1);
  CMessageWindow window;
  window.Init(0, 0, 30, 3, 0);
  CDisorderEntry::PushNames(c->GetDisorders(), &window);
  EXPECT_EQ(DumpWindowLines(window), std::string("0/0/0:") + t + "-\n");
  ASSERT_TRUE(c->AddDisorder(Disorder(kDrain)));
  ASSERT_TRUE(c->AddDisorder(Disorder(kShort)));
  window.Clear();
  CDisorderEntry::PushNames(c->GetDisorders(), &window);
  // Each name has its own label colour, and the separator goes back to the text colour.
  EXPECT_EQ(DumpWindowLines(window), std::string("0/0/0:{112233}Drain") + t + ", {445566}Short\n");

  auto* a = new CDisorderChance();
  a->Ref().SetId(kDrain);
  a->m_Chance = 30;
  auto* lost = new CDisorderChance();
  lost->Ref().SetId(99);
  auto* b = new CDisorderChance();
  b->Ref().SetId(kShort);
  b->m_Chance = -100;
  a->SetNext(lost);
  lost->SetNext(b);
  CRecordList<CDisorderChance> list;
  list.Set(a);
  a->ResolveAll();
  window.Clear();
  PushDisorderChances(list.Head(), &window);
  // Chances are listed in the text colour alone. The unresolved link in the middle leaves neither
  // a name nor a stray comma, and a cure shows its negative percentage.
  EXPECT_EQ(DumpWindowLines(window), std::string("0/0/0:") + t + "Drain(30%), Short(-100%)\n");
  window.Clear();
  PushDisorderChances(nullptr, &window);
  EXPECT_EQ(DumpWindowLines(window), std::string("0/0/0:") + t + "-\n");
}

}  // namespace
