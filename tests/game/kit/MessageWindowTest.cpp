// The message window: layout, reveal, the three loops, the frame and gauges.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/kit/WindowRig.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

std::uint32_t Pixel(const CDib& picture, int x, int y) { return picture.Pixels()[y * picture.GetWidth() + x] & 0xFFFFFF; }

// How many of the first n glyph cells of line 0 of a window at tile (0, 0)
// show ink in the picture.
int InkedCells(const CDib& picture, int n) {
  int count = 0;
  for (int i = 0; i < n; ++i) count += Pixel(picture, 16 + 8 * i + 3, 16 + 5) == kWhite;
  return count;
}

TEST_F(WindowTest, LinesWrapOrDropWhatDoesNotFitSkipReturnsAndBreakAtLineFeeds) {
  CMessageWindow window;
  window.Init(0, 0, 2, 3, 0);  // 4 half tiles a line
  window.PushString("abcあ", kWhite, 0);
  ASSERT_EQ(window.Lines().size(), 2u);
  EXPECT_EQ(LineText(*window.Lines()[0]), "abc");
  EXPECT_EQ(LineText(*window.Lines()[1]), "あ");

  window.Clear();
  window.wrap = false;
  window.PushString("abcあd", kWhite, 0);
  ASSERT_EQ(window.Lines().size(), 1u);
  EXPECT_EQ(LineText(*window.Lines()[0]), "abcd");

  window.Clear();
  window.PushString("a\r\nb", kWhite, 0);
  ASSERT_EQ(window.Lines().size(), 2u);
  EXPECT_EQ(LineText(*window.Lines()[0]), "a");
  EXPECT_EQ(LineText(*window.Lines()[1]), "b");
  EXPECT_EQ(window.Lines()[1]->number, 1);
}

TEST_F(WindowTest, AlignmentsPlaceTheTextByAQuarterAndAHalfOfTheFreeSpace) {
  CMessageWindow window;
  window.Init(0, 0, 10, 3, 0);  // 20 half tiles
  const int expected[] = {0, 16 * 18 / 4, 16 * 18 / 2};
  for (int align = 0; align < 3; ++align) {
    window.Clear();
    window.SetAlign(align);
    window.PushString("ab", kWhite, 0);
    EXPECT_EQ(window.Lines()[0]->TextX(), expected[align]) << align;
  }
  window.Clear();
  window.SetAlign(0);
  window.SetIndent(4);
  window.PushString("ab", kWhite, 0);
  EXPECT_EQ(window.Lines()[0]->TextX(), 32);
}

struct RevealCase {
  int wait;
  bool fastText;
  std::vector<int> cellsPerFrame;  // inked cells of 12 at each of the first flips
};

TEST_F(WindowTest, RevealShowsAPageAtOnceWithoutWaitAndOneGlyphAFrameOrTenWithFastText) {
  const RevealCase cases[] = {
      {0, false, {12, 12}},
      {1, false, {1, 2, 3, 4}},
      {1, true, {10, 12}},
  };
  for (const RevealCase& c : cases) {
    events_.clear();
    ResetKeyboard();
    g_Screen->FillRect(0, 0, kScreenWidth, kScreenHeight, 0);
    if (c.fastText) At(0, SDL_SCANCODE_LCTRL, true);  // polls count from 0
    TapRepeatedly(30, SDL_SCANCODE_Z);
    std::vector<int> cells;
    onFlip_ = [&](const CDib& picture) { cells.push_back(InkedCells(picture, 12)); };
    CMessageWindow window;
    window.Init(0, 0, 10, 3, 0);
    window.Open();
    window.PushString("ABCDEFGHIJKL", kWhite, c.wait);
    EXPECT_EQ(window.Message(false), 1);
    onFlip_ = nullptr;
    ASSERT_GE(cells.size(), c.cellsPerFrame.size());
    for (std::size_t i = 0; i < c.cellsPerFrame.size(); ++i) {
      EXPECT_EQ(cells[i], c.cellsPerFrame[i]) << "wait " << c.wait << " fast " << c.fastText << " flip " << i;
    }
  }
}

TEST_F(WindowTest, MessageKeepsItsViewWithoutFollowAndScrollsALineAStepWithIt) {
  for (bool follow : {false, true}) {
    events_.clear();
    TapRepeatedly(21, SDL_SCANCODE_Z);
    CMessageWindow window;
    window.Init(0, 0, 10, 5, kWindowArrows);
    window.Open();
    window.PushString("0\n1\n2\n3\n4\n5\n6\n7", kWhite, 0);
    std::vector<int> views;
    onFlip_ = [&](const CDib&) { views.push_back(window.GetViewLine()); };
    EXPECT_EQ(window.Message(follow), 1);
    onFlip_ = nullptr;
    ASSERT_GE(views.size(), 4u);
    if (follow) {
      EXPECT_EQ(std::vector<int>(views.begin(), views.begin() + 4), (std::vector<int>{1, 2, 3, 3}));
    } else {
      EXPECT_EQ(views.back(), 0);
    }
    EXPECT_EQ(window.GetLastLine(), 7);
  }
}

