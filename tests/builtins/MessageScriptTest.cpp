// Scripts talk to the player through the script window: they place and
// style it, fill it with text, gauges and choices, and show it with
// Message, Select and InputNumber, each of which puts the screen back.

#include <SDL.h>

#include <string>

#include "BuiltinRig.h"
#include "ProgramRig.h"
#include "game/kit/WindowRig.h"
#include "game/world/ViewState.h"

namespace {

constexpr char kMessageScript[] = R"(
int r; int v; int arg;

void Reset() { ResetWindow(); }
void Small() { InitWindow(0, 0, 10, 3, 0); PushString("abc", 0xFFFFFF, 0); }
void Clear() { ClearWindow(); }
void Empty() { ClearWindow(); r = Message(); }
void Choices(int count) {
  int i;
  ClearWindow();
  PushString("Which?", 0xFFFFFF, 0);
  for (i = 0; i < count; i++) { PushOption(10 * (i + 1)); PushString("choice", 0xFFFFFF, 0); }
}
void SelectThree() { Choices(3); v = 99; r = Select(0, 2, &v); }
void SelectTwo() { Choices(2); v = 99; r = Select(0, 2, &v); }
void SelectNoCancel() { Choices(3); v = 99; r = Select(0, -1, &v); }
void SelectNone() { Choices(0); v = 99; r = Select(0, 2, &v); }
void SelectNull() { Choices(3); r = Select(1, 2, (int*)0); }
void SelectBad() { Choices(3); r = Select(0, 2, (int*)12); }
void Number() { ClearWindow(); PushString("How many?", 0xFFFFFF, 0); r = InputNumber(5, -1); }
void Align() { ClearWindow(); SetWindowAlign(arg); PushString("x", 0xFFFFFF, 0); }
void Indent() { ClearWindow(); SetWindowIndent(arg); PushString("x", 0xFFFFFF, 0); }
void Styled() {
  InitWindow(2, 3, 6, 2, 1); SetWindowAlign(2); SetWindowIndent(3); SetWindowWrap(0);
  PushString("abc", 0, 0);
}
void Abc() { PushString("abc", 0, 0); }
void NoWrap() { InitWindow(0, 0, 4, 3, 0); SetWindowWrap(0); PushString("abcdefghij\nkl", 0xFFFFFF, 0); }
void Wrap() { InitWindow(0, 0, 4, 3, 0); SetWindowWrap(1); PushString("abcdefghij", 0xFFFFFF, 0); }
void Graph() {
  ClearWindow(); PushString("old", 0xFFFFFF, 0); PushString("\nnew", 0xFFFFFF, 0);
  SetWindowGraph(4, 0, 1, 3, 6);
}
void Percent() { ClearWindow(); PushString("%s%d%n", 0xFFFFFF, 0); }
void FarOff() { InitWindow(268435462, 0, 2, 2, 0); PushString("abc", 0xFFFFFF, 0); r = Message(); }
)";

class MessageScriptTest : public WindowTest, public CBuiltinCaller {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    program_.Compile(kMessageScript);
    ASSERT_EQ(program_.TakeLog(), "");
    ASSERT_TRUE(program_.Run("Reset"));
    for (int y = 0; y < kScreenHeight; ++y) g_Screen->FillRect(0, y, kScreenWidth, 1, 0x010203 * (y % 64));
  }
  bool Run(const char* f) { return program_.Run(f); }
  bool RunWith(const char* f, int arg) {
    WriteScript<std::int32_t>(program_.VariableCell("arg"), arg);
    return program_.Run(f);
  }
  // Presses the key a few polls from now, and again every other poll for
  // loops that are still revealing.
  void PressSoon(SDL_Scancode key) {
    events_.clear();
    ResetKeyboard();
    TapRepeatedly(4, key, 40);
  }
  const CTextLine& Line(int n) { return *g_ScriptWindow.Lines()[n]; }

  CCompiledProgram program_;
};

