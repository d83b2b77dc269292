// The thirteen transitions frame by frame: a uniform old picture, a patterned
// new one in which no pixel equals the old colour, and the invariant of each
// family checked after every frame.

#include "foundation/graphics/ScreenTransition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/core/Random.h"
#include "foundation/graphics/Dib.h"

namespace {

constexpr int kW = 640;
constexpr int kH = 480;
// The three channels differ from each other, so a rule that mixed up channels would give a
// different colour.
constexpr std::uint32_t kOld = 0x010203;

// Red and green follow the position; blue always has its top bit, so no pixel
// equals kOld.
std::uint32_t NewPixel(int x, int y) {
  // The values repeat after 256 columns or rows. At (300, 10) red is 300 & 0xFF = 0x2C, green is
  // 0x0A and blue is 0x80 | 0x26, which gives 0x2C0AA6.
  return (static_cast<std::uint32_t>(x & 0xFF) << 16) | (static_cast<std::uint32_t>(y & 0xFF) << 8) |
         (0x80u | static_cast<std::uint32_t>((x ^ y) & 0x7F));
}

struct Pictures {
  Pictures() : oldPicture(kW, kH), newPicture(kW, kH), screen(kW, kH) {
    oldPicture.FillRect(0, 0, kW, kH, kOld);
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) newPicture.Row(y)[x] = NewPixel(x, y);
    }
    // PlainStamp copies from the picture it is called on into its first argument. The screen thus
    // starts out showing the new picture, and the transition itself has to bring the old one back
    // before the checks for kOld can hold.
    newPicture.PlainStamp(&screen, 0, 0, 0, 0, kW, kH);  // what the caller drew
  }
  CDib oldPicture;
  CDib newPicture;
  CDib screen;
};

using FrameCheck = std::function<void(int f, const CDib& screen)>;

// Draws every frame of a transition and checks each; returns the frame count.
int RunFrames(CScreenTransition& transition, Pictures& pictures, const FrameCheck& check) {
  // Begin runs once, ahead of the first DrawFrame, and the same screen is carried through the
  // frames in rising order, because the stripe and tile checks compare each frame with the one
  // before it.
  transition.Begin(pictures.screen, pictures.oldPicture);
  for (int f = 0; f < transition.GetFrameCount(); ++f) {
    transition.DrawFrame(f, pictures.screen, pictures.oldPicture, pictures.newPicture);
    check(f, pictures.screen);
  }
  return transition.GetFrameCount();
}

// Applies op to blue, green and red in turn and leaves the top byte zero. The result of op must
// stay within 0 to 255, or its upper bits would run into the next channel.
std::uint32_t Channelwise(std::uint32_t a, std::uint32_t b, const std::function<int(int, int)>& op) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    int ca = static_cast<int>((a >> shift) & 0xFF);
    int cb = static_cast<int>((b >> shift) & 0xFF);
    out |= static_cast<std::uint32_t>(op(ca, cb)) << shift;
  }
  return out;
}

// Scales towards black with the fraction cut off: a channel of 200 at level 128 gives 100. Levels
// below 1 give black, and 256 or more leaves the pixel as it is.
std::uint32_t Darkened(std::uint32_t p, int level) {
  if (level >= 256) return p;
  if (level < 1) return 0;
  return Channelwise(p, 0, [&](int c, int) { return c * level / 256; });
}

std::uint32_t Lightened(std::uint32_t p, int level) {
  if (level <= 0) return p;
  // Full strength needs its own case, since the formula would give 0 + 256, which does not fit in
  // a channel. Below that it holds: 100 at level 64 gives 100 * 192 / 256 + 64 = 139.
  if (level >= 256) return 0xFFFFFF;
  return Channelwise(p, 0, [&](int c, int) { return c * (256 - level) / 256 + level; });
}

std::uint32_t Blended(std::uint32_t under, std::uint32_t over, int alpha) {
  if (alpha >= 256) return over;
  // The two products are added before the one division. With 1 under 201 at alpha 128 that gives
  // 25856 / 256 = 101, while dividing each product separately would lose both halves and give 100.
  return Channelwise(under, over, [&](int d, int s) { return (d * (256 - alpha) + s * alpha) / 256; });
}

std::uint32_t At(const CDib& picture, int x, int y) { return picture.Row(y)[x] & 0xFFFFFF; }

