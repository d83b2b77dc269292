/*
 * Creates streaks, particles, floating texts and trails, advances them by hand and checks what
 * they leave on the screen and in their lists. Drawing goes to the fixture's screen, and most
 * pictures are compared with one built by the same stamp or text calls at hand-computed places.
 * Drawing adds to what is already there, so a test that looks at a second frame clears the screen
 * first. The lists and the random generator are global: tests seed the generator themselves, and
 * the fixture empties the lists afterwards.
 */
#include <cmath>

#include "EffectFixture.h"

namespace {

// The generator's state after one draw from the given state.
std::uint32_t AfterOneDraw(std::uint32_t seed) {
  // Leaves the generator one step past the seed, so a caller has to seed it again before the draw
  // it wants to measure.
  SeedRandom(seed);
  NextRandom();
  return GetRandomSeed();
}

}  // namespace

// The bounding box of the changed pixels: left, top, right, bottom.
struct Box {
  int left = 9999, top = 9999, right = -1, bottom = -1;
};

Box ChangedBox(const CDib& picture) {
  Box b;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if ((picture.Row(y)[x] & 0xFFFFFF) == kEffectBack) continue;
      b.left = std::min(b.left, x);
      b.top = std::min(b.top, y);
      b.right = std::max(b.right, x);
      b.bottom = std::max(b.bottom, y);
    }
  }
  return b;
}

// The streak is gone after one draw for advance 0 as well as 1, unlike particles and texts, which
// stay while advance is 0.
TEST_F(EffectTest, AStreakIsDrawnOnceEvenWithoutAdvanceAndTakesOneDraw) {
  for (int advance : {0, 1}) {
    CStreak& s = CStreak::Create(0xFF0000);
    s.x0 = 0; s.y0 = 0; s.h0 = 1;
    s.x1 = 4; s.y1 = 0; s.h1 = 1;
    // Worked out before the next SeedRandom, because AfterOneDraw reseeds the generator; in the
    // other order DrawStreaks would start one step too far on.
    const std::uint32_t expected = AfterOneDraw(77);
    SeedRandom(77);
    Clear(screen);
    DrawStreaks(advance);
    EXPECT_EQ(GetRandomSeed(), expected);
    EXPECT_GT(Changed(), 0);
    EXPECT_EQ(CountStreaks(), 0);
    // Without this the pixels of the first draw would still count as changed, and the check for an
    // empty second draw would fail.
    Clear(screen);
    DrawStreaks(advance);
    EXPECT_EQ(Changed(), 0);
  }
}

TEST_F(EffectTest, AStreakOfNoLengthDrawsNothingButStillTakesItsDraw) {
  CStreak& s = CStreak::Create(0xFF0000);
  // Both ends fall on one point, so there is no line to draw, yet the random sequence moves on
  // just as for a visible streak.
  s.x0 = s.x1 = 1; s.y0 = s.y1 = 1; s.h0 = s.h1 = 1;
  const std::uint32_t expected = AfterOneDraw(5);
  SeedRandom(5);
  DrawStreaks(1);
  EXPECT_EQ(GetRandomSeed(), expected);
  EXPECT_EQ(Changed(), 0);
  EXPECT_EQ(CountStreaks(), 0);
}

// The shrink comes off before the stamp, so the first circle already has size 9.5. At 0.5 a draw,
// 10 / 0.5 = 20 draws bring the size to 0 and the particle leaves the list; both numbers are exact
// in float, so no rounding shifts the count.
TEST_F(EffectTest, AParticleOfSizeTenShrinkingByHalfIsDrawnTwentyTimes) {
  CParticle& p = CParticle::Create(0x00FF00);
  p.x = 0; p.y = 0; p.h = 1;
  p.size = 10.0f;
  p.shrink = 0.5f;
  // First draw: circle (int)(10 - 0.5) = 9, 10 x 10, its top-left at the
  // projected point (320, 240) less (4, 4).
  DrawParticles(1);
  auto expected = Blank();
  g_LightCircles[9].AlphaColorStamp(expected.get(), 316, 236, 0, 0, 10, 10, 0x00FF00, 256);
  EXPECT_TRUE(Same(screen, *expected));
  // Starts at 1 for the draw made above; the limit of 100 ends the loop should the particle never
  // go.
  int draws = 1;
  while (CountParticles() > 0 && draws < 100) {
    DrawParticles(1);
    ++draws;
  }
  EXPECT_EQ(draws, 20);
}

TEST_F(EffectTest, AParticleDrawnWithoutAdvanceStaysAsItIs) {
  CParticle& p = CParticle::Create(0x00FF00);
  p.size = 1.0f;
  // With these values a single advancing draw would use up the whole size and move x to 1, so any
  // ageing in the five draws would show.
  p.shrink = 1.0f;
  p.vx = 1.0f;
  for (int n = 0; n < 5; ++n) DrawParticles(0);
  // Stops the test here if the particle is gone, since p refers to the list's own object and is
  // read next.
  ASSERT_EQ(CountParticles(), 1);
  EXPECT_EQ(p.x, 0.0f);
  EXPECT_EQ(p.size, 1.0f);
}

