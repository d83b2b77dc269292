/*
 * Exercises the pixel-copying stamps of CDib and the whole-pixel arithmetic in stamp_ops. The
 * cases build small pictures, stamp a source onto a destination and compare pixels or the 0/1
 * result with values worked out apart from the stamps. Behaviour the stamps share, such as the key
 * colour and cutting, is tested by looping over the list from AllStamps; the arithmetic is covered
 * by a table of single pixels and a random comparison. The last two tests cover copies within one
 * picture and copies to a pitched buffer.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>

#include "PictureTestSupport.h"
#include "foundation/graphics/Dib.h"
#include "foundation/graphics/StampOps.h"

namespace {

using picture_test::At;
using picture_test::Make;
using picture_test::PixelsOf;

using StampCall = std::function<int(const CDib& src, CDib* dst)>;

// Every stamp, called for a whole picture at (0, 0).
struct NamedStamp {
  // Streamed into failure messages, since a loop over stamps would not otherwise show which one
  // failed.
  const char* name;
  // Takes source, then destination; rectangle and alpha are already bound inside.
  StampCall call;
};

// Every stamp with the same rectangle; alpha for those that take one.
struct StampArgs {
  // Filled by position in braces, so the field order matters: destination corner, source corner,
  // size, alpha.
  int dx = 0, dy = 0, sx = 0, sy = 0, w = 0, h = 0, alpha = 0;
};

// The lambdas capture a by value, so they stay valid after this function returns. The overload
// below picks Alpha by its index, so an entry inserted before it would shift that choice.
std::vector<NamedStamp> AllStamps(StampArgs a) {
  return {
      {"Plain", [=](const CDib& s, CDib* d) { return s.PlainStamp(d, a.dx, a.dy, a.sx, a.sy, a.w, a.h); }},
      {"Dark", [=](const CDib& s, CDib* d) { return s.DarkStamp(d, a.dx, a.dy, a.sx, a.sy, a.w, a.h); }},
      {"Light", [=](const CDib& s, CDib* d) { return s.LightStamp(d, a.dx, a.dy, a.sx, a.sy, a.w, a.h); }},
      {"Half", [=](const CDib& s, CDib* d) { return s.HalfStamp(d, a.dx, a.dy, a.sx, a.sy, a.w, a.h); }},
      {"DarkHalf", [=](const CDib& s, CDib* d) { return s.DarkHalfStamp(d, a.dx, a.dy, a.sx, a.sy, a.w, a.h); }},
      {"LightHalf", [=](const CDib& s, CDib* d) { return s.LightHalfStamp(d, a.dx, a.dy, a.sx, a.sy, a.w, a.h); }},
      {"Red", [=](const CDib& s, CDib* d) { return s.RedStamp(d, a.dx, a.dy, a.sx, a.sy, a.w, a.h); }},
      {"Green", [=](const CDib& s, CDib* d) { return s.GreenStamp(d, a.dx, a.dy, a.sx, a.sy, a.w, a.h); }},
      {"Blue", [=](const CDib& s, CDib* d) { return s.BlueStamp(d, a.dx, a.dy, a.sx, a.sy, a.w, a.h); }},
      {"Color", [=](const CDib& s, CDib* d) { return s.ColorStamp(d, a.dx, a.dy, a.sx, a.sy, a.w, a.h, 0x123456); }},
      {"Alpha", [=](const CDib& s, CDib* d) { return s.AlphaStamp(d, a.dx, a.dy, a.sx, a.sy, a.w, a.h, a.alpha); }},
      {"AlphaColor",
       [=](const CDib& s, CDib* d) { return s.AlphaColorStamp(d, a.dx, a.dy, a.sx, a.sy, a.w, a.h, 0xFF8000, a.alpha); }},
      {"Add", [=](const CDib& s, CDib* d) { return s.AddStamp(d, a.dx, a.dy, a.sx, a.sy, a.w, a.h, a.alpha); }},
      {"AddColor",
       [=](const CDib& s, CDib* d) { return s.AddColorStamp(d, a.dx, a.dy, a.sx, a.sy, a.w, a.h, 0xFF8000, a.alpha); }},
      {"Sub", [=](const CDib& s, CDib* d) { return s.SubStamp(d, a.dx, a.dy, a.sx, a.sy, a.w, a.h, a.alpha); }},
      {"SubColor",
       [=](const CDib& s, CDib* d) { return s.SubColorStamp(d, a.dx, a.dy, a.sx, a.sy, a.w, a.h, 0xFF8000, a.alpha); }},
  };
}

// Covers w by h pixels from (0, 0) at alpha 128, then adds an entry at alpha 256, where AlphaStamp
// is a plain copy instead of a blend.
std::vector<NamedStamp> AllStamps(int w, int h) {
  std::vector<NamedStamp> stamps = AllStamps(StampArgs{0, 0, 0, 0, w, h, 128});
  auto more = AllStamps(StampArgs{0, 0, 0, 0, w, h, 256});
  // Counted from 0: Plain is 0, Dark to LightHalf are 1 to 5, Red, Green and Blue 6 to 8, Color 9
  // and Alpha 10.
  stamps.push_back({"Alpha256", more[10].call});
  return stamps;
}

// s and d are the pixels before the call, expected is the whole 32-bit destination pixel after it,
// and result is the return value, 0 where the alpha leaves nothing to do.
struct StampCase {
  const char* what;
  std::uint32_t s;
  std::uint32_t d;
  StampCall call;
  std::uint32_t expected;
  int result;
};

// One pixel of source s stamped onto one pixel d; the expectations are worked
// out by hand from the per-channel rules. s = (200, 100, 50) and
// d = (60, 120, 180) with top byte 0xAB in most rows, which also shows which
// stamps write the whole pixel and which keep the destination's top byte.
TEST(StampTest, TableOfStamps) {
  constexpr std::uint32_t S = 0x00C86432;
  constexpr std::uint32_t D = 0xAB3C78B4;
  auto at = [](auto f) { return StampCall(f); };
  // Red channel by hand: Light gives 128 + 200 / 2 = 228, Alpha 64 gives (60 * 192 + 200 * 64) /
  // 256 = 95, and Add 256 stops 60 + 200 at 255. Red, Green and Blue fill one channel with 128
  // plus a sixth of the channel sum: 128 + 350 / 6 = 186, or 0xBA. AlphaColor, AddColor and
  // SubColor weigh the colour by the source's low byte: k = 50 * 256 / 255 = 50, so AlphaColor's
  // red is (60 * 206 + 255 * 50) / 256 = 98.
  const StampCase cases[] = {
      {"Dark", S, D, at([](const CDib& s, CDib* d) { return s.DarkStamp(d, 0, 0, 0, 0, 1, 1); }), 0x00643219, 1},
      {"Light", S, D, at([](const CDib& s, CDib* d) { return s.LightStamp(d, 0, 0, 0, 0, 1, 1); }), 0x00E4B299, 1},
      {"Half", S, D, at([](const CDib& s, CDib* d) { return s.HalfStamp(d, 0, 0, 0, 0, 1, 1); }), 0x00826E73, 1},
      {"DarkHalf", S, D, at([](const CDib& s, CDib* d) { return s.DarkHalfStamp(d, 0, 0, 0, 0, 1, 1); }), 0xAB505566, 1},
      {"LightHalf", S, D, at([](const CDib& s, CDib* d) { return s.LightHalfStamp(d, 0, 0, 0, 0, 1, 1); }), 0xAB9095A6, 1},
      {"Red", S, D, at([](const CDib& s, CDib* d) { return s.RedStamp(d, 0, 0, 0, 0, 1, 1); }), 0x00BA0000, 1},
      {"Green", S, D, at([](const CDib& s, CDib* d) { return s.GreenStamp(d, 0, 0, 0, 0, 1, 1); }), 0x0000BA00, 1},
      {"Blue", S, D, at([](const CDib& s, CDib* d) { return s.BlueStamp(d, 0, 0, 0, 0, 1, 1); }), 0x000000BA, 1},
      {"Red of white", 0xFFFFFF, D, at([](const CDib& s, CDib* d) { return s.RedStamp(d, 0, 0, 0, 0, 1, 1); }), 0xFF0000, 1},
      {"Red of black", 0, D, at([](const CDib& s, CDib* d) { return s.RedStamp(d, 0, 0, 0, 0, 1, 1); }), 0x800000, 1},
      {"Green of white", 0xFFFFFF, D, at([](const CDib& s, CDib* d) { return s.GreenStamp(d, 0, 0, 0, 0, 1, 1); }), 0x00FF00, 1},
      {"Green of black", 0, D, at([](const CDib& s, CDib* d) { return s.GreenStamp(d, 0, 0, 0, 0, 1, 1); }), 0x008000, 1},
      {"Blue of white", 0xFFFFFF, D, at([](const CDib& s, CDib* d) { return s.BlueStamp(d, 0, 0, 0, 0, 1, 1); }), 0x0000FF, 1},
      {"Blue of black", 0, D, at([](const CDib& s, CDib* d) { return s.BlueStamp(d, 0, 0, 0, 0, 1, 1); }), 0x000080, 1},
      {"Color takes the colour's top byte", S, D,
       at([](const CDib& s, CDib* d) { return s.ColorStamp(d, 0, 0, 0, 0, 1, 1, 0x12345678); }), 0x12345678, 1},
      {"Alpha 128", S, D, at([](const CDib& s, CDib* d) { return s.AlphaStamp(d, 0, 0, 0, 0, 1, 1, 128); }), 0xAB826E73, 1},
      {"Alpha 64", S, D, at([](const CDib& s, CDib* d) { return s.AlphaStamp(d, 0, 0, 0, 0, 1, 1, 64); }), 0xAB5F7393, 1},
      {"Alpha 255", 0xFFFFFF, 0, at([](const CDib& s, CDib* d) { return s.AlphaStamp(d, 0, 0, 0, 0, 1, 1, 255); }), 0xFEFEFE, 1},
      {"Alpha 128 white on black", 0xFFFFFF, 0,
       at([](const CDib& s, CDib* d) { return s.AlphaStamp(d, 0, 0, 0, 0, 1, 1, 128); }), 0x7F7F7F, 1},
      {"Alpha 256 is the plain copy", S, D, at([](const CDib& s, CDib* d) { return s.AlphaStamp(d, 0, 0, 0, 0, 1, 1, 256); }), S, 1},
      {"Alpha 1000 is the plain copy", S, D,
       at([](const CDib& s, CDib* d) { return s.AlphaStamp(d, 0, 0, 0, 0, 1, 1, 1000); }), S, 1},
      {"Alpha 0", S, D, at([](const CDib& s, CDib* d) { return s.AlphaStamp(d, 0, 0, 0, 0, 1, 1, 0); }), D, 0},
      {"Alpha INT_MIN", S, D, at([](const CDib& s, CDib* d) { return s.AlphaStamp(d, 0, 0, 0, 0, 1, 1, INT_MIN); }), D, 0},
      {"Add 256", S, D, at([](const CDib& s, CDib* d) { return s.AddStamp(d, 0, 0, 0, 0, 1, 1, 256); }), 0xABFFDCE6, 1},
      {"Add 128", S, D, at([](const CDib& s, CDib* d) { return s.AddStamp(d, 0, 0, 0, 0, 1, 1, 128); }), 0xABA0AACD, 1},
      {"Add 200 onto 100", 0xC8C8C8, 0x646464,
       at([](const CDib& s, CDib* d) { return s.AddStamp(d, 0, 0, 0, 0, 1, 1, 256); }), 0xFFFFFF, 1},
      {"Add 0", S, D, at([](const CDib& s, CDib* d) { return s.AddStamp(d, 0, 0, 0, 0, 1, 1, 0); }), D, 0},
      {"Sub 256", S, D, at([](const CDib& s, CDib* d) { return s.SubStamp(d, 0, 0, 0, 0, 1, 1, 256); }), 0xAB001482, 1},
      {"Sub 128", S, D, at([](const CDib& s, CDib* d) { return s.SubStamp(d, 0, 0, 0, 0, 1, 1, 128); }), 0xAB00469B, 1},
      {"Sub 200 from 100", 0xC8C8C8, 0x646464,
       at([](const CDib& s, CDib* d) { return s.SubStamp(d, 0, 0, 0, 0, 1, 1, INT_MAX); }), 0, 1},
      {"Sub -1", S, D, at([](const CDib& s, CDib* d) { return s.SubStamp(d, 0, 0, 0, 0, 1, 1, -1); }), D, 0},
      {"AlphaColor", S, D,
       at([](const CDib& s, CDib* d) { return s.AlphaColorStamp(d, 0, 0, 0, 0, 1, 1, 0xFF8000, 256); }), 0xAB627990, 1},
      {"AlphaColor 300 wraps up", 0xFF, 0,
       at([](const CDib& s, CDib* d) { return s.AlphaColorStamp(d, 0, 0, 0, 0, 1, 1, 0xFFFFFF, 300); }), 0x2A2A2A, 1},
      {"AlphaColor 300 wraps down", 0xFF, 0xFFFFFF,
       at([](const CDib& s, CDib* d) { return s.AlphaColorStamp(d, 0, 0, 0, 0, 1, 1, 0, 300); }), 0xD4D4D4, 1},
      {"AlphaColor 0", S, D, at([](const CDib& s, CDib* d) { return s.AlphaColorStamp(d, 0, 0, 0, 0, 1, 1, 0, 0); }), D, 0},
      {"AddColor", S, D,
       at([](const CDib& s, CDib* d) { return s.AddColorStamp(d, 0, 0, 0, 0, 1, 1, 0xFF8000, 256); }), 0xAB6D91B4, 1},
      {"AddColor k 128", 0x80, 0x646464,
       at([](const CDib& s, CDib* d) { return s.AddColorStamp(d, 0, 0, 0, 0, 1, 1, 0xC8C8C8, 256); }), 0xC8C8C8, 1},
      {"AddColor INT_MAX clamps", 0xFF, 0x646464,
       at([](const CDib& s, CDib* d) { return s.AddColorStamp(d, 0, 0, 0, 0, 1, 1, 0x010101, INT_MAX); }), 0xFFFFFF, 1},
      {"AddColor 0", S, D, at([](const CDib& s, CDib* d) { return s.AddColorStamp(d, 0, 0, 0, 0, 1, 1, 0xFFFFFF, 0); }), D, 0},
      {"SubColor", S, D,
       at([](const CDib& s, CDib* d) { return s.SubColorStamp(d, 0, 0, 0, 0, 1, 1, 0xFF8000, 256); }), 0xAB0B5FB4, 1},
      {"SubColor INT_MAX clamps", 0xFF, 0x646464,
       at([](const CDib& s, CDib* d) { return s.SubColorStamp(d, 0, 0, 0, 0, 1, 1, 0x010101, INT_MAX); }), 0, 1},
      {"SubColor 0", S, D, at([](const CDib& s, CDib* d) { return s.SubColorStamp(d, 0, 0, 0, 0, 1, 1, 0xFFFFFF, 0); }), D, 0},
      {"AlphaColor INT_MAX", 0xFF, 0x646464,
       at([](const CDib& s, CDib* d) { return s.AlphaColorStamp(d, 0, 0, 0, 0, 1, 1, 0x010101, INT_MAX); }),
       // k = 2147483647; (100 (256 - k) + k) >> 8 per channel, low 8 bits.
       static_cast<std::uint32_t>(((100 * (256 - std::int64_t{INT_MAX}) + INT_MAX) >> 8) & 0xFF) * 0x010101u, 1},
  };
  // AlphaColor does not limit k, so the rows above expect wrapping, not clamping. At alpha 300,
  // white on black gives 255 * 300 >> 8 = 298, whose low 8 bits are 0x2A; black on white gives 255
  // * (256 - 300) >> 8 = -44, which becomes 0xD4.
  for (const StampCase& c : cases) {
    // A CDib made without a size serves as a single pixel here. New pictures for each row keep one
    // stamp's output out of the next.
    CDib src, dst;
    src.Row(0)[0] = c.s;
    dst.Row(0)[0] = c.d;
    EXPECT_EQ(c.call(src, &dst), c.result) << c.what;
    EXPECT_EQ(At(dst, 0, 0), c.expected) << c.what << std::hex << " got 0x" << At(dst, 0, 0);
  }
}

// A skipped pixel does not change the result, which stays 1. The changed neighbour shows that the
// stamp did run.
TEST(StampTest, KeyPixelsAreLeftOutByEveryStamp) {
  for (const NamedStamp& stamp : AllStamps(2, 1)) {
    CDib src, dst;
    // The second pixel needs a low byte other than 0, because AlphaColor, AddColor and SubColor
    // take their weight from it: 0x99 gives 153 * 128 / 255 = 76. A weight of 0 would leave the
    // destination unchanged and fail the last check.
    Make(src, 2, 1, [](int x, int) { return x == 0 ? 0xFF00FFu : 0x336699u; });
    Make(dst, 2, 1, [](int, int) { return 0x101010u; });
    src.colorKey = 0xFF00FF;
    EXPECT_EQ(stamp.call(src, &dst), 1) << stamp.name;
    EXPECT_EQ(At(dst, 0, 0), 0x101010u) << stamp.name;
    EXPECT_NE(At(dst, 1, 0), 0x101010u) << stamp.name;
  }
}

TEST(StampTest, KeyMinusOneLeavesOutNothing) {
  for (const NamedStamp& stamp : AllStamps(1, 1)) {
    CDib src, dst;
    src.Row(0)[0] = 0xFFFFFFFF;  // the key's bit pattern, stored by SetPixel
    dst.Row(0)[0] = 0x101010;
    // As 32 bits, -1 equals the pixel 0xFFFFFFFF, so a plain comparison of pixel and key would
    // skip it. The stamps have to take -1 as no key at all.
    ASSERT_EQ(src.colorKey, -1);
    EXPECT_EQ(stamp.call(src, &dst), 1) << stamp.name;
    EXPECT_NE(At(dst, 0, 0), 0x101010u) << stamp.name;
  }
}

// The whole-pixel forms against the per-channel rules, written out here
// channel by channel, over random pixels (top bytes included).
TEST(StampTest, MaskedFormsEqualPerChannelRules) {
  using namespace stamp_ops;
  // The fixed seed gives the same pixels on every run, so a mismatch can be repeated.
  std::mt19937 random(12345);
  // Channel 0 is the lowest byte: 0x00C86432 gives 50, 100 and 200 for n = 0, 1 and 2.
  auto ch = [](std::uint32_t p, int n) { return static_cast<int>((p >> (8 * n)) & 0xFF); };
  // The rule's result is not masked, so it must stay within 0 to 255 or it would spill into the
  // next channel. The caller passes 0 as top for forms that clear the top byte, and the
  // destination's for those that keep it.
  auto build = [](std::uint32_t top, auto rule) {
    std::uint32_t out = top;
    for (int n = 0; n < 3; ++n) out |= static_cast<std::uint32_t>(rule(n)) << (8 * n);
    return out;
  };
  for (int i = 0; i < 100000; ++i) {
    const std::uint32_t s = random();
    const std::uint32_t d = random();
    // Runs from 1 to 255; AlphaStamp treats 0 as nothing to do and 256 as a plain copy.
    const std::uint32_t a = 1 + random() % 255;
    const std::uint32_t top = d & 0xFF000000;
    ASSERT_EQ(Dark(s), build(0, [&](int n) { return ch(s, n) / 2; }));
    ASSERT_EQ(Light(s), build(0, [&](int n) { return 128 + ch(s, n) / 2; }));
    ASSERT_EQ(Half(s, d), build(0, [&](int n) { return (ch(s, n) + ch(d, n)) / 2; }));
    ASSERT_EQ(DarkHalf(s, d), build(top, [&](int n) { return (ch(s, n) / 2 + ch(d, n)) / 2; }));
    ASSERT_EQ(LightHalf(s, d), build(top, [&](int n) { return (128 + ch(s, n) / 2 + ch(d, n)) / 2; }));
    // The products are summed before the one division. Dividing each alone would turn 255 over 255
    // at a = 128 into 127 + 127 = 254.
    ASSERT_EQ(Blend(s, d, a), build(top, [&](int n) { return (ch(d, n) * (256 - a) + ch(s, n) * a) / 256; }));
    // Each channel stops at its own limit, with no carry into or borrow from its neighbour.
    ASSERT_EQ(AddSaturate(s, d), build(top, [&](int n) { return std::min(ch(d, n) + ch(s, n), 255); }));
    ASSERT_EQ(SubSaturate(s, d), build(top, [&](int n) { return std::max(ch(d, n) - ch(s, n), 0); }));
    ASSERT_EQ(AddSaturate(Scale(s, a), d),
              build(top, [&](int n) { return std::min<int>(ch(d, n) + ch(s, n) * a / 256, 255); }));
    // a is unsigned, so a difference below zero wraps in the rule; max<int> makes it negative
    // again before comparing. With d = 10 and a scaled s of 100 it sees -90 and yields 0.
    ASSERT_EQ(SubSaturate(Scale(s, a), d),
              build(top, [&](int n) { return std::max<int>(ch(d, n) - ch(s, n) * a / 256, 0); }));
  }
}

TEST(StampTest, CopyIsCutToTheClipRectangle) {
  CDib src, dst;
  // No source pixel is 0, so a 0 in dst marks a pixel that was not written.
  Make(src, 32, 32, [](int x, int y) { return static_cast<std::uint32_t>(0x10000 * y + x + 1); });
  ASSERT_TRUE(dst.Create(40, 40));
  // ClipBlit changes its arguments in place. The four columns left of the picture move dx from -4
  // to 0 and sx from 2 to 6 and shorten w to 12; the height stays, since 10 + 16 = 26 lies within
  // 40.
  int dx = -4, dy = 10, sx = 2, sy = 3, w = 16, h = 16;
  ASSERT_TRUE(src.ClipBlit(&dst, &dx, &dy, &sx, &sy, &w, &h));
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(sx, 6);
  EXPECT_EQ(w, 12);
  EXPECT_EQ(h, 16);
  // The uncut rectangle again, now through a stamp, which must cut it the same way: columns 0 to
  // 11 and rows 10 to 25.
  EXPECT_EQ(src.PlainStamp(&dst, -4, 10, 2, 3, 16, 16), 1);
  EXPECT_EQ(At(dst, 0, 10), At(src, 6, 3));
  EXPECT_EQ(At(dst, 11, 25), At(src, 17, 18));
  EXPECT_EQ(At(dst, 12, 10), 0u);

  // A narrowed clip rectangle cuts every side.
  ASSERT_TRUE(dst.Create(40, 40));
  // Right and bottom are exclusive: columns 5 to 8 and rows 6 to 7 make 4 * 2 = 8 pixels. A stamp
  // starting at column 9 has nothing to draw and returns 0.
  dst.clip = CClipRect{5, 6, 9, 8};
  EXPECT_EQ(src.DarkStamp(&dst, 0, 0, 0, 0, 32, 32), 1);
  EXPECT_EQ(picture_test::SetPixels(dst, 0).size(), 8u);
  EXPECT_EQ(src.DarkStamp(&dst, 9, 0, 0, 0, 32, 32), 0);
}

TEST(StampTest, SourceRectangleIsCutToTheSourcePicture) {
  CDib src, dst;
  Make(src, 16, 16, [](int x, int y) { return static_cast<std::uint32_t>(0x100 * y + x + 1); });
  ASSERT_TRUE(dst.Create(40, 40));
  // From sx = -4: lands 4 pixels further right and copies 12 columns.
  EXPECT_EQ(src.PlainStamp(&dst, 10, 10, -4, 0, 16, 16), 1);
  EXPECT_EQ(At(dst, 13, 10), 0u);
  EXPECT_EQ(At(dst, 14, 10), At(src, 0, 0));
  EXPECT_EQ(At(dst, 25, 25), At(src, 11, 15));
  EXPECT_EQ(At(dst, 26, 10), 0u);
  // Rectangles reaching past the source's far edges, or lying wholly outside it.
  for (const NamedStamp& stamp : AllStamps(INT_MAX, INT_MAX)) {
    // The INT_MAX sizes shrink to the 8 x 8 pixels both pictures share, so each stamp has work to
    // do.
    CDib d2(8, 8);
    EXPECT_EQ(stamp.call(src, &d2), 1) << stamp.name;
  }
  // With a rectangle 16 wide, -17 ends at column -2 and 16 starts just past the source's last
  // column, so no source pixel is left.
  const int extremes[] = {INT_MIN, -17, 16, INT_MAX};
  for (int v : extremes) {
    EXPECT_EQ(src.AlphaStamp(&dst, 0, 0, v, 0, 16, 16, 100), 0) << v;
    EXPECT_EQ(src.AddStamp(&dst, 0, 0, 0, v, 16, 16, 100), 0) << v;
    // Here v moves the destination. At 16 the copy lands inside 40 x 40; at -17 the first visible
    // column would need source column 17, which does not exist.
    EXPECT_EQ(src.PlainStamp(&dst, v, v, 0, 0, INT_MAX, INT_MAX), v == 16 ? 1 : 0) << v;
    EXPECT_EQ(src.PlainStamp(&dst, 0, 0, v, v, v, v), 0) << v;
  }
  EXPECT_EQ(src.PlainStamp(nullptr, 0, 0, 0, 0, 1, 1), 0);
}

// Script values at the ends of the int range: every stamp finishes at once,
// with no overflow, and touches only what lies inside both pictures.
TEST(StampTest, ExtremeValuesAreSafe) {
  CDib src;
  Make(src, 8, 8, [](int x, int y) { return static_cast<std::uint32_t>(x * 0x20 + y * 0x2000 + 1); });
  // Each ordered pair of these serves as corners, sizes and alphas.
  const int values[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX};
  for (int v : values)
    for (int u : values) {
      // In turn these push the destination corner, the source corner, the size, all of them
      // together, and both corners under the largest size.
      const StampArgs args[] = {{v, u, 0, 0, 8, 8, v}, {0, 0, v, u, 8, 8, u}, {0, 0, 0, 0, v, u, v},
                                {v, v, u, u, v, u, INT_MAX}, {u, v, v, u, INT_MAX, INT_MAX, 300}};
      for (const StampArgs& a : args)
        for (const NamedStamp& stamp : AllStamps(a)) {
          // Smaller than the source, so both pictures take part in the cutting.
          CDib dst(6, 6);
          const int result = stamp.call(src, &dst);
          EXPECT_TRUE(result == 0 || result == 1) << stamp.name;
        }
    }
}

// A copy within one picture reads the source as it was before the copy, in
// every direction of overlap.
TEST(StampTest, PlainCopyOntoItselfActsThroughATemporary) {
  // Moving down or right, a loop from the top left would overwrite pixels it has yet to read;
  // moving up or left, a loop from the bottom right would. The diagonal offsets also cross an
  // edge: columns 2 to 9 moved by 3 end at 12, one past the last.
  const int offsets[][2] = {{3, 2}, {-3, -2}, {3, -2}, {-3, 2}, {0, 1}, {1, 0}};
  for (int keyed = 0; keyed < 2; ++keyed)
    for (const auto& o : offsets) {
      CDib dib, expected, temp;
      Make(dib, 12, 10, [](int x, int y) { return static_cast<std::uint32_t>(x * 7 + y * 31 + 1); });
      Make(expected, 12, 10, [](int x, int y) { return static_cast<std::uint32_t>(x * 7 + y * 31 + 1); });
      // 3 * 7 + 3 * 31 + 1 = 115, a value no other pixel of this picture has.
      const int key = keyed ? 115 : -1;  // the pixel (3, 3)
      ASSERT_TRUE(temp.Create(8, 6));
      // expected has no key yet, so the key pixel travels into temp. Were it left out here, the
      // second copy would draw temp's initial value over the destination.
      expected.PlainStamp(&temp, 0, 0, 2, 2, 8, 6);
      temp.colorKey = key;
      temp.PlainStamp(&expected, 2 + o[0], 2 + o[1], 0, 0, 8, 6);
      dib.colorKey = key;
      dib.PlainStamp(&dib, 2 + o[0], 2 + o[1], 2, 2, 8, 6);
      EXPECT_EQ(PixelsOf(dib), PixelsOf(expected)) << o[0] << "," << o[1] << " keyed " << keyed;
    }
}

TEST(StampTest, CopyToPresentationTargetIsCutAndKeyed) {
  CDib src;
  Make(src, 4, 4, [](int x, int y) { return x == 1 && y == 1 ? 0xFF00FFu : static_cast<std::uint32_t>(0x100 * y + x + 1); });
  // A pitch wider than the row, as a texture lock may give.
  std::vector<std::uint32_t> pitched(8 * 5, 0xEEEEEE);
  // The pitch is in bytes: 8 pixels of 4 bytes, of which 6 belong to the target. Columns 6 and 7
  // are padding and must keep their value.
  CPresentTarget target{pitched.data(), 6, 5, 8 * 4};
  src.colorKey = 0xFF00FF;
  src.BltToDC(target, 4, -1, 0, 0, 4, 4);
  // Columns 4..5 of rows 0..2 get source (0..1, 1..3); the key pixel stays.
  EXPECT_EQ(pitched[0 * 8 + 4], 0x101u);
  EXPECT_EQ(pitched[0 * 8 + 5], 0xEEEEEEu);
  EXPECT_EQ(pitched[1 * 8 + 4], 0x201u);
  EXPECT_EQ(pitched[3 * 8 + 4], 0xEEEEEEu);
  EXPECT_EQ(pitched[0 * 8 + 6], 0xEEEEEEu);  // beyond the target's width
  src.colorKey = -1;
  // Two cuts add up: the missing source column -1 moves the left edge from -2 to -1, and the
  // target's edge takes one more, so column 0 reads source column 1. Pixel (1, 4) gets source (2,
  // 1), which is 0x103.
  src.BltToDC(target, -2, 3, -1, 0, 100, 100);
  EXPECT_EQ(pitched[3 * 8 + 0], 0x2u);
  EXPECT_EQ(pitched[4 * 8 + 1], 0x103u);
  // Nothing overlaps here; the call has only to return.
  src.BltToDC(target, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MAX, INT_MAX);
}

}  // namespace