// A coarse grid of sample points, enough to see a wrong level or a stray pixel.
template <class Visit>
void ForSamples(Visit visit) {
  for (int y = 3; y < kH; y += 17) {
    for (int x = 5; x < kW; x += 13) visit(x, y);
  }
}

// For types 3 to 10, true means that the change travels over columns, false that it travels over
// rows.
bool IsAcross(int type) { return type == 3 || type == 4 || type == 7 || type == 8; }
// Mirrored types start from the right or bottom edge. The checks count j from the starting edge
// and convert it to a real line with extent - 1 - j.
bool IsMirrored(int type) { return type == 4 || type == 6 || type == 8 || type == 10; }

// Whether the line (column across, row downward) is wholly new, wholly old or
// neither, judged along its length at a few places.
enum class LineState { New, Old, Mixed };
// A line cannot be both New and Old, because NewPixel never yields kOld. A column is kH long and a
// row kW, hence the swapped extent.
LineState StateOfLine(const CDib& screen, bool across, int line) {
  bool allNew = true;
  bool allOld = true;
  int extent = across ? kH : kW;
  for (int along = 0; along < extent; along += 7) {
    int x = across ? line : along;
    int y = across ? along : line;
    std::uint32_t p = At(screen, x, y);
    allNew = allNew && p == NewPixel(x, y);
    allOld = allOld && p == kOld;
  }
  return allNew ? LineState::New : allOld ? LineState::Old : LineState::Mixed;
}

void CheckFade(int type, int frames, int f, const CDib& screen) {
  int count = std::max(frames, 2);
  if (type == 2) {
    // With 10 frames alpha runs from 25 in the first to 256 in the last, where Blended returns the
    // new pixel exactly.
    int alpha = 256 * (f + 1) / count;
    // ASSERT_EQ returns from the lambda alone, so after a failed sample the remaining samples are
    // still checked.
    ForSamples([&](int x, int y) { ASSERT_EQ(At(screen, x, y), Blended(kOld, NewPixel(x, y), alpha)) << f; });
    return;
  }
  // An odd count loses a frame here: 5 gives two halves of 2 frames, which agrees with the count
  // expected at the end of the parameterised test.
  int half = count / 2;
  bool outward = f < half;
  int step = outward ? f : f - half;
  // Type 0 falls to black and rises again, type 1 rises to white and falls again, so the direction
  // depends on both the type and the half.
  bool rising = (type == 0) != outward;
  // With 10 frames half is 5. Type 0 goes 204 down to 0 over the old picture, then 51 up to 256
  // over the new one; type 1 goes 51 up to 256, then 204 down to 0.
  int level = 256 * (rising ? step + 1 : half - 1 - step) / half;
  ForSamples([&](int x, int y) {
    std::uint32_t source = outward ? kOld : NewPixel(x, y);
    std::uint32_t expected = type == 0 ? Darkened(source, level) : Lightened(source, level);
    ASSERT_EQ(At(screen, x, y), expected) << "frame " << f << " at " << x << "," << y;
  });
  // The outward half must end fully black or white, as this is where the old picture is exchanged
  // for the new one.
  if (f == half - 1) {
    EXPECT_EQ(At(screen, 320, 240), type == 0 ? 0u : 0xFFFFFFu);
  }
}

void CheckStripes(int type, int frames, int f, const CDib& screen, std::vector<LineState>& before) {
  bool across = IsAcross(type);
  int extent = across ? kW : kH;
  int steps = (across ? 52 : 44);
  // The largest j / 20 + j % 20 is 31 + 19 = 50 over columns and 23 + 19 = 42 over rows, so the
  // final values 51 and 43 reveal everything. With more frames than steps the value starts at -1,
  // and nothing is new yet.
  int lastStep = steps * (f + 1) / std::max(frames, 2) - 1;
  for (int j = 0; j < extent; ++j) {
    int line = IsMirrored(type) ? extent - 1 - j : j;
    LineState state = StateOfLine(screen, across, line);
    ASSERT_NE(state, LineState::Mixed) << "line " << line;
    // Lines are grouped in stripes of 20. Each stripe opens from its first line, one step later
    // than the stripe before it.
    bool shouldBeNew = j / 20 + j % 20 <= lastStep;
    ASSERT_EQ(state == LineState::New, shouldBeNew) << "frame " << f << " line " << line;
    if (before[line] == LineState::New) {  // never hidden again
      ASSERT_EQ(state, LineState::New);
    }
    // The caller keeps this vector across the frames of one transition, which is how a line that
    // turns old again is noticed.
    before[line] = state;
  }
}