struct TextLife {
  float life;
  float fade;
  int draws;  // advancing draws until it is removed (in float; double differs)
};

TEST_F(EffectTest, FloatingTextLifetimesFollowSinglePrecision) {
  // Rounding at each subtraction of 0.1f decides the count: from 1.0f ten steps end just below 0,
  // while 3.0f takes a 31st step although 3.0 / 0.1 is 30.
  for (TextLife c : {TextLife{2.0f, 0.1f, 20}, TextLife{1.0f, 0.1f, 10}, TextLife{3.0f, 0.1f, 31}}) {
    CPopupText* held = nullptr;
    CPopupText& t = CPopupText::Create("12", 0xFFFFFF);
    t.life = c.life;
    t.fade = c.fade;
    // The text keeps the address of the caller's pointer and nulls it on removal, so that variable
    // has to outlive the text.
    t.holder = &held;
    held = &t;
    int draws = 0;
    while (CountPopupTexts() > 0 && draws < 1000) {
      DrawPopupTexts(1);
      ++draws;
    }
    EXPECT_EQ(draws, c.draws) << "life " << c.life;
    EXPECT_EQ(held, nullptr);
  }
  CPopupText& lasting = CPopupText::Create("x", 0xFFFFFF);
  // With no fade the life never runs down, and the text stays until it is removed or cleared.
  lasting.fade = 0.0f;
  for (int n = 0; n < 500; ++n) DrawPopupTexts(1);
  EXPECT_EQ(CountPopupTexts(), 1);
}

TEST_F(EffectTest, AFloatingTextIsCentredWithItsShadow) {
  CPopupText& t = CPopupText::Create("AAAA", 0xFFFF00);
  t.x = 0; t.y = 0; t.h = 1;
  DrawPopupTexts(0);
  // Four bytes: 16 px left of the projected point (320, 240), 8 px above.
  auto expected = Blank();
  // The shadow goes first, one pixel right and down, so that the text covers it where they
  // overlap.
  expected->DrawText(305, 233, "AAAA", &glyphs, static_cast<int>(kShadow), 256);
  expected->DrawText(304, 232, "AAAA", &glyphs, 0xFFFF00, 256);
  EXPECT_TRUE(Same(screen, *expected));
}

TEST_F(EffectTest, NewerTextsAreDrawnOverOlderOnes) {
  CPopupText::Create("A", 0xFF0000).h = 1;
  CPopupText::Create("A", 0x0000FF).h = 1;
  DrawPopupTexts(0);
  auto expected = Blank();
  expected->DrawText(317, 233, "A", &glyphs, static_cast<int>(kShadow), 256);
  expected->DrawText(316, 232, "A", &glyphs, 0xFF0000, 256);
  expected->DrawText(317, 233, "A", &glyphs, static_cast<int>(kShadow), 256);
  expected->DrawText(316, 232, "A", &glyphs, 0x0000FF, 256);
  EXPECT_TRUE(Same(screen, *expected));
  // Both letters have the same shape and place, so the newer one at full strength must hide every
  // red pixel; drawing in the other order would leave red and no blue.
  int newer = 0, older = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      newer += (screen.Row(y)[x] & 0xFFFFFF) == 0x0000FFu;
      older += (screen.Row(y)[x] & 0xFFFFFF) == 0xFF0000u;
    }
  }
  EXPECT_GT(newer, 0);
  EXPECT_EQ(older, 0);
}

TEST_F(EffectTest, RemovingAndClearingTextsNullTheirHolders) {
  CPopupText* a = nullptr;
  CPopupText* b = nullptr;
  a = &CPopupText::Create("a", 1);
  a->holder = &a;
  b = &CPopupText::Create("b", 2);
  b->holder = &b;
  // The call nulls a through its holder, while b and its text stay untouched until the list is
  // cleared.
  RemovePopupText(a);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(CountPopupTexts(), 1);
  ClearPopupTexts();
  EXPECT_EQ(b, nullptr);
}

TEST_F(EffectTest, ALongListOfLastingTextsIsWalkedWithoutRecursion) {
  // Zero fade keeps all of them in the list; a walk with one nested call per text would need
  // 200000 stack frames.
  for (int n = 0; n < 200000; ++n) CPopupText::Create("", 0).fade = 0.0f;
  DrawPopupTexts(1);
  EXPECT_EQ(CountPopupTexts(), 200000);
}

TEST_F(EffectTest, ATrailOfOnePointIsOneMovingCircle) {
  CTrail& t = CTrail::Create(0xFFFFFF, 1, 0);
  t.SetHead(0, 0, 1);
  t.vx = 1;
  t.vy = 1;
  t.size = 8.5f;  // circle (int)(8.5 + 0.5) = 9
  auto expected = Blank();
  g_LightCircles[9].AlphaColorStamp(expected.get(), 316, 236, 0, 0, 10, 10, 0xFFFFFF, 256);
  // The stamp comes before the move, so the first call shows the start point and the second shows
  // the head at (1, 1).
  EXPECT_TRUE(UpdateTrails());
  EXPECT_TRUE(Same(screen, *expected));
  // One cell along x and y moves the picture 20 px down.
  Clear(screen);
  Clear(*expected);
  g_LightCircles[9].AlphaColorStamp(expected.get(), 316, 256, 0, 0, 10, 10, 0xFFFFFF, 256);
  UpdateTrails();
  EXPECT_TRUE(Same(screen, *expected));
}

