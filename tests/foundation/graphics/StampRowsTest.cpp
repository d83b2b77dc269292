// The vector row loops of every instruction set this processor runs against
// the one-pixel rules, over random pixels (top bytes and key pixels included),
// every strength and row lengths that leave every possible remainder.

#include "foundation/graphics/StampRows.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "foundation/graphics/Dib.h"
#include "foundation/graphics/StampOps.h"

namespace {

using namespace stamp_ops;

// A pixel counts as the key when all 32 bits match, so the same colour with another top byte is
// drawn normally.
constexpr std::uint32_t kKey = 0x00FF00FF;

std::vector<StampPath> Paths() {
  std::vector<StampPath> paths{StampPath::kSse2};
  // AVX2 loops may run just where the processor has the instructions; elsewhere they would stop
  // the program. SSE2 is taken as given.
  if (StampPathAvailable(StampPath::kAvx2)) paths.push_back(StampPath::kAvx2);
  return paths;
}

// Pairs one row loop with the rule for a single pixel that it must reproduce.
struct RowCase {
  const char* name;
  // A pointer to a member, so that one case can be run on the table of whichever path is under
  // test.
  StampRowLoop CStampRows::*loop;
  std::function<std::uint32_t(std::uint32_t s, std::uint32_t d, const CStampRowArgs&)> rule;
  // The strengths to try, both ends included. Loops that take no strength use 0 and 0, which makes
  // the strength loop run once.
  std::uint32_t lowestAlpha, highestAlpha;
};

std::vector<RowCase> Cases() {
  using A = const CStampRowArgs&;
  // In the scaled sums and differences the source is scaled before the saturating step. A loop
  // that saturated first would lose the part cut off at the channel's limit and give another
  // result.
  return {
      {"copy", &CStampRows::copy, [](std::uint32_t s, std::uint32_t, A) { return s; }, 0, 0},
      {"dark", &CStampRows::dark, [](std::uint32_t s, std::uint32_t, A) { return Dark(s); }, 0, 0},
      {"light", &CStampRows::light, [](std::uint32_t s, std::uint32_t, A) { return Light(s); }, 0, 0},
      {"half", &CStampRows::half, [](std::uint32_t s, std::uint32_t d, A) { return Half(s, d); }, 0, 0},
      {"darkHalf", &CStampRows::darkHalf, [](std::uint32_t s, std::uint32_t d, A) { return DarkHalf(s, d); }, 0, 0},
      {"lightHalf", &CStampRows::lightHalf, [](std::uint32_t s, std::uint32_t d, A) { return LightHalf(s, d); }, 0, 0},
      {"red", &CStampRows::red, [](std::uint32_t s, std::uint32_t, A) { return Tint(s, 2); }, 0, 0},
      {"green", &CStampRows::green, [](std::uint32_t s, std::uint32_t, A) { return Tint(s, 1); }, 0, 0},
      {"blue", &CStampRows::blue, [](std::uint32_t s, std::uint32_t, A) { return Tint(s, 0); }, 0, 0},
      {"colour", &CStampRows::colour, [](std::uint32_t, std::uint32_t, A a) { return a.colour; }, 0, 0},
      {"alpha", &CStampRows::alpha, [](std::uint32_t s, std::uint32_t d, A a) { return Blend(s, d, a.alpha); }, 1, 255},
      {"add", &CStampRows::add, [](std::uint32_t s, std::uint32_t d, A) { return AddSaturate(s, d); }, 0, 0},
      {"sub", &CStampRows::sub, [](std::uint32_t s, std::uint32_t d, A) { return SubSaturate(s, d); }, 0, 0},
      {"addScaled", &CStampRows::addScaled,
       [](std::uint32_t s, std::uint32_t d, A a) { return AddSaturate(Scale(s, a.alpha), d); }, 1, 255},
      {"subScaled", &CStampRows::subScaled,
       [](std::uint32_t s, std::uint32_t d, A a) { return SubSaturate(Scale(s, a.alpha), d); }, 1, 255},
      {"alphaColour", &CStampRows::alphaColour,
       [](std::uint32_t s, std::uint32_t d, A a) { return AlphaColor(s, d, a.colour, static_cast<int>(a.alpha)); }, 1,
       256},
      {"addColour", &CStampRows::addColour,
       [](std::uint32_t s, std::uint32_t d, A a) { return AddColor(s, d, a.colour, static_cast<int>(a.alpha)); }, 1,
       256},
      {"subColour", &CStampRows::subColour,
       [](std::uint32_t s, std::uint32_t d, A a) { return SubColor(s, d, a.colour, static_cast<int>(a.alpha)); }, 1,
       256},
  };
}

TEST(StampRowsTest, EveryLoopOfEveryPathEqualsTheOnePixelRule) {
  // The fixed seed repeats the same pixels and sizes in each run, so a failure can be reproduced.
  std::mt19937 random(2024);
  for (StampPath path : Paths()) {
    const CStampRows& rows = StampRowsFor(path);
    for (const RowCase& c : Cases()) {
      for (std::uint32_t alpha = c.lowestAlpha; alpha <= c.highestAlpha; ++alpha) {
        // Every remainder of 4 and 8 and a few whole vectors per row, in
        // rectangles of up to three rows of pictures wider than the rectangle.
        const std::size_t w = 1 + random() % 41;
        const std::size_t h = 1 + random() % 3;
        // The pitches are up to 4 pixels longer than the row and chosen apart, so a loop that
        // mixed up source and destination pitch would land on the wrong pixels.
        const std::size_t sPitch = w + random() % 5;
        const std::size_t dPitch = w + random() % 5;
        std::vector<std::uint32_t> s(sPitch * h), d(dPitch * h);
        // A random 32-bit value would almost never equal the key, so about one pixel in four is
        // set to it on purpose.
        for (std::uint32_t& p : s) p = random() % 4 == 0 ? kKey : static_cast<std::uint32_t>(random());
        for (std::uint32_t& p : d) p = static_cast<std::uint32_t>(random());
        CStampRowArgs args;
        args.key = kKey;
        args.keyed = random() % 2 == 0;
        args.colour = static_cast<std::uint32_t>(random());
        args.alpha = alpha;
        // The copy is taken before the loop under test writes into d, since the rules need the
        // original destination.
        std::vector<std::uint32_t> expected = d;
        for (std::size_t r = 0; r < h; ++r)
          for (std::size_t i = 0; i < w; ++i) {
            const std::uint32_t sp = s[r * sPitch + i];
            std::uint32_t& dp = expected[r * dPitch + i];
            // A key pixel of a keyed stamp leaves the destination untouched, top byte included.
            if (!args.keyed || sp != kKey) dp = c.rule(sp, dp, args);
          }
        (rows.*c.loop)(d.data(), dPitch, s.data(), sPitch, w, h, args);
        // The whole buffers are compared, so a write beyond w into the gap between rows fails as
        // well.
        ASSERT_EQ(d, expected) << StampPathName(path) << " " << c.name << " alpha " << alpha << " keyed "
                               << args.keyed;
      }
    }
  }
}

// The extremes of each channel, where a rounding or a carry would show.
TEST(StampRowsTest, ChannelExtremesEqualTheOnePixelRule) {
  const std::uint32_t values[] = {0x00000000, 0xFFFFFFFF, 0x00FFFFFF, 0xFF000000, 0x00010101, 0x00FEFEFE,
                                  0x00808080, 0x007F7F7F, 0x80FF00FF, 0x0000FF00};
  std::vector<std::uint32_t> s, d;
  for (std::uint32_t a : values)
    for (std::uint32_t b : values) {
      // Each value meets each other value and itself, which gives one row of 100 pixels.
      s.push_back(a);
      d.push_back(b);
    }
  for (StampPath path : Paths())
    for (const RowCase& c : Cases())
      for (std::uint32_t alpha : {c.lowestAlpha, 1u, 127u, 128u, 255u, c.highestAlpha}) {
        // The list mixes fixed strengths with the case's own limits, so those outside its range
        // are passed over; for a range of 0 to 0 just the zeros remain.
        if (alpha < c.lowestAlpha || alpha > c.highestAlpha) continue;
        for (std::uint32_t colour : {0x00000000u, 0xFFFFFFFFu, 0x00FF8000u}) {
          CStampRowArgs args;
          args.colour = colour;
          args.alpha = alpha;
          std::vector<std::uint32_t> out = d, expected = d;
          for (std::size_t i = 0; i < s.size(); ++i) expected[i] = c.rule(s[i], d[i], args);
          (StampRowsFor(path).*c.loop)(out.data(), s.size(), s.data(), s.size(), s.size(), 1, args);
          ASSERT_EQ(out, expected) << StampPathName(path) << " " << c.name << " alpha " << alpha;
        }
      }
}

TEST(StampRowsTest, TextLoopEqualsTheOnePixelRule) {
  std::mt19937 random(77);
  for (StampPath path : Paths())
    for (std::uint32_t alpha = 1; alpha <= 256; ++alpha) {
      const std::size_t n = 1 + random() % 41;
      std::vector<std::uint8_t> levels(n);
      std::vector<std::uint32_t> d(n);
      for (std::size_t i = 0; i < n; ++i) {
        // Mostly real levels, some out of range, which leave the pixel alone.
        levels[i] = static_cast<std::uint8_t>(random() % 5 == 0 ? random() % 256 : random() % 65);
        d[i] = static_cast<std::uint32_t>(random());
      }
      const auto colour = static_cast<std::uint32_t>(random());
      std::vector<std::uint32_t> expected = d;
      // TextPixel also settles the levels out of range, so the vector loop has to ignore the same
      // ones.
      for (std::size_t i = 0; i < n; ++i) expected[i] = TextPixel(d[i], levels[i], colour, alpha);
      StampRowsFor(path).text(d.data(), levels.data(), n, colour, alpha);
      ASSERT_EQ(d, expected) << StampPathName(path) << " alpha " << alpha;
    }
}

TEST(StampRowsTest, ChosenPathIsTheWidestAvailable) {
  EXPECT_EQ(ChosenStampPath(), StampPathAvailable(StampPath::kAvx2) ? StampPath::kAvx2 : StampPath::kSse2);
  // Comparing addresses shows that the very same table is in use, not one with equal contents.
  EXPECT_EQ(&StampRows(), &StampRowsFor(ChosenStampPath()));
  UseStampPath(StampPath::kSse2);
  EXPECT_EQ(&StampRows(), &StampRowsFor(StampPath::kSse2));
  EXPECT_EQ(CurrentStampPath(), StampPath::kSse2);
  // The path is shared by the whole program, so it is set back for the tests that follow. The
  // checks before it are EXPECT and not ASSERT, so a failure cannot skip this step.
  UseStampPath(ChosenStampPath());
  EXPECT_EQ(CurrentStampPath(), ChosenStampPath());
}

// A stamp of a picture onto itself, its destination a few pixels after its
// source, reads pixels that the one-pixel order has already written.
TEST(StampRowsTest, OverlappingStampOntoItselfKeepsTheOnePixelOrder) {
  constexpr int kWidth = 48;
  // Shifts of 1 to 9 cover distances below, at and above the 4 and 8 pixels that the two vector
  // widths hold.
  for (int shift = 1; shift <= 9; ++shift) {
    CDib dib(kWidth, 1);
    std::vector<std::uint32_t> expected(kWidth);
    for (int i = 0; i < kWidth; ++i) dib.Row(0)[i] = expected[i] = static_cast<std::uint32_t>(i * 0x030507 + 1);
    // Works from left to right in place. With a shift of 1, pixel 2 is mixed with pixel 1 as
    // already changed by the step before; loading several source pixels ahead would use the old
    // values instead.
    for (int i = 0; i + shift < kWidth; ++i) expected[i + shift] = Half(expected[i], expected[i + shift]);
    // The stamp is as wide as the picture but starts at column shift, so its last shift columns
    // fall off the right edge, as in the loop above.
    ASSERT_EQ(dib.HalfStamp(&dib, shift, 0, 0, 0, kWidth, 1), 1);
    for (int i = 0; i < kWidth; ++i) ASSERT_EQ(dib.Row(0)[i], expected[i]) << shift << " " << i;
  }
}

}  // namespace
