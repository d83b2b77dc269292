// The golden map in all four views and three light modes, and with a marked
// sector: the draw order, the stamp rule, cut-aways, large objects, gapped
// columns and characters at once. Review a changed golden by looking at it.

#include <string>

#include "RenderFixture.h"
#include "support/GoldenRegion.h"

namespace {

constexpr int kBackColour = 0x203040;
constexpr int kSquareX = 192, kSquareY = 96, kSquare = 256;

// The square against tests/data/render/<name>.bmp.
void ExpectSquareMatches(const CDib& screen, const std::string& name) {
  ExpectRegionMatchesGolden(screen, kSquareX, kSquareY, kSquare, kSquare, "render/" + name);
}

int OutsideTheSquare(const CDib& screen) {
  int n = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool inside = x >= kSquareX && x < kSquareX + kSquare && y >= kSquareY && y < kSquareY + kSquare;
      if (!inside && (screen.Row(y)[x] & 0xFFFFFF) != static_cast<std::uint32_t>(kBackColour)) ++n;
    }
  }
  return n;
}

class RenderGoldenTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    MakeSheets(true);
    BuildGoldenMap();
    g_BackColor = kBackColour;
  }
  void TearDown() override {
    for (CChara* c : charas_) delete c;
    RenderTest::TearDown();
  }

  void BuildGoldenMap() {
    MapOf(5, 5, [&](int x, int y) -> CMapCell* {
      // Grass of thickness 1 to 3 in bands; directional stone along x = 0.
      CMapCell* b = x == 0 ? new CMapCell(x, y, 0, 1, Surface(kStone), y & 3) : Block(x, y, 1 + (x + y) % 3);
      if (x == 1 && y == 3) b->m_Thickness = 3;                        // a column of thickness 3
      if (x == 3 && y == 3) {                                          // a floating block over an object
        b->m_Thickness = 1;
        ObjectOn(b, 0, kSmall);
        Stack(b, Block(x, y, 1, kFlat, 2));
      }
      if (x == 4 && y == 1) {
        b->m_Thickness = 1;
        ObjectOn(b, 0, kLarge);
      }
      if (x == 2 && y == 1) {                                           // the inner wall, open ground behind
        b->m_Thickness = 1;
        ObjectOn(b, 0, kWall);
      }
      if (x == 2 && y == 0) {                                           // a wall on the back edge
        b->m_Thickness = 1;
        ObjectOn(b, 0, kWall);
      }
      if (x == 1 && y == 1) b->m_EffectBits = 1;
      if (x == 3 && y == 1) b->m_EffectBits = 2;
      if (x == 1 && y == 4) b->m_EffectBits = 16;
      if (x == 4 && y == 4) b->m_EffectBits = 4;
      return b;
    });
    auto* hero = new CChara(Rec<CCharaData>(ScenarioTable::Charas, kSprite), 1);
    auto* ghost = new CChara(Rec<CCharaData>(ScenarioTable::Charas, kGhost), 1);
    charas_ = {hero, ghost};
    ASSERT_TRUE(hero->PutAt(2, 3, -1, 1, 2));
    ASSERT_TRUE(ghost->PutAt(3, 3, 2, 2, 2));  // on the small object
  }

  std::vector<CChara*> charas_;
};

// The map as the writer wrote it and the loader read it back holds every
// feature the goldens are meant to show.
TEST_F(RenderGoldenTest, TheMapHoldsEveryFeatureOfTheGoldens) {
  ASSERT_EQ(g_Map->GetWidth(), 5);
  ASSERT_EQ(g_Map->GetHeight(), 5);
  bool thickness[4] = {};
  for (int y = 0; y < 5; ++y) {
    for (int x = 1; x < 5; ++x) {
      const CMapCell* c = g_Map->GetColumn(x, y);
      if (c->m_Surface == Surface(kFlat)) thickness[c->m_Thickness] = true;
    }
    EXPECT_EQ(g_Map->GetColumn(0, y)->m_Surface, Surface(kStone));  // directional, by variant y & 3
    EXPECT_EQ(g_Map->GetColumn(0, y)->m_Variant, y & 3);
  }
  EXPECT_TRUE(thickness[1] && thickness[2] && thickness[3]);  // grass in bands of 1 to 3
  EXPECT_EQ(g_Map->GetColumn(1, 3)->m_Thickness, 3);
  // (3, 3): a block of 1 carrying a small object, and a block floating with
  // gap 2 above it.
  const CMapCell* gapped = g_Map->GetColumn(3, 3);
  ASSERT_NE(gapped->m_Objects, nullptr);
  EXPECT_EQ(gapped->m_Objects->m_Object, Object(kSmall));
  ASSERT_NE(gapped->Above(), nullptr);
  EXPECT_EQ(gapped->Above()->m_Gap, 2);
  EXPECT_EQ(g_Map->GetColumn(4, 1)->m_Objects->m_Object, Object(kLarge));
  EXPECT_EQ(g_Map->GetColumn(2, 1)->m_Objects->m_Object, Object(kWall));  // the inner wall
  EXPECT_EQ(g_Map->GetColumn(2, 0)->m_Objects->m_Object, Object(kWall));  // on the back edge
  const int bits[][3] = {{1, 1, 1}, {3, 1, 2}, {1, 4, 16}, {4, 4, 4}};
  for (const auto& [x, y, b] : bits) EXPECT_EQ(g_Map->GetColumn(x, y)->m_EffectBits, b);
}

TEST_F(RenderGoldenTest, EveryViewAndLightModeMatchesItsGolden) {
  for (int view = 0; view < 4; ++view) {
    for (int light = 0; light < 3; ++light) {
      g_ViewDir = view;
      g_LightMode = light;
      CenterCameraOnCell(2, 2, 1);
      screen.FillRect(0, 0, 640, 480, 0x00FF00);
      g_Map->Render(g_CameraX, g_CameraY, view, 0);
      const std::string name = "map-view" + std::to_string(view) + "-light" + std::to_string(light);
      ExpectSquareMatches(screen, name);
      EXPECT_EQ(OutsideTheSquare(screen), 0) << name;
    }
  }
  g_ViewDir = 0;
}

TEST_F(RenderGoldenTest, TheMarkedSectorMatchesItsGolden) {
  g_ViewDir = 0;
  CenterCameraOnCell(2, 2, 1);
  g_Map->RenderWithArea(g_CameraX, g_CameraY, 0, 2, 2, 2, 0.5f, 2.5f, 90, 1);
  ExpectSquareMatches(screen, "map-area");
  EXPECT_EQ(OutsideTheSquare(screen), 0);
}

}  // namespace
