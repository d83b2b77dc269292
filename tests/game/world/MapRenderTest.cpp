#include <algorithm>
#include <cstring>

#include "RenderFixture.h"
#include "game/world/Sector.h"

namespace {

constexpr std::uint32_t kBack = 0x203040;

auto Plain = [](const CDib& s, CDib* d) { s.PlainStamp(d, 0, 0, 0, 0, 1, 1); };
auto Dark = [](const CDib& s, CDib* d) { s.DarkStamp(d, 0, 0, 0, 0, 1, 1); };
auto Light = [](const CDib& s, CDib* d) { s.LightStamp(d, 0, 0, 0, 0, 1, 1); };
auto Half = [](const CDib& s, CDib* d) { s.HalfStamp(d, 0, 0, 0, 0, 1, 1); };
auto DarkHalf = [](const CDib& s, CDib* d) { s.DarkHalfStamp(d, 0, 0, 0, 0, 1, 1); };
auto Red = [](const CDib& s, CDib* d) { s.RedStamp(d, 0, 0, 0, 0, 1, 1); };
auto Blue = [](const CDib& s, CDib* d) { s.BlueStamp(d, 0, 0, 0, 0, 1, 1); };

TEST_F(RenderTest, TheBackColourClearsUnlessItIsMinusOne) {
  MapOf(1, 1, [](int, int) { return nullptr; });
  screen.FillRect(0, 0, 640, 480, 0x123456);
  g_BackColor = -1;
  Render();
  EXPECT_EQ(Pixel(5, 5), 0x123456u);
  g_BackColor = static_cast<int>(kBack);
  Render();
  EXPECT_EQ(Pixel(5, 5), kBack);
}

struct LightCase {
  std::uint32_t bits;
  int lightMode;
  std::uint32_t expected;  // the probe of a thickness-1 block over the back colour... or the back colour
};

TEST_F(RenderTest, TheStampRuleFollowsTheEffectBitsAndTheLightMode) {
  const std::uint32_t c = kFlatColour[0];
  const LightCase cases[] = {
      {0, 0, Stamped(c, kBack, Plain)},     {1, 0, Stamped(c, kBack, Dark)},
      {2, 0, Stamped(c, kBack, Light)},     {16, 0, Stamped(c, kBack, Half)},
      {16, 1, Stamped(c, kBack, DarkHalf)}, {4, 0, kBack},
      {8, 0, kBack},                        {4, 1, Stamped(c, kBack, Dark)},
      {8, 2, Stamped(c, kBack, Light)},     {32, 1, kBack},
  };
  for (const LightCase& lc : cases) {
    MapOf(1, 1, [&](int x, int y) {
      CMapCell* b = Block(x, y, 1);
      b->m_EffectBits = lc.bits;
      return b;
    });
    g_LightMode = lc.lightMode;
    Render();
    // The chip of (0, 0) at thickness 1 starts at (280, 90).
    EXPECT_EQ(Pixel(290, 100), lc.expected) << "bits " << lc.bits << " light " << lc.lightMode;
    EXPECT_EQ(Pixel(280, 90), kBack);  // the key corner
  }
}

// A wall at (1, 1) of a 3 x 3 ground of thickness 1, with walls at the given
// neighbours too. In view 0 the columns toward the viewer are A = (2, 1) and
// B = (1, 2); those behind are (0, 0), (0, 1) and (1, 0).
struct CutCase {
  const char* name;
  std::vector<std::pair<int, int>> walls;  // besides (1, 1)
  int frame;                               // -1: drawn whole
};

class CutAwayTest : public RenderTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutAwayTest, TheInnerWallIsDrawnAsItsCutAwayFrameHalfTransparent) {
  const CutCase& cc = GetParam();
  MapOf(3, 3, [&](int x, int y) {
    CMapCell* b = Block(x, y, 1);
    const bool wall = (x == 1 && y == 1) ||
                      std::find(cc.walls.begin(), cc.walls.end(), std::make_pair(x, y)) != cc.walls.end();
    if (wall) ObjectOn(b, 0, kWall);
    return b;
  });
  Render();
  // The wall's chip at (1, 1): base (280, 120), top 3 levels up, 41 rows.
  const int px = 285, py = 120 - 30 + 3;
  // Behind it lies the block of (0, 0).
  const std::uint32_t expected = cc.frame < 0 ? kWallColour : Stamped(kCutColour[cc.frame], kFlatColour[0], Half);
  EXPECT_EQ(Pixel(px, py), expected);
}