TEST_F(MessageScriptTest, MessageOnAnEmptyWindowWaitsForOkOrCancelAndPutsTheScreenBack) {
  const std::uint64_t before = PictureChecksum(*g_Screen);
  PressSoon(SDL_SCANCODE_Z);
  ASSERT_TRUE(Run("Empty"));
  EXPECT_EQ(program_.Int("r"), 1);
  EXPECT_EQ(PictureChecksum(*g_Screen), before);
  EXPECT_FALSE(flips_.empty());
  PressSoon(SDL_SCANCODE_X);
  ASSERT_TRUE(Run("Empty"));
  EXPECT_EQ(program_.Int("r"), 0);
  EXPECT_EQ(PictureChecksum(*g_Screen), before);
}

TEST_F(MessageScriptTest, AWindowPlacedFarOffTheScreenIsNeverSeen) {
  // 16 pixels a tile times this column is 2^32 + 96: kept in 32 bits it
  // would come round to x 96, on the screen.
  const std::uint64_t before = PictureChecksum(*g_Screen);
  PressSoon(SDL_SCANCODE_Z);
  ASSERT_TRUE(Run("FarOff"));
  EXPECT_EQ(program_.Int("r"), 1);
  ASSERT_FALSE(flips_.empty());
  for (const auto& flip : flips_) EXPECT_EQ(flip.checksum, before);
}

struct SelectCase {
  const char* function;
  SDL_Scancode key;  // pressed again and again until the choice is made
  int result;
  int value;  // 99 when nothing is written
};

TEST_F(MessageScriptTest, SelectCancelsOnlyToAChoiceThatExistsAndWritesTheChosenValue) {
  const SelectCase cases[] = {
      {"SelectThree", SDL_SCANCODE_X, 2, 30},
      {"SelectThree", SDL_SCANCODE_Z, 0, 10},
      // Two choices: cancel index 2 does not exist, so cancel is ignored and
      // the first confirm (Z pressed later) decides.
      {"SelectTwo", SDL_SCANCODE_X, 0, 10},
      {"SelectNoCancel", SDL_SCANCODE_X, 0, 10},
      // No choice at all: the text is shown like a message.
      {"SelectNone", SDL_SCANCODE_Z, -1, 99},
  };
  g_CameraX = 1234;
  g_CameraY = -55;
  const std::uint64_t before = PictureChecksum(*g_Screen);
  for (const SelectCase& c : cases) {
    PressSoon(c.key);
    if (c.key == SDL_SCANCODE_X) TapRepeatedly(41, SDL_SCANCODE_Z, 80);
    ASSERT_TRUE(Run(c.function)) << c.function;
    EXPECT_EQ(program_.Int("r"), c.result) << c.function << " " << c.key;
    EXPECT_EQ(program_.Int("v"), c.value) << c.function << " " << c.key;
    EXPECT_EQ(PictureChecksum(*g_Screen), before) << c.function;
  }
  // The choices are values, not characters: the camera never moves.
  EXPECT_EQ(g_CameraX, 1234);
  EXPECT_EQ(g_CameraY, -55);
}

TEST_F(MessageScriptTest, SelectSkipsANullOutPointerAndStopsTheScriptOnABadOne) {
  PressSoon(SDL_SCANCODE_Z);
  ASSERT_TRUE(Run("SelectNull"));
  EXPECT_EQ(program_.Int("r"), 1);
  PressSoon(SDL_SCANCODE_Z);
  EXPECT_FALSE(Run("SelectBad"));
  EXPECT_FALSE(Boxes().Boxes().empty());
}

TEST_F(MessageScriptTest, InputNumberGivesTheCancelValueOrTheTypedNumber) {
  PressSoon(SDL_SCANCODE_X);
  ASSERT_TRUE(Run("Number"));
  EXPECT_EQ(program_.Int("r"), -1);

  events_.clear();
  ResetKeyboard();
  Tap(4, SDL_SCANCODE_DELETE);  // the field starts with "5"
  Tap(6, SDL_SCANCODE_MINUS);
  Tap(8, SDL_SCANCODE_5);
  Tap(10, SDL_SCANCODE_RETURN);
  const std::uint64_t before = PictureChecksum(*g_Screen);
  ASSERT_TRUE(Run("Number"));
  EXPECT_EQ(program_.Int("r"), -5);
  EXPECT_EQ(PictureChecksum(*g_Screen), before);
}

