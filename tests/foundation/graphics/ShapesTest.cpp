/*
 * Draws outlines, fills and lines into small pictures and checks exactly which pixels were set. In
 * the table tests each case gets a fresh black picture and one drawing call, and SetPixels then
 * lists the changed pixels as texts, to be counted or compared with a list that Sorted has put
 * into the same order. Fills and lines must respect the picture's clip rectangle, while outlines
 * ignore it. Coordinates near INT_MIN and INT_MAX run through the tests, because sums such as x +
 * w no longer fit an int there.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "PictureTestSupport.h"
#include "foundation/graphics/Dib.h"

namespace {

using picture_test::At;
using picture_test::PixelsOf;
using picture_test::SetPixels;
using Points = std::vector<std::string>;

constexpr int kInk = 0xFFFFFF;

// The set pixels, sorted by row then column as SetPixels gives them.
Points Sorted(Points p, int width) {
  auto key = [width](const std::string& s) {
    const auto comma = s.find(',');
    // The key is row * width + column, so "3,2" at width 20 becomes 43. Comparing the texts
    // themselves would put "10,1" before "9,1". Each x must be below width for rows to stay apart.
    return std::stoi(s.substr(comma + 1)) * width + std::stoi(s.substr(0, comma));
  };
  std::sort(p.begin(), p.end(), [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
  return p;
}

struct RectCase {
  int x, y, w, h;
  Points expected;
};

TEST(ShapesTest, OutlinesFollowTheirRules) {
  // A negative size reaches left and up from the point without including it: 10 with -3 covers 7
  // to 9. With width 0 the sides fall on 10 and 10 + 0 - 1 = 9, and just the row between top and
  // bottom is set.
  const RectCase cases[] = {
      {10, 10, 3, 3, {"10,10", "11,10", "12,10", "10,11", "12,11", "10,12", "11,12", "12,12"}},
      {10, 10, -3, -3, {"7,7", "8,7", "9,7", "7,8", "9,8", "7,9", "8,9", "9,9"}},
      {10, 10, 0, 3, {"9,11", "10,11"}},
      {10, -5, 4, 11, {"10,1", "13,1", "10,2", "13,2", "10,3", "13,3", "10,4", "13,4", "10,5", "11,5", "12,5", "13,5"}},
      {10, 10, 1, 1, {"10,10"}},
      {18, 2, 5, 2, {"18,2", "19,2", "18,3", "19,3"}},  // right side off the picture
      {0, 20, 5, 5, {}},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, {}},
  };
  for (const RectCase& c : cases) {
    CDib dib(20, 20);
    dib.clip = CClipRect{12, 12, 13, 13};  // an outline ignores the clip rectangle
    dib.DrawRect(c.x, c.y, c.w, c.h, kInk);
    EXPECT_EQ(SetPixels(dib, 0), Sorted(c.expected, 20)) << c.x << "," << c.y << "," << c.w << "," << c.h;
  }
  CDib screen(640, 480);
  screen.DrawRect(0, 480, 5, 5, kInk);
  EXPECT_TRUE(SetPixels(screen, 0).empty());
}

TEST(ShapesTest, OutlinesWithExtremeValuesStayInThePicture) {
  const int values[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX};
  // The loop compares no pixels. It passes when the calls return for each mix of extreme positions
  // and sizes.
  for (int x : values)
    for (int w : values) {
      CDib dib(6, 6);
      dib.DrawRect(x, x, w, w, kInk);
      dib.DrawRect(x, 2, w, 3, kInk);
      dib.DrawRect(2, x, 3, w, kInk);
    }
  // A rectangle around the whole picture leaves its inside alone.
  CDib dib(6, 6);
  dib.DrawRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, kInk);
  // The sides lie at -1 and -1 + 8 - 1 = 6, one pixel outside the picture's 0 to 5.
  dib.DrawRect(-1, -1, 8, 8, kInk);
  EXPECT_TRUE(SetPixels(dib, 0).empty());
}

TEST(ShapesTest, FillCoversExactlyItsPartOfTheClipRectangle) {
  struct FillCase {
    int x, y, w, h;
    int expectedCount;
  };
  // The right and bottom of the clip rectangle are exclusive, which makes it 6 by 5. The third
  // case ends at column 6 and row 5, so it covers columns 4 and 5 and rows 3 and 4.
  const FillCase cases[] = {
      {0, 0, 20, 20, 6 * 5},       // the clip rectangle (4, 3)-(10, 8)
      {5, 4, 2, 2, 4},
      {-100, -100, 106, 105, 2 * 2},  // far left and above, reaching into the clip
      {-1000000, 0, 1, 20, 0},
      {5, 4, 0, 5, 0},
      {5, 4, 5, -1, 0},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0},
      {-5, -5, INT_MAX, INT_MAX, 6 * 5},
  };
  for (const FillCase& c : cases) {
    CDib dib(20, 20);
    dib.clip = CClipRect{4, 3, 10, 8};
    dib.FillRect(c.x, c.y, c.w, c.h, 0x123456);
    const Points set = SetPixels(dib, 0);
    EXPECT_EQ(static_cast<int>(set.size()), c.expectedCount) << c.x << "," << c.y << "," << c.w << "," << c.h;
    // The count alone would accept the right number of pixels in the wrong place.
    for (const std::string& p : set) {
      const int px = std::stoi(p.substr(0, p.find(',')));
      const int py = std::stoi(p.substr(p.find(',') + 1));
      EXPECT_TRUE(px >= 4 && px < 10 && py >= 3 && py < 8) << p;
    }
  }
  // A clip rectangle set wider than the picture is cut to it.
  CDib dib(4, 4);
  dib.clip = CClipRect{-10, -10, 100, 100};
  dib.FillRect(-50, -50, 200, 200, 1);
  EXPECT_EQ(SetPixels(dib, 0).size(), 16u);
}

struct LineCase {
  int x1, y1, x2, y2;
  Points expected;
};

TEST(ShapesTest, LinesStepAndRoundAsDescribed) {
  // Halves round up: from (0,0) to (4,2) column 1 lies at 0.5 and is drawn in row 1. A line that
  // starts outside keeps its true slope, so the one from (-4,0) enters column 0 at row 2.
  const LineCase cases[] = {
      {0, 0, 4, 2, {"0,0", "1,1", "2,1", "3,2", "4,2"}},
      {4, 2, 0, 0, {"0,0", "1,1", "2,1", "3,2", "4,2"}},  // the same pixels from the other end
      {-4, 0, 4, 4, {"0,2", "1,3", "2,3", "3,4", "4,4"}},
      {3, 3, 3, 3, {"3,3"}},
      {-1, 3, -1, 3, {}},
      {2, 0, 2, 3, {"2,0", "2,1", "2,2", "2,3"}},
      {0, 0, 3, 3, {"0,0", "1,1", "2,2", "3,3"}},  // equal distances: y is the major axis
      {12, 0, 0, 12, {"9,3", "8,4", "7,5", "6,6", "5,7", "4,8", "3,9"}},  // cut at both ends
  };
  for (const LineCase& c : cases) {
    CDib dib(10, 10);
    dib.DrawLine(c.x1, c.y1, c.x2, c.y2, kInk);
    EXPECT_EQ(SetPixels(dib, 0), Sorted(c.expected, 10)) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
}

TEST(ShapesTest, LinesStayInsideTheClipRectangle) {
  CDib dib(20, 20);
  dib.clip = CClipRect{5, 5, 10, 10};
  dib.DrawLine(0, 0, 19, 19, kInk);
  dib.DrawLine(0, 19, 19, 0, kInk);
  dib.DrawLine(-100, 7, 100, 7, kInk);
  dib.DrawLine(4, 4, 4, 4, kInk);
  for (const std::string& p : SetPixels(dib, 0)) {
    const int px = std::stoi(p.substr(0, p.find(',')));
    const int py = std::stoi(p.substr(p.find(',') + 1));
    EXPECT_TRUE(px >= 5 && px < 10 && py >= 5 && py < 10) << p;
  }
  // The loop above would also pass on an empty picture. These pixels show that the horizontal line
  // reaches both ends of the clip rectangle, columns 5 and 9.
  EXPECT_EQ(At(dib, 5, 7), 0xFFFFFFu);
  EXPECT_EQ(At(dib, 9, 7), 0xFFFFFFu);
  EXPECT_EQ(At(dib, 7, 7), 0xFFFFFFu);
}

TEST(ShapesTest, ExtremeLinesFinishAtOnce) {
  // Some of these lines are billions of pixels long, so walking them from end to end would stall
  // the test; they have to be cut to the picture first.
  const int values[] = {INT_MIN, -1, 0, 5, INT_MAX};
  for (int a : values)
    for (int b : values)
      for (int c : values) {
        CDib dib(8, 8);
        dib.DrawLine(a, b, c, a, kInk);
        dib.DrawLine(b, c, a, b, kInk);
        dib.BoldLine(a, b, c, a, kInk);
        // A bold line also draws one pixel further right and down, which at INT_MAX no longer fits
        // an int.
        dib.BoldLine(INT_MAX, b, INT_MAX, c, kInk);
      }
  // A line from far off still crosses where it should.
  CDib dib(8, 8);
  dib.DrawLine(INT_MIN, 3, INT_MAX, 3, kInk);
  EXPECT_EQ(SetPixels(dib, 0).size(), 8u);
}

TEST(ShapesTest, BoldLineIsTheUnionOfFourLines) {
  const int lines[][4] = {{1, 1, 12, 6}, {12, 1, 2, 13}, {3, 3, 3, 3}, {-2, 5, 20, 9}};
  for (const auto& l : lines) {
    CDib bold(16, 16), four(16, 16);
    bold.BoldLine(l[0], l[1], l[2], l[3], kInk);
    // The offsets form a 2 by 2 pen, so the case whose ends coincide becomes a block of four
    // pixels.
    for (int oy = 0; oy < 2; ++oy)
      for (int ox = 0; ox < 2; ++ox) four.DrawLine(l[0] + ox, l[1] + oy, l[2] + ox, l[3] + oy, kInk);
    EXPECT_EQ(PixelsOf(bold), PixelsOf(four));
  }
}

}  // namespace