TEST_F(EffectTest, ATrailOfTenKeepsTheLastTenHeadPositions) {
  CTrail& t = CTrail::Create(0xFFFFFF, 10, 0);
  t.SetHead(0, 0, 1);
  t.vx = 1;
  t.size = 4;
  for (int call = 0; call < 5; ++call) UpdateTrails();
  // After five calls the head is at 5 and the tail holds 0..4 behind empty points.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t.ph[i], CTrail::kEmpty) << i;
  for (int i = 4; i < 10; ++i) EXPECT_EQ(t.px[i], static_cast<float>(i - 4)) << i;
  // Twelve calls in all put the head at 12 in the last slot; positions 0, 1 and 2 have been
  // shifted out and slot 0 holds 3.
  for (int call = 0; call < 7; ++call) UpdateTrails();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(t.px[i], static_cast<float>(i + 3)) << i;
}

TEST_F(EffectTest, UpdateTrailsIsFalseOnceTheLastTrailEndsAndADelayDrawsNothing) {
  // The last argument delays the trail by three calls, which draw nothing but still return true.
  // The fourth call draws at size 2, and with a decay of 1 the fifth finds the trail at its end.
  CTrail& t = CTrail::Create(0xFFFFFF, 3, 3);
  t.SetHead(0, 0, 1);
  t.size = 2.0f;  // circle 2, the smallest with pixels
  t.sizeDecay = 1.0f;
  for (int call = 0; call < 3; ++call) {
    EXPECT_TRUE(UpdateTrails());
    EXPECT_EQ(Changed(), 0) << call;
  }
  EXPECT_TRUE(UpdateTrails());
  EXPECT_GT(Changed(), 0);
  EXPECT_FALSE(UpdateTrails());
  EXPECT_EQ(CountTrails(), 0);
}

TEST_F(EffectTest, AHomingTrailTurnsTowardItsTargetKeepingItsSpeed) {
  CTrail& t = CTrail::Create(0xFFFFFF, 2, 0);
  t.SetHead(0, 0, 1);
  t.vx = 1;
  t.size = 3;
  // At 1.0 the turn is complete in one call: from (1, 0, 1) the way to the target is (0, 5, 0),
  // scaled to the old speed of 1.
  t.homing = 1.0f;
  t.tx = 1; t.ty = 5; t.th = 1;
  UpdateTrails();
  // Moved to (1, 0, 1); now heading straight for (1, 5, 1) at speed 1.
  EXPECT_FLOAT_EQ(t.vx, 0.0f);
  EXPECT_FLOAT_EQ(t.vy, 1.0f);
  // On its target the velocity is left as it is.
  t.SetHead(1, 5, 1);
  // A zero velocity keeps the head on the target during the call, so the distance is 0 and scaling
  // by it would divide by zero; a NaN would fail both checks below.
  t.vy = 0;
  t.vx = 0;
  UpdateTrails();
  EXPECT_EQ(t.vx, 0.0f);
  EXPECT_EQ(t.vy, 0.0f);
}

TEST_F(EffectTest, EffectsFarOffTheIntRangeAgeWithoutBeingStamped) {
  CParticle& p = CParticle::Create(0xFFFFFF);
  // Converting a float this large to int is undefined in C++, so the position has to be tested
  // before it becomes a pixel coordinate.
  p.x = 1e30f;
  p.size = 2.0f;
  p.shrink = 1.0f;
  CPopupText& t = CPopupText::Create("far", 0xFFFFFF);
  t.x = -1e30f;
  t.fade = 1.0f;
  DrawParticles(1);
  DrawPopupTexts(1);
  EXPECT_EQ(Changed(), 0);
  DrawParticles(1);
  EXPECT_EQ(CountParticles(), 0);
  EXPECT_EQ(CountPopupTexts(), 0);
}

TEST_F(EffectTest, TheClearFunctionsEmptyTheirListsAndReportTheirNames) {
  std::vector<std::string> names;
  SetWorldCallHook([&](const char* name) { names.emplace_back(name); });
  CStreak::Create(1);
  CParticle::Create(1).size = 3;
  CPopupText::Create("t", 1);
  ClearStreaks();
  ClearParticles();
  ClearPopupTexts();
  // The hook writes to the local vector, and TearDown calls the clear functions again, so it must
  // be unset before names is destroyed.
  SetWorldCallHook({});
  EXPECT_EQ(CountStreaks() + CountParticles() + CountPopupTexts(), 0);
  EXPECT_EQ(names, (std::vector<std::string>{"ClearStreaks", "ClearParticles", "ClearPopupTexts"}));
}