INSTANTIATE_TEST_SUITE_P(
    BlockingCases, CutAwayTest,
    ::testing::Values(CutCase{"NeitherSideBlocked", {}, 2}, CutCase{"OnlyABlocked", {{2, 1}}, 3},
                      CutCase{"OnlyBBlocked", {{1, 2}}, 1}, CutCase{"BothBlocked", {{2, 1}, {1, 2}}, 0},
                      CutCase{"EverythingBehindBlocked", {{0, 0}, {0, 1}, {1, 0}}, -1}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST_F(RenderTest, AWallOnTheBackEdgeIsDrawnWhole) {
  // A column behind it is outside the map.
  MapOf(3, 3, [&](int x, int y) {
    CMapCell* b = Block(x, y, 1);
    if (x == 1 && y == 0) ObjectOn(b, 0, kWall);
    return b;
  });
  Render();
  EXPECT_EQ(Pixel(BaseX(1, 0) + 5, BaseY(1, 0) - 30 + 3), kWallColour);
}

TEST_F(RenderTest, ObjectsBetweenGappedBlocksKeepTheirOwnLevels) {
  MapOf(1, 1, [&](int x, int y) {
    CMapCell* b = Block(x, y, 1);
    ObjectOn(b, 0, kSmall);
    return Stack(b, Block(x, y, 1, kFlat, 5));  // the upper block floats 5 levels up
  });
  Render();
  // The object's chip (height 1) sits on the lower block: top at level 2.
  EXPECT_EQ(Pixel(290, 100 - 20 + 5), kSmallColour);
  // The upper block: gap 5 + 1 above the lower block's top (level 1), not above the object.
  EXPECT_EQ(Pixel(290, 100 - 70 + 5), kFlatColour[0]);
  EXPECT_EQ(Pixel(290, 100 - 80 + 5), kBack);
}

TEST_F(RenderTest, AnimatedBlocksAndObjectsTurnIntoTheirNextRecords) {
  MapOf(4, 1, [&](int x, int y) {
    if (x == 0) return Block(x, y, 1, kAnimA);
    if (x == 1) return Block(x, y, 1, kAnimEnd);
    CMapCell* b = Block(x, y, 1);
    ObjectOn(b, 0, x == 2 ? kGrowA : kVanish);
    return b;
  });
  Render(1);
  EXPECT_EQ(g_Map->GetColumn(0, 0)->m_Surface, Surface(kAnimA));
  Render(1);
  EXPECT_EQ(g_Map->GetColumn(0, 0)->m_Surface, Surface(kAnimB));
  EXPECT_EQ(g_Map->GetColumn(1, 0)->m_Surface, nullptr);
  EXPECT_EQ(g_Map->GetColumn(1, 0)->m_Thickness, 1);
  CMapObject* grown = g_Map->GetColumn(2, 0)->m_Objects;
  EXPECT_EQ(grown->m_Object, Object(kGrowB));
  EXPECT_EQ(grown->m_Thickness, 2);
  EXPECT_EQ(g_Map->GetColumn(3, 0)->m_Objects->m_Object, nullptr);
  // The switched records are drawn: B's colour, and nothing on column 3 above its block.
  Render(0);
  EXPECT_EQ(Pixel(BaseX(0, 0) + 10, BaseY(0, 0) - 10 + 5), kAnimColour[1]);
  // Below (0, 0)'s chip and left of (2, 0)'s object.
  EXPECT_EQ(Pixel(BaseX(1, 0) + 10, BaseY(1, 0) + 15), kBack);
  EXPECT_EQ(Pixel(BaseX(3, 0) + 25, BaseY(3, 0) - 20 + 3), kBack);  // right of (2, 0)'s object
}

TEST_F(RenderTest, DrawsWithoutAdvanceChangeNothing) {
  MapOf(3, 1, [&](int x, int y) {
    CMapCell* b = Block(x, y, 1, x == 0 ? kAnimA : kFlat);
    if (x == 1) ObjectOn(b, 0, kGrowA);
    return b;
  });
  CChara* c = new CChara(Rec<CCharaData>(ScenarioTable::Charas, kSprite), 1);
  ASSERT_TRUE(c->PutAt(2, 0, -1, 0, 2));
  Render(0);
  CDib first(640, 480);
  screen.PlainStamp(&first, 0, 0, 0, 0, 640, 480);
  Render(0);
  EXPECT_EQ(std::memcmp(first.Pixels(), screen.Pixels(), 640 * 480 * 4), 0);
  EXPECT_EQ(g_Map->GetColumn(0, 0)->m_Countdown, 0);
  EXPECT_EQ(g_Map->GetColumn(1, 0)->m_Objects->m_Countdown, 0);
  EXPECT_EQ(g_Map->GetColumn(0, 0)->m_Surface, Surface(kAnimA));
  delete c;
}

TEST_F(RenderTest, AnEmptiedColumnDrawsNothing) {
  MapOf(2, 1, [&](int x, int y) { return Block(x, y, 1); });
  g_Map->ReplaceSurface(0, 0, Surface(kFlat), nullptr);
  Render(1);
  EXPECT_EQ(Pixel(BaseX(0, 0) + 10, BaseY(0, 0) - 10 + 5), kBack);
  EXPECT_EQ(Pixel(BaseX(1, 0) + 10, BaseY(1, 0) - 10 + 5), kFlatColour[0]);
}

TEST_F(RenderTest, TheAreaIsMarkedWithoutAdvancingAndTheMarkIsClearedAfter) {
  MapOf(5, 5, [&](int x, int y) { return Block(x, y, 1, x == 0 && y == 0 ? kAnimA : kFlat); });
  g_Map->RenderWithArea(kCamX, kCamY, 0, 2, 2, 2, 0.5f, 2.5f, 90, 1);
  EXPECT_EQ(g_AreaMark, 0);
  EXPECT_EQ(g_Map->GetColumn(0, 0)->m_Countdown, 0);
  // Facing 2 looks toward +x: (3, 2) is in, (1, 2) behind, (2, 2) nearer than 0.5.
  const std::uint32_t red = Stamped(kFlatColour[0], kBack, Red);
  auto probe = [&](int x, int y) { return Pixel(BaseX(x, y) + 19, BaseY(x, y) - 10 + 3); };
  EXPECT_EQ(probe(3, 2), red);
  EXPECT_EQ(probe(4, 3), red);  // the diagonal edge of the 90 degree sector
  EXPECT_EQ(probe(1, 2), kFlatColour[0]);
  EXPECT_EQ(probe(2, 2), kFlatColour[0]);
  g_Map->RenderWithArea(kCamX, kCamY, 0, 2, 2, 2, 0.5f, 2.5f, 90, 2);
  EXPECT_EQ(probe(3, 2), Stamped(kFlatColour[0], kBack, Blue));
}

TEST(SectorTest, TheDiagonalOfARightAngleIsInsideAtEveryDistance) {
  for (int k = 1; k <= 6; ++k) EXPECT_TRUE(InSector(k, k, 0, 100, 90)) << k;
  EXPECT_FALSE(InSector(1, 2, 0, 100, 90));
  EXPECT_TRUE(InSector(0, 0, 0, 1, 10));
  EXPECT_FALSE(InSector(-1, 0, 0, 5, 359));
  EXPECT_TRUE(InSector(-1, 0, 0, 5, 360));
}

// The sprite's stamp by flags and fade, drawn straight through the template.
struct SpriteCase {
  std::uint32_t flags;
  float fade;
  std::uint32_t expected;
};

TEST_F(RenderTest, SpritesAreStampedByHighlightLightAndFade) {
  const CCharaData* data = Rec<CCharaData>(ScenarioTable::Charas, kSprite);
  const std::uint32_t c = kSpriteColour;
  auto alpha = [&](int a) {
    return Stamped(c, kBack, [a](const CDib& s, CDib* d) { s.AlphaStamp(d, 0, 0, 0, 0, 1, 1, a); });
  };
  const SpriteCase cases[] = {
      {0, 1.0f, c},
      {0x100, 1.0f, Stamped(c, kBack, Red)},
      {0x200, 0.5f, Stamped(c, kBack, Blue)},
      {1, 1.0f, Stamped(c, kBack, Dark)},
      {0, 0.5f, alpha(128)},
      {16, 0.5f, alpha(64)},
  };
  for (const SpriteCase& sc : cases) {
    screen.FillRect(0, 0, 640, 480, static_cast<int>(kBack));
    int frame = 0, timer = 0;
    data->DrawChip(100, 100, 0, sc.flags, 0, 0, &frame, &timer, sc.fade);
    // Height 1: the chip's top-left at (100, 90).
    EXPECT_EQ(Pixel(110, 95), sc.expected) << std::hex << sc.flags << " " << sc.fade;
  }
}

// The left edge of the sprite's chip on the screen, or -1.
int ChipLeft(const CDib& screen, int row) {
  for (int x = 0; x < 640; ++x) {
    if ((screen.Row(row)[x] & 0xFFFFFF) == kSpriteColour) return x;
  }
  return -1;
}

TEST_F(RenderTest, AFormWithoutActionLungesItsStandingFrameThenEnds) {
  const CCharaData* data = Rec<CCharaData>(ScenarioTable::Charas, kSprite);
  g_AdvanceFrame = true;
  int frame = 0, timer = 0;
  std::vector<int> lefts;
  for (int n = 0; n < 3; ++n) {
    screen.FillRect(0, 0, 640, 480, static_cast<int>(kBack));
    data->DrawChip(100, 100, 0, 0, 0, 1, &frame, &timer, 1.0f);
    lefts.push_back(ChipLeft(screen, 97));
  }
  g_AdvanceFrame = false;
  // Direction 0 pushes left and up by (2d, d): 2, 4 and 6 px left of 100
  // (the first column is the key pixel only on the top row).
  EXPECT_EQ(lefts, (std::vector<int>{98, 96, 94}));
  EXPECT_EQ(frame, -1);
}

TEST_F(RenderTest, AnActionChainThatRunsOutEndsAtMinusOne) {
  const CCharaData* data = Rec<CCharaData>(ScenarioTable::Charas, kActor);
  int frame = 0, timer = 0;
  g_AdvanceFrame = false;
  data->DrawChip(100, 100, 0, 0, 0, 1, &frame, &timer, 1.0f);
  EXPECT_EQ(frame, 0);
  EXPECT_EQ(timer, 0);
  g_AdvanceFrame = true;
  data->DrawChip(100, 100, 0, 0, 0, 1, &frame, &timer, 1.0f);
  EXPECT_EQ(frame, 1);
  data->DrawChip(100, 100, 0, 0, 0, 1, &frame, &timer, 1.0f);
  g_AdvanceFrame = false;
  EXPECT_EQ(frame, -1);
  // Forms outside the template's count draw the first form.
  screen.FillRect(0, 0, 640, 480, static_cast<int>(kBack));
  frame = 0;
  data->DrawChip(100, 100, 0, 0, -7, 0, &frame, &timer, 1.0f);
  EXPECT_EQ(Pixel(110, 95), kSpriteColour);
}

TEST_F(RenderTest, CharactersAreDrawnOnTheirBlocksAndTheirMarkIsCleared) {
  MapOf(1, 1, [&](int x, int y) { return Block(x, y, 1); });
  CChara* c = new CChara(Rec<CCharaData>(ScenarioTable::Charas, kSprite), 1);
  ASSERT_TRUE(c->PutAt(0, 0, -1, 0, 2));
  c->highlight = 1;
  Render();
  EXPECT_EQ(c->highlight, 0);
  // On the block's top (level 1): the chip of height 1 from y 100 - 10 - 10.
  EXPECT_EQ(Pixel(290, 85), Stamped(kSpriteColour, kBack, Red));
  delete c;
}

}  // namespace
