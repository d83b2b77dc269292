// A seeded fight of 200 computer-controlled characters of four factions on a
// 30 x 30 map, 300 frames long, recorded as a golden: after every 30 frames
// a digest of every character's cell, height, life and target. The recorded
// rows came from the straightforward target choice that walks the whole map
// list for every thinker; a faster search must choose exactly the same
// targets, so every row must still match.
//
// The crowd mixes what the choice depends on: asymmetric relations between
// factions, characters without a faction, a party around the controlled
// character, sights from 0 to 9 (0 only takes a target on its own cell),
// every moving and standing behaviour, knock-back weapons that push
// characters around, shared cells, raised blocks and walls.

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CombatFixture.h"

namespace {

constexpr int kSize = 30;
constexpr int kCrowd = 200;
constexpr int kFrames = 300;
constexpr int kEvery = 30;
constexpr int kFaction4 = 4;
enum { kFirstKind = 40, kKinds = 8 };

struct GoldenRow {
  std::uint32_t seed;
  int frame;
  int alive;
  int aiming;  // characters with a target
  std::uint64_t digest;
};

// Recorded from the choice that walked the whole map list for every
// thinker. A mismatch prints this run's rows in this form.
const GoldenRow kGolden[] = {
    {1, 30, 154, 105, 0xd93b33b9a3bcee0aull},
    {1, 60, 127, 81, 0x2ee8ea51e1a1eb4dull},
    {1, 90, 113, 63, 0x84cf7c3b7a9033c2ull},
    {1, 120, 97, 45, 0xbe807722a6483f64ull},
    {1, 150, 93, 44, 0xd33b2e6be2769f6cull},
    {1, 180, 90, 40, 0x3228e199fae10ca6ull},
    {1, 210, 89, 41, 0x9e0ce664e017a21full},
    {1, 240, 88, 36, 0xb751e246d1b6f370ull},
    {1, 270, 86, 28, 0xdf3ec439ce877f6full},
    {1, 300, 86, 28, 0x291f20b2e4bb5684ull},
    {7, 30, 164, 119, 0x5e3d8f59f2b8c454ull},
    {7, 60, 134, 96, 0x7cb8a98d96732a9bull},
    {7, 90, 122, 81, 0x0e150ee151eeeb22ull},
    {7, 120, 115, 74, 0x101c1b1cdc2b7629ull},
    {7, 150, 108, 59, 0x6334ace374b6b4f5ull},
    {7, 180, 103, 53, 0x9c1391cced4f4a18ull},
    {7, 210, 100, 51, 0x8506b1492ec48fe6ull},
    {7, 240, 100, 51, 0x78a3d2dfa85fc5e5ull},
    {7, 270, 99, 51, 0x9ae19832786cdc3eull},
    {7, 300, 95, 43, 0xdb9839bfa09358d5ull},
    {2024, 30, 154, 105, 0xc74321b32a451054ull},
    {2024, 60, 131, 80, 0x6bc66fd81316c07eull},
    {2024, 90, 120, 68, 0x4586feaa1db63e31ull},
    {2024, 120, 109, 61, 0x5c311d9d376e1f1eull},
    {2024, 150, 100, 46, 0x98a23294391521e8ull},
    {2024, 180, 95, 39, 0x054a40f1989ae9b0ull},
    {2024, 210, 90, 32, 0x6f2c233cbc259eeeull},
    {2024, 240, 88, 32, 0xabb8472707f3a471ull},
    {2024, 270, 88, 30, 0x5cd1b42316236b56ull},
    {2024, 300, 87, 28, 0xec7713d438205cd9ull},
};

class CrowdFightTest : public CombatTest {
 protected:
  void ExtendCombatRecords() override {
    records.Add<CGroupData>(ScenarioTable::Groups, kFaction3, "F3");
    records.Add<CGroupData>(ScenarioTable::Groups, kFaction4, "F4");
    // Behaviours 0 to 6 with sights from 0 to 9; two blows out of three
    // knock a fighter out (life 60 against 40 attack and 10 defence).
    const int behaviours[kKinds] = {0, 1, 2, 3, 4, 5, 0, 6};
    const int sights[kKinds] = {6, 9, 4, 3, 5, 7, 0, 8};
    for (int k = 0; k < kKinds; ++k) {
      CCharaData* t = Fighter(kFirstKind + k, "K");
      t->m_Behaviour = behaviours[k];
      t->m_SightRange = sights[k];
      t->m_Growth[kCurveLife] = CGrowthParam(60, 60, 1.0f);
      // A standing picture, so that a blow ends after its short lunge.
      auto* form = new CCharaForm();
      auto* stand = new CCharaAnimation();
      stand->m_Duration = 8;
      stand->m_Height = 1;
      form->m_Slots[0].Set(stand);
      t->m_Forms.Set(form);
    }
  }