void CheckSoftWipe(int type, int frames, int f, const CDib& screen) {
  bool across = IsAcross(type);
  int extent = across ? kW : kH;
  // The edge travels 128 lines beyond the extent, so that the soft band behind it has left the
  // picture in the last frame.
  int edge = (extent + 128) * (f + 1) / std::max(frames, 2);
  for (int j = 0; j < extent; ++j) {
    int line = IsMirrored(type) ? extent - 1 - j : j;
    for (int along : {0, 101, 239}) {
      int x = across ? line : along;
      int y = across ? along : line;
      // Behind the band all is new, ahead of it all is old. Inside, alpha is twice the distance to
      // the edge: 2 on the line next to it and 256 on the band's last line.
      std::uint32_t expected = j < edge - 128 ? NewPixel(x, y)
                               : j >= edge    ? kOld
                                              : Blended(kOld, NewPixel(x, y), (edge - j) * 256 / 128);
      ASSERT_EQ(At(screen, x, y), expected) << "frame " << f << " line " << line;
    }
  }
}

void CheckTiles(int type, int frames, int f, const CDib& screen, std::vector<bool>& wasNew) {
  int size = type == 11 ? 20 : 40;
  // Type 11 has 32 by 24 = 768 tiles of 20 pixels, type 12 has 16 by 12 = 192 tiles of 40.
  int perRow = kW / size;
  int count = perRow * (kH / size);
  int newTiles = 0;
  for (int tile = 0; tile < count; ++tile) {
    int left = tile % perRow * size;
    int top = tile / perRow * size;
    // The top left pixel decides what the tile should be, and the nine samples must agree with it,
    // so a partly copied tile fails.
    bool isNew = At(screen, left, top) == NewPixel(left, top);
    for (int y : {top, top + size / 2, top + size - 1}) {
      for (int x : {left, left + size / 3, left + size - 1}) {
        ASSERT_EQ(At(screen, x, y), isNew ? NewPixel(x, y) : kOld) << "tile " << tile;
      }
    }
    if (wasNew[tile]) {
      ASSERT_TRUE(isNew);
    }
    wasNew[tile] = isNew;
    newTiles += isNew;
  }
  EXPECT_EQ(newTiles, count * (f + 1) / std::max(frames, 2)) << "frame " << f;
}

class TransitionFrames : public ::testing::TestWithParam<int> {};

