// The renderer's walk over a top's characters when a draw changes the
// lists it walks: a fall that ends takes its character out of its cell, and
// a stepping character stands in two cells at once.

#include <climits>
#include <cstring>
#include <map>

#include "RenderFixture.h"
#include "game/world/CharaRef.h"
#include "game/world/WorldCalls.h"

namespace {

class RenderCharaListTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    SetCharaCallHook([this](const char* name, CChara* c) {
      if (std::strcmp(name, "DrawChip") == 0) ++draws[c];
    });
  }
  void TearDown() override {
    SetCharaCallHook({});
    RenderTest::TearDown();
  }
  // Deleted with the other live characters by the tear-down.
  CChara* SpriteAt(int x, int y) {
    auto* c = new CChara(Rec<CCharaData>(ScenarioTable::Charas, kSprite), 1);
    EXPECT_TRUE(c->PutAt(x, y, -1, 0, 2));
    return c;
  }

  std::map<CChara*, int> draws;
};

TEST_F(RenderCharaListTest, AFallThatEndsInItsOwnDrawLeavesTheOthersOfItsCellDrawn) {
  MapOf(1, 1, [&](int x, int y) { return Block(x, y, 1); });
  CChara* standing = SpriteAt(0, 0);
  CChara* falling = SpriteAt(0, 0);
  CMapCell* top = g_Map->GetColumn(0, 0)->Topmost();
  // The one that falls is drawn first, so its leaving happens mid-walk.
  ASSERT_EQ(ListOf(top->m_Charas), (std::vector<CChara*>{falling, standing}));
  falling->Die();
  int frames = 0;
  while (!ListOf(top->m_Charas).empty() && ListOf(top->m_Charas).front() == falling && frames < 20) {
    draws.clear();
    standing->highlight = 2;
    Render(1);
    ++frames;
    EXPECT_EQ(draws[standing], 1) << "frame " << frames;
    EXPECT_EQ(standing->highlight, 0) << "frame " << frames;
  }
  // From 0.9 in float steps of 0.1: the ninth advancing draw ends the fall.
  EXPECT_EQ(frames, 9);
  EXPECT_EQ(ListOf(top->m_Charas), (std::vector<CChara*>{standing}));
  // The next frame draws the one left as usual.
  draws.clear();
  Render(1);
  EXPECT_EQ(draws[standing], 1);
  EXPECT_EQ(draws[falling], 0);
}

TEST_F(RenderCharaListTest, ASteppingCharacterInTwoCellsIsDrawnOncePerFrameInEveryView) {
  MapOf(2, 2, [&](int x, int y) { return Block(x, y, 1); });
  CChara* c = SpriteAt(0, 0);
  c->FixStatus(10, 5.0f);  // the sprite's speed, otherwise 0
  ASSERT_TRUE(c->TryStep(2, 0, 1));
  ASSERT_NE(c->GetPrevCellLink(), nullptr);
  ASSERT_GE(c->GetStepFrames(), 5);
  for (int dir = 0; dir < 4; ++dir) {
    for (int advance : {0, 1}) {
      const int counter = c->GetStepCounter();
      draws.clear();
      g_Map->Render(kCamX, kCamY, dir, advance);
      EXPECT_EQ(draws[c], 1) << "view " << dir << " advance " << advance;
      EXPECT_EQ(c->GetStepCounter(), counter + advance) << "view " << dir;
    }
  }
  ASSERT_TRUE(c->IsStepping());
}

// A camera at the far ends of the int range puts the column's screen point
// at a limit; the step's offset from there must not overflow. The sprite is
// far off screen, so nothing is stamped, but its step still advances.
TEST_F(RenderCharaListTest, ASteppingCharacterUnderAFarCameraIsNotStampedAndStillSteps) {
  MapOf(2, 2, [&](int x, int y) { return Block(x, y, 1); });
  CChara* c = SpriteAt(0, 0);
  c->FixStatus(10, 5.0f);
  ASSERT_TRUE(c->TryStep(2, 0, 1));
  for (const int camera : {INT_MAX, INT_MIN}) {
    for (int dir = 0; dir < 4; ++dir) {
      screen.FillRect(0, 0, 640, 480, 0x123456);
      g_BackColor = -1;
      const int counter = c->GetStepCounter();
      draws.clear();
      g_Map->Render(camera, camera, dir, 1);
      EXPECT_EQ(draws[c], 1) << camera << " view " << dir;
      // Advanced by one, or ended on its last frame.
      EXPECT_EQ(c->IsStepping() ? c->GetStepCounter() : counter + 1, counter + 1) << camera << " view " << dir;
      int changed = 0;
      for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) changed += Pixel(x, y) != 0x123456u;
      }
      EXPECT_EQ(changed, 0) << camera << " view " << dir;
      if (!c->IsStepping()) {
        ASSERT_TRUE(c->TryStep(c->m_X == 0 ? 2 : 0, 0, 1));
      }
    }
  }
}

}  // namespace