TEST_F(WindowTest, ConfirmAndCancelCountOnlyOnceEverythingIsShown) {
  Tap(1, SDL_SCANCODE_Z);  // while the text is still being revealed
  Tap(3, SDL_SCANCODE_Z);
  Tap(31, SDL_SCANCODE_X);
  CMessageWindow window;
  window.Init(0, 0, 10, 3, 0);
  window.Open();
  window.PushString("ABCDEFGH", kWhite, 1);
  EXPECT_EQ(window.Message(false), 0);
  EXPECT_GE(polls_, 31);
}

TEST_F(WindowTest, MessageDrawsLitAndUnlitScrollArrowsForAWindowWithArrows) {
  TapRepeatedly(11, SDL_SCANCODE_Z);
  CDib last(kScreenWidth, kScreenHeight);
  onFlip_ = [&](const CDib& picture) { picture.PlainStamp(&last, 0, 0, 0, 0, kScreenWidth, kScreenHeight); };
  CMessageWindow window;
  window.Init(2, 3, 10, 5, kWindowTranslucent | kWindowArrows);
  window.Open();
  window.PushString("0\n1\n2\n3\n4\n5\n6\n7", kWhite, 0);
  window.Message(false);
  onFlip_ = nullptr;
  // Up arrow at tile (x + w - 1, y) unlit, down arrow at (x + w, y) lit.
  EXPECT_EQ(Pixel(last, 16 * 11 + 8, 16 * 3 + 8), SkinColour(0, 1));
  EXPECT_EQ(Pixel(last, 16 * 12 + 8, 16 * 3 + 8), SkinColour(1, 2));
}

TEST_F(WindowTest, OpenDrawsTheFrameTilesPlainOrTranslucentAndCloseRestoresTheScreen) {
  // Border tiles with a keyed middle, so the background shows through.
  g_FrameSkin.colorKey = 0xFF00FF;
  for (int row = 0; row < 3; ++row) {
    for (int column = 2; column < 5; ++column) g_FrameSkin.FillRect(16 * column + 4, 16 * row + 4, 8, 8, 0xFF00FF);
  }
  for (int y = 0; y < kScreenHeight; ++y) g_Screen->FillRect(0, y, kScreenWidth, 1, 0x010203 * (y % 64));
  const std::uint64_t before = PictureChecksum(*g_Screen);
  for (int style : {0, 1}) {
    CMessageWindow window;
    window.Init(1, 2, 3, 2, style);
    window.Open();
    window.Render();
    // The border's own pixels at a tile's corner; the background at its middle.
    EXPECT_EQ(Pixel(*g_Screen, 16 + 1, 32 + 1), SkinColour(2, 0));
    EXPECT_EQ(Pixel(*g_Screen, 16 * 5 + 1, 16 * 5 + 1), SkinColour(4, 2));
    const int mx = 16 * 2 + 8, my = 16 * 2 + 8;  // the middle of the top border tile
    std::uint32_t under = 0x010203 * (my % 64);
    std::uint32_t tile = SkinColour(6, 0);
    if (style == 0) {
      EXPECT_EQ(Pixel(*g_Screen, mx, my), tile);
    } else {
      for (int shift : {0, 8, 16}) {
        int s = (tile >> shift) & 0xFF, d = (under >> shift) & 0xFF;
        int got = (Pixel(*g_Screen, mx, my) >> shift) & 0xFF;
        EXPECT_NEAR(got, (s * 192 + d * 64) / 256, 1) << shift;
      }
    }
    window.Close();
    EXPECT_EQ(PictureChecksum(*g_Screen), before) << style;
  }
}