TEST_P(TransitionFrames, EveryFrameKeepsItsTypesRuleAndTheLastShowsTheNewPicture) {
  const int type = GetParam();
  // The counts include 1, which is raised to 2, odd numbers, which the fades round down, and
  // values at and above the 52 column steps, where some frames may reveal nothing.
  for (int frames : {1, 2, 3, 5, 10, 52, 53, 100}) {
    SCOPED_TRACE("frames " + std::to_string(frames));
    Pictures pictures;
    CScreenTransition transition(type, frames);
    ASSERT_EQ(transition.GetType(), type);
    // Both vectors are sized for the largest case, 640 columns and 768 tiles, so rows and the
    // larger tiles use just the front part.
    std::vector<LineState> lines(kW, LineState::Old);
    std::vector<bool> tiles(768, false);
    int count = RunFrames(transition, pictures, [&](int f, const CDib& screen) {
      if (type <= 2) {
        CheckFade(type, frames, f, screen);
      } else if (type <= 6) {
        CheckStripes(type, frames, f, screen, lines);
      } else if (type <= 10) {
        CheckSoftWipe(type, frames, f, screen);
      } else {
        CheckTiles(type, frames, f, screen, tiles);
      }
    });
    int atLeastTwo = std::max(frames, 2);
    EXPECT_EQ(count, type <= 1 ? atLeastTwo / 2 * 2 : atLeastTwo);
    for (int y = 0; y < kH; ++y) {
      // Whole pixels are compared here, top byte included, over the full picture and not at
      // samples.
      ASSERT_TRUE(std::equal(pictures.screen.Row(y), pictures.screen.Row(y) + kW, pictures.newPicture.Row(y)))
          << "last frame, row " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllTypes, TransitionFrames, ::testing::Range(0, kTransitionTypeCount),
                         [](const auto& info) { return "Type" + std::to_string(info.param); });

TEST(ScreenTransitionCases, StripesAcrossInTenFramesRevealFifteenColumnsInTheFirst) {
  Pictures pictures;
  CScreenTransition transition(3, 10);
  transition.Begin(pictures.screen, pictures.oldPicture);
  transition.DrawFrame(0, pictures.screen, pictures.oldPicture, pictures.newPicture);
  std::vector<int> revealed;
  for (int x = 0; x < kW; ++x) {
    if (StateOfLine(pictures.screen, true, x) == LineState::New) revealed.push_back(x);
  }
  // The last step of the first frame is 52 / 10 - 1 = 4, so five stripes have begun and show 5, 4,
  // 3, 2 and 1 columns.
  EXPECT_EQ(revealed, (std::vector<int>{0, 1, 2, 3, 4, 20, 21, 22, 23, 40, 41, 42, 60, 61, 80}));
}

TEST(ScreenTransitionCases, SoftWipeInSixFramesMovesItsEdgeBy128) {
  Pictures pictures;
  CScreenTransition transition(7, 6);
  transition.Begin(pictures.screen, pictures.oldPicture);
  for (int f = 0; f < 6; ++f) {
    transition.DrawFrame(f, pictures.screen, pictures.oldPicture, pictures.newPicture);
    // The travel of 640 + 128 divides evenly by 6. In the last frame the edge is 768, so all three
    // columns lie outside the picture and their checks are skipped.
    int edge = 128 * (f + 1);
    // The band's trailing column is wholly new, the first column past it old.
    if (edge - 128 < kW) {
      EXPECT_EQ(At(pictures.screen, edge - 128, 9), NewPixel(edge - 128, 9));
    }
    if (edge < kW) {
      EXPECT_EQ(At(pictures.screen, edge, 9), kOld);
    }
    if (edge - 1 < kW) {
      EXPECT_EQ(At(pictures.screen, edge - 1, 9), Blended(kOld, NewPixel(edge - 1, 9), 2));
    }
  }
}

TEST(ScreenTransitionCases, ATypeOutsideTheRangeDrawsOneRandomType) {
  for (int type : {13, -1, 1000}) {
    SeedRandom(77);
    int expected = RandInt(13);
    int afterwards = NextRandom();
    SeedRandom(77);
    CScreenTransition transition(type, 10);
    EXPECT_EQ(transition.GetType(), expected);
    // Types 11 and 12 are left out; type 12, for one, draws again for each of its tiles while it
    // is being built.
    if (expected < 11) {  // exactly one draw
      EXPECT_EQ(NextRandom(), afterwards);
    }
  }
}

TEST(ScreenTransitionCases, RandomTilesShuffleWithOneDrawPerTile) {
  SeedRandom(5);
  CScreenTransition transition(12, 10);
  std::vector<int> order(192);
  for (int i = 0; i < 192; ++i) order[i] = i;
  SeedRandom(5);
  // Each entry swaps with a partner from the full range, not from the entries still to come. The
  // transition must draw in this same way, or its order would differ for the same seed.
  for (int i = 0; i < 192; ++i) std::swap(order[i], order[RandInt(192)]);
  int next = NextRandom();
  SeedRandom(5);
  CScreenTransition again(12, 10);
  EXPECT_EQ(NextRandom(), next);
  // The first frame copies the first 19 tiles of that order.
  Pictures pictures;
  again.Begin(pictures.screen, pictures.oldPicture);
  again.DrawFrame(0, pictures.screen, pictures.oldPicture, pictures.newPicture);
  // With 10 frames the first one shows 192 / 10 = 19 tiles. Tile 35, for example, has its corner
  // at x 3 * 40 = 120 and y 2 * 40 = 80.
  for (int i = 0; i < 192; ++i) {
    int tile = order[i];
    int x = tile % 16 * 40;
    int y = tile / 16 * 40;
    EXPECT_EQ(At(pictures.screen, x + 1, y + 1) != kOld, i < 19) << "entry " << i;
  }
}

}  // namespace