TEST_F(MessageScriptTest, AlignmentAndIndentAreClampedForTheNewestLine) {
  struct Case {
    const char* function;
    int arg;
    int align;
    int indent;
  };
  // The reset window is 20 tiles wide: indents reach 2 x 20 - 2 half tiles.
  const Case cases[] = {
      {"Align", 5, 2, 0},    {"Align", -1, 0, 0}, {"Align", 1, 1, 0},
      {"Indent", -3, 0, 0},  {"Indent", 7, 0, 7}, {"Indent", 100, 0, 38},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Run("Reset"));
    ASSERT_TRUE(RunWith(c.function, c.arg)) << c.function << c.arg;
    ASSERT_EQ(g_ScriptWindow.Lines().size(), 1u) << c.function << c.arg;
    EXPECT_EQ(Line(0).align, c.align) << c.function << c.arg;
    EXPECT_EQ(Line(0).indent, c.indent) << c.function << c.arg;
  }
}

TEST_F(MessageScriptTest, ResetRestoresTheWindowsPlaceAndClearKeepsItsStyle) {
  ASSERT_TRUE(Run("Small"));
  EXPECT_EQ(g_ScriptWindow.GetWidth(), 10);
  EXPECT_EQ(g_ScriptWindow.Lines().size(), 1u);
  ASSERT_TRUE(Run("Reset"));
  EXPECT_EQ(g_ScriptWindow.GetX(), 9);
  EXPECT_EQ(g_ScriptWindow.GetY(), 23);
  EXPECT_EQ(g_ScriptWindow.GetWidth(), 20);
  EXPECT_EQ(g_ScriptWindow.GetHeight(), 5);
  EXPECT_EQ(g_ScriptWindow.GetStyle(), 3);
  EXPECT_TRUE(g_ScriptWindow.Lines().empty());

  // Clear drops the text only: alignment, indent and wrapping go on.
  ASSERT_TRUE(Run("Styled"));
  ASSERT_TRUE(Run("Clear"));
  EXPECT_TRUE(g_ScriptWindow.Lines().empty());
  EXPECT_EQ(g_ScriptWindow.GetX(), 2);
  EXPECT_EQ(g_ScriptWindow.GetStyle(), 1);
  EXPECT_FALSE(g_ScriptWindow.wrap);
  ASSERT_TRUE(Run("Abc"));
  EXPECT_EQ(Line(0).align, 2);
  EXPECT_EQ(Line(0).indent, 3);
}

TEST_F(MessageScriptTest, WithoutWrapTextBeyondTheLineIsDroppedUpToTheNextLineFeed) {
  ASSERT_TRUE(Run("NoWrap"));
  ASSERT_EQ(g_ScriptWindow.Lines().size(), 2u);
  EXPECT_EQ(LineText(Line(0)), "abcdefgh");
  EXPECT_EQ(LineText(Line(1)), "kl");
  ASSERT_TRUE(Run("Wrap"));
  ASSERT_EQ(g_ScriptWindow.Lines().size(), 2u);
  EXPECT_EQ(LineText(Line(1)), "ij");
}

TEST_F(MessageScriptTest, AGaugeGoesOnTheNewestLineAndTextIsNeverAFormat) {
  ASSERT_TRUE(Run("Graph"));
  ASSERT_EQ(g_ScriptWindow.Lines().size(), 2u);
  EXPECT_FALSE(Line(0).graph);
  ASSERT_TRUE(Line(1).graph);
  EXPECT_EQ(Line(1).graph->length, 4);
  EXPECT_EQ(Line(1).graph->style, 1);
  EXPECT_EQ(Line(1).graph->value, 3);
  EXPECT_EQ(Line(1).graph->maximum, 6);
  ASSERT_TRUE(Run("Percent"));
  EXPECT_EQ(LineText(Line(0)), "%s%d%n");
}

}  // namespace