// Init starts the window's pictures afresh (black, in its new size), also
// for a window that was drawn before; drawing with no Open shows them, the
// text over the black.
TEST_F(WindowTest, AWindowSetUpAgainDrawsAsAFreshOne) {
  auto drawn = [&](CMessageWindow& window) {
    g_Screen->FillRect(0, 0, kScreenWidth, kScreenHeight, 0x405060);
    window.Init(1, 2, 3, 2, kWindowTranslucent);
    window.PushString("abc", kWhite, 0);
    window.Render();
    int text = 0;
    for (int y = 16 * 3; y < 16 * 4; ++y) {
      for (int x = 16 * 2; x < 16 * 5; ++x) text += Pixel(*g_Screen, x, y) == kWhite;
    }
    EXPECT_GT(text, 0);
    EXPECT_EQ(Pixel(*g_Screen, 16 * 5 - 1, 16 * 5 - 1), 0u);  // inside, below the text
    return PictureChecksum(*g_Screen);
  };
  CMessageWindow fresh;
  const std::uint64_t expected = drawn(fresh);
  CMessageWindow reused;
  reused.Init(0, 0, 10, 5, kWindowArrows);
  reused.PushString("0123456789", kWhite, 0);
  reused.Open();
  reused.Render();
  reused.Close();
  EXPECT_EQ(drawn(reused), expected);
}

TEST_F(WindowTest, SizesAreKeptToOneTo64TilesAndTheWindowStillOpensAndCloses) {
  struct Size {
    int w, h, keptW, keptH;
  };
  const Size sizes[] = {{0, 0, 1, 1}, {-5, 3, 1, 3}, {4, -1, 4, 1}, {64, 64, 64, 64}, {65, 2, 64, 2},
                        {3, 100000, 3, 64}, {INT_MIN, INT_MAX, 1, 64}};
  const std::uint64_t before = PictureChecksum(*g_Screen);
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
    CMessageWindow window;
    window.Init(0, 0, size.w, size.h, kWindowArrows);
    EXPECT_EQ(window.GetWidth(), size.keptW);
    EXPECT_EQ(window.GetHeight(), size.keptH);
    // The pictures follow the kept geometry: filling, drawing and closing a
    // window larger than the screen stays inside them.
    window.PushString("abc", kWhite, 0);
    window.Open();
    window.Render();
    window.Close();
    EXPECT_EQ(PictureChecksum(*g_Screen), before);
  }
}

TEST_F(WindowTest, AGaugeWithMaximumZeroIsFullAndAStyleBeyondThePictureDrawsNothing) {
  CMessageWindow window;
  window.Init(0, 0, 10, 2, 0);
  window.Open();
  window.SetGraph(4, 0, 0, 5, 0);
  window.PushString("\n", kWhite, 0);
  window.SetGraph(4, 0, 7, 1, 2);
  window.Render();
  for (int x = 16; x < 16 + 64; x += 5) EXPECT_EQ(Pixel(*g_Screen, x, 16 + 8), 0x00FF00u) << x;
  // Style 7 lies past the two rows: the inner tile (the middle border piece
  // over the background) stays.
  EXPECT_EQ(Pixel(*g_Screen, 20, 32 + 8), SkinColour(3, 1));
  // A half-full gauge: filled then empty pieces.
  window.Clear();
  window.SetGraph(4, 0, 1, 1, 2);
  window.Render();
  EXPECT_EQ(Pixel(*g_Screen, 16 + 10, 16 + 8), 0x00FF00u);
  EXPECT_EQ(Pixel(*g_Screen, 16 + 50, 16 + 8), 0xFF0000u);
}

// Fills a window with a heading and n options whose values are 100 + index.
void FillOptions(CMessageWindow& window, int n) {
  window.Init(0, 0, 10, 6, 0);
  window.Open();
  window.PushString("Menu", kWhite, 0);
  for (int i = 0; i < n; ++i) {
    window.PushOption(100 + i);
    window.PushString("Option", kWhite, 0);
  }
}

TEST_F(WindowTest, SelectClampsTheStartWrapsUpFromTheFirstAndMarksTheChoice) {
  {
    TapRepeatedly(11, SDL_SCANCODE_Z);
    CMessageWindow window;
    FillOptions(window, 3);
    int value = 0;
    EXPECT_EQ(window.Select(7, -1, &value, 0), 2);
    EXPECT_EQ(value, 102);
    const CTextLines& lines = window.Lines();
    EXPECT_EQ(lines[3]->kind, kLineChosen);
    EXPECT_EQ(lines.back()->kind, kLineText);
    EXPECT_TRUE(lines.back()->glyphs.empty());
  }
  {
    events_.clear();
    Tap(polls_ + 5, SDL_SCANCODE_UP);
    TapRepeatedly(polls_ + 21, SDL_SCANCODE_Z);
    CMessageWindow window;
    FillOptions(window, 4);
    EXPECT_EQ(window.Select(0, -1, nullptr, 0), 3);
  }
}