  // Factions 1 and 2 are enemies both ways; 3 is hostile to 1 and 2, which
  // are neutral to it; 4 is hostile to all three, and 1 and 3 to it, while 2
  // counts it as an ally.
  void Relations() {
    for (int key : {int{kFaction3}, kFaction4}) AddGroup(key, new CGroup(Rec<CGroupData>(ScenarioTable::Groups, key)));
    CGroup* g[5] = {nullptr, FindGroup(1), FindGroup(2), FindGroup(3), FindGroup(4)};
    g[3]->SetRelation(g[1], 2);
    g[3]->SetRelation(g[2], 2);
    for (int i = 1; i <= 3; ++i) {
      g[4]->SetRelation(g[i], 2);
      if (i != 2) g[i]->SetRelation(g[4], 2);
    }
    g[2]->SetRelation(g[4], 0);
  }

  // Ground of one block, raised blocks now and then, and walls (a pole on
  // the block) where nobody can stand.
  void Field() {
    BuildMap(kSize, kSize, [&](int x, int y) {
      const bool raised = (x * 7 + y * 3) % 11 == 0;
      auto* cell = new CMapCell(x, y, 0, raised ? 2 : 1, Surface(kGround), 4);
      if ((x * 5 + y * 13) % 29 == 0) ObjectOn(cell, 0, kPole);
      return cell;
    });
  }

  // Character i: a kind, a faction (none for every 13th), a knock-back
  // weapon for every 7th, on a random cell that takes it.
  CChara* Spawn(int i) {
    auto* c = new CChara(Rec<CCharaData>(ScenarioTable::Charas, kFirstKind + i % kKinds), 1);
    c->m_Thickness = 1;
    if (i % 13 != 0) c->SetGroup(FindGroup(1 + i % 4));
    if (i % 7 == 0) Wear(c, kPusher);
    for (int tries = 0; tries < 100; ++tries) {
      if (c->PutAt(RandInt(kSize), RandInt(kSize), -1, RandInt(4), 2)) break;
    }
    EXPECT_TRUE(c->IsOnCell());
    c->Status(kAction) = static_cast<float>(RandInt(11));
    return c;
  }

  // The controlled character (the first) leads a party of the next four.
  void Crowd(std::uint32_t seed) {
    SeedRandom(seed);
    ASSERT_TRUE(RegisterParty(1, "P"));
    for (int i = 0; i < kCrowd; ++i) crowd.push_back(Spawn(i));
    for (int i = 0; i < 5; ++i) {
      RegisterChara(i + 1, crowd[i]);
      crowd[i]->SetParty(FindParty(1), true);
    }
    g_ControlledChara = crowd[0];
  }

  int IndexOf(const CChara* c) const {
    for (std::size_t i = 0; i < crowd.size(); ++i) {
      if (crowd[i] == c) return static_cast<int>(i);
    }
    return c ? -2 : -1;
  }

  GoldenRow Snapshot(std::uint32_t seed, int frame) const {
    GoldenRow row{seed, frame, 0, 0, 14695981039346656037ull};
    auto mix = [&row](std::int32_t v) {
      for (int b = 0; b < 4; ++b) {
        row.digest ^= static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * b));
        row.digest *= 1099511628211ull;
      }
    };
    for (const CChara* c : crowd) {
      float life = c->GetStatus(kLife);
      std::int32_t lifeBits = 0;
      std::memcpy(&lifeBits, &life, sizeof lifeBits);
      mix(c->m_X);
      mix(c->m_Y);
      mix(c->GetHeightLevel());
      mix(lifeBits);
      mix(IndexOf(c->target));
      row.alive += c->IsAlive();
      row.aiming += c->target != nullptr;
    }
    return row;
  }

  std::vector<CChara*> crowd;
};

TEST_F(CrowdFightTest, TheRecordedFightsComeOutTheSame) {
  std::vector<GoldenRow> rows;
  Relations();
  // The action gauge (10) refills in 12 frames standing, a little slower on
  // the move, so blows keep falling all through the fight.
  const float regen[3] = {0.8f, 0.6f, 0.5f};
  for (int i = 0; i < 3; ++i) g_Scenario->m_RegenRates[i].value = regen[i];
  for (std::uint32_t seed : {1u, 7u, 2024u}) {
    SCOPED_TRACE(seed);
    Field();
    Relations();
    Crowd(seed);
    for (int frame = 1; frame <= kFrames; ++frame) {
      UpdateMapCharas();
      Frame();
      if (frame % kEvery == 0) rows.push_back(Snapshot(seed, frame));
    }
    // The registered party stays alive until the tear-down; the others go
    // with the map.
    g_ControlledChara = nullptr;
    ClearMapCharas();
    ClearRegisteredCharas();
    ClearParties();
    crowd.clear();
  }
  bool same = rows.size() == std::size(kGolden);
  for (std::size_t i = 0; same && i < rows.size(); ++i) {
    same = rows[i].seed == kGolden[i].seed && rows[i].frame == kGolden[i].frame && rows[i].alive == kGolden[i].alive &&
           rows[i].aiming == kGolden[i].aiming && rows[i].digest == kGolden[i].digest;
  }
  if (!same) {
    std::string table;
    char line[128];
    for (const GoldenRow& r : rows) {
      std::snprintf(line, sizeof line, "    {%" PRIu32 ", %d, %d, %d, 0x%016" PRIx64 "ull},\n", r.seed, r.frame, r.alive,
                    r.aiming, r.digest);
      table += line;
    }
    ADD_FAILURE() << "the fight came out otherwise; this run's rows:\n" << table;
  }
}

}  // namespace
