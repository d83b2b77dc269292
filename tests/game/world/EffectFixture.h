#pragma once
// The effects' test bench: an open scenario with a known text-shadow colour,
// a 640 x 480 picture standing in for the screen, an empty map (so view 0
// projects (x, y, h) to (ox + 20 (x - y), oy + 10 (x + y + 1 - h))), the
// camera at (320, 240), the light circles and fake glyphs.

#include <string>
#include <vector>

#include "WorldTest.h"
#include "foundation/graphics/FakeGlyphs.h"
#include "foundation/platform/MainWindow.h"
#include "game/kit/GameFonts.h"
#include "game/world/Effects.h"
#include "game/world/LightCircles.h"
#include "game/world/ViewState.h"
#include "scenario/Map.h"

inline constexpr int kEffectBack = 0x102030;
inline constexpr std::uint32_t kShadow = 0x112233;

class EffectTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ScenarioHeader header = ScenarioHeader::Blank();
    header.colors[6] = kShadow;
    ASSERT_TRUE(records.Open(dir, header));
    savedScreen_ = g_Screen;
    screen.Create(640, 480);
    g_Screen = &screen;
    Clear(screen);
    savedMap_ = g_Map;
    g_Map = new CMap();
    g_CameraX = 320;
    g_CameraY = 240;
    g_ViewDir = 0;
    CreateLightCircles();
    glyphs = CFakeGlyphs::Standard();
    g_GameFont = &glyphs;
  }
  void TearDown() override {
    ClearStreaks();
    ClearParticles();
    ClearPopupTexts();
    ClearTrails();
    g_TrailBlend = 0;
    g_GameFont = nullptr;
    delete g_Map;
    g_Map = savedMap_;
    g_Screen = savedScreen_;
    WorldTest::TearDown();
  }

  static void Clear(CDib& picture) { picture.FillRect(0, 0, 640, 480, kEffectBack); }
  // A picture of the back colour to draw the expected pixels on.
  static std::unique_ptr<CDib> Blank() {
    auto picture = std::make_unique<CDib>(640, 480);
    Clear(*picture);
    return picture;
  }
  static bool Same(const CDib& a, const CDib& b) {
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if ((a.Row(y)[x] & 0xFFFFFF) != (b.Row(y)[x] & 0xFFFFFF)) return false;
      }
    }
    return true;
  }
  int Changed() const {
    int n = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) n += (screen.Row(y)[x] & 0xFFFFFF) != kEffectBack;
    }
    return n;
  }

  CDib screen;
  CFakeGlyphs glyphs;

 private:
  CDib* savedScreen_ = nullptr;
  CMap* savedMap_ = nullptr;
};