// Without a skin picture the option cursor is a plain pointer: the chosen
// option's cursor cell shows it, the others stay as the window drew them.
TEST_F(WindowTest, WithoutASkinTheCursorIsAPlainPointerBesideTheChosenOption) {
  g_FrameSkin.Create(1, 1);
  Tap(11, SDL_SCANCODE_DOWN);
  std::vector<std::vector<bool>> marked;  // per flip: the pointer's middle pixel on options 0..2
  onFlip_ = [&](const CDib& picture) {
    std::vector<bool> rows;
    for (int option = 0; option < 3; ++option) {
      rows.push_back(Pixel(picture, 16 + 6, 16 * (2 + option) + 8) != Pixel(picture, 16 + 14, 16 * (2 + option) + 8));
    }
    marked.push_back(rows);
  };
  TapRepeatedly(31, SDL_SCANCODE_Z);
  CMessageWindow window;
  FillOptions(window, 3);
  EXPECT_EQ(window.Select(0, -1, nullptr, 0), 1);
  ASSERT_GT(marked.size(), 20u);
  EXPECT_EQ(marked[8], (std::vector<bool>{true, false, false}));
  EXPECT_EQ(marked.back(), (std::vector<bool>{false, true, false}));
}

TEST_F(WindowTest, SelectCancelsOnlyWithACancelIndexBelowTheOptionCount) {
  {
    Tap(5, SDL_SCANCODE_X);
    Tap(15, SDL_SCANCODE_Z);
    CMessageWindow window;
    FillOptions(window, 3);
    EXPECT_EQ(window.Select(1, 3, nullptr, 0), 1);
    EXPECT_GE(polls_, 15);
  }
  {
    events_.clear();
    Tap(polls_ + 5, SDL_SCANCODE_X);
    CMessageWindow window;
    FillOptions(window, 3);
    int value = 0;
    EXPECT_EQ(window.Select(0, 2, &value, 0), 2);
    EXPECT_EQ(value, 102);
    EXPECT_EQ(window.Lines()[3]->kind, kLineChosen);
  }
  {
    events_.clear();
    TapRepeatedly(polls_ + 5, SDL_SCANCODE_Z);
    CMessageWindow window;
    window.Init(0, 0, 10, 3, 0);
    window.PushString("no options", kWhite, 0);
    EXPECT_EQ(window.Select(0, 0, nullptr, 0), -1);
  }
}

struct NumberCase {
  const char* name;
  int initial;
  std::vector<SDL_Scancode> keys;  // typed one after the other
  SDL_Scancode finish;
  int expected;
};

TEST_F(WindowTest, InputNumberTypesStepsAndClampsItsNumber) {
  const std::vector<SDL_Scancode> nines(10, SDL_SCANCODE_9);
  const NumberCase cases[] = {
      {"empty confirm gives the cancel value", 0, {}, SDL_SCANCODE_Z, 42},
      {"minus five", 0, {SDL_SCANCODE_MINUS, SDL_SCANCODE_5}, SDL_SCANCODE_RETURN, -5},
      {"ten nines are clamped", 0, nines, SDL_SCANCODE_RETURN, 1000000000},
      {"an eleventh digit is not taken", 0, {SDL_SCANCODE_1, SDL_SCANCODE_2}, SDL_SCANCODE_RETURN, 12},
      {"delete empties the field", 7, {SDL_SCANCODE_1, SDL_SCANCODE_DELETE}, SDL_SCANCODE_RETURN, 42},
      {"backspace removes one", 0, {SDL_SCANCODE_3, SDL_SCANCODE_4, SDL_SCANCODE_BACKSPACE}, SDL_SCANCODE_RETURN, 3},
      {"initial shown and kept", 25, {}, SDL_SCANCODE_RETURN, 25},
      {"cancel", 25, {SDL_SCANCODE_1}, SDL_SCANCODE_X, 42},
  };
  for (const NumberCase& c : cases) {
    events_.clear();
    ResetKeyboard();
    int poll = 3;
    for (SDL_Scancode key : c.keys) {
      Tap(poll, key);
      poll += 2;
    }
    Tap(poll + 2, c.finish);
    CMessageWindow window;
    window.Init(0, 0, 10, 3, 0);
    window.Open();
    window.PushString("Number?", kWhite, 0);
    EXPECT_EQ(window.InputNumber(c.initial, 42), c.expected) << c.name;
  }
}

TEST_F(WindowTest, SteppingThroughZeroWaitsForTheButtonsRelease) {
  // Down held from poll 3: 1 -> 0, then the loop waits until it is let go,
  // so the held button does not step on to -1.
  At(3, SDL_SCANCODE_DOWN, true);
  At(40, SDL_SCANCODE_DOWN, false);
  Tap(45, SDL_SCANCODE_RETURN);
  CMessageWindow window;
  window.Init(0, 0, 10, 3, 0);
  window.Open();
  EXPECT_EQ(window.InputNumber(1, 42), 0);
}

}  // namespace
