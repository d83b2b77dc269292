#include "foundation/platform/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/platform/Cursor.h"
#include "support/HeadlessRig.h"

namespace {

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

class MessageBoxTest : public HeadlessTest {
 protected:
  // The game runs with the cursor hidden, as start-up leaves it.
  void SetUp() override {
    HeadlessTest::SetUp();
    ShowCursor(false);
  }
  void TearDown() override {
    ShowCursor(true);
    HeadlessTest::TearDown();
  }
};

TEST_F(MessageBoxTest, BoxesAreRecordedAndAnsweredFromTheQueue) {
  Boxes().QueueAnswer(true);
  ErrorBox("error %d", 1);
  EXPECT_TRUE(YesNoBox("save to slot %d?", 2));
  EXPECT_FALSE(YesNoBox("again?"));  // the queue is empty: No
  ASSERT_EQ(Boxes().Boxes().size(), 3u);
  EXPECT_FALSE(Boxes().Boxes()[0].yesNo);
  EXPECT_TRUE(Boxes().Boxes()[1].yesNo);
  EXPECT_EQ(Boxes().Texts(), (std::vector<std::string>{"error 1", "save to slot 2?", "again?"}));
}

// A box on a screen that nobody watches (no display, a virtual one) would
// wait unseen: each box leaves one line on standard error before it opens.
TEST_F(MessageBoxTest, EachBoxWritesOneLineWithTheProgramsNameBeforeItOpens) {
  ErrorBox("\"%s\"\nファイルを開けません。", "Main.lx2");
  ErrorBoxWithNote("No such device.", "EZSound インタフェースの初期化に失敗しました。");
  YesNoBox("上書きしますか？\r\n");
  const std::vector<std::string> expected = {
      Utf8(u8"lumox2run: \"Main.lx2\" ファイルを開けません。"),
      Utf8(u8"lumox2run: EZSound インタフェースの初期化に失敗しました。 No such device."),
      Utf8(u8"lumox2run: 上書きしますか？"),
  };
  EXPECT_EQ(Boxes().Lines(), expected);
  // Each line came just before its own box.
  ASSERT_EQ(Boxes().Boxes().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Boxes().Boxes()[i].line, expected[i]) << i;
}

TEST_F(MessageBoxTest, CursorIsShownOnlyWhileABoxIsOpen) {
  ASSERT_FALSE(IsCursorShown());
  ErrorBox("x");
  YesNoBox("y");
  for (const auto& box : Boxes().Boxes()) EXPECT_TRUE(box.cursorShown);
  EXPECT_FALSE(IsCursorShown());
}

// The path a player meets: no recorder, the boxes go to the system (here a
// presenter standing in for SDL's boxes, or SDL itself without a display).
class SystemMessageBoxTest : public MessageBoxTest {
 protected:
  void SetUp() override {
    MessageBoxTest::SetUp();
    SetMessageBoxSink(nullptr);
  }
  void TearDown() override {
    SetSystemBoxPresenter({});
    MessageBoxTest::TearDown();
  }

  // Records what the system box is given and answers with `answer`.
  void Present(bool shown, bool answer) {
    SetSystemBoxPresenter([this, shown, answer](const SystemBoxRequest& request, bool* yes) {
      requests_.push_back(request);
      cursorShown_.push_back(IsCursorShown());
      if (yes) *yes = answer;
      return shown;
    });
  }

  std::vector<SystemBoxRequest> requests_;
  std::vector<bool> cursorShown_;
};

TEST_F(SystemMessageBoxTest, TheBoxCarriesTheProgramsCaptionAndTheTextInUtf8) {
  Present(true, true);
  ::testing::internal::CaptureStderr();
  ErrorBox("%s\n%d", "ファイルを開けません。", 7);
  EXPECT_TRUE(YesNoBox("セーブしますか？"));
  // Shown or not, each box also left its one line.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            Utf8(u8"lumox2run: ファイルを開けません。 7\nlumox2run: セーブしますか？\n"));
  ASSERT_EQ(requests_.size(), 2u);
  for (const SystemBoxRequest& request : requests_) {
    EXPECT_EQ(request.caption, Utf8(u8"Lumox II RPG ランタイム"));
  }
  EXPECT_EQ(requests_[0].text, Utf8(u8"ファイルを開けません。\n7"));
  EXPECT_FALSE(requests_[0].yesNo);
  EXPECT_EQ(requests_[1].text, Utf8(u8"セーブしますか？"));
  EXPECT_TRUE(requests_[1].yesNo);
  EXPECT_EQ(cursorShown_, (std::vector<bool>{true, true}));
  EXPECT_FALSE(IsCursorShown());

  Present(true, false);
  EXPECT_FALSE(YesNoBox("y"));
}

TEST_F(SystemMessageBoxTest, WithoutABoxTheTextGoesToStandardErrorAndAQuestionAnswersNo) {
  // The presenter says no box could be shown, though it would answer Yes.
  Present(false, true);
  ::testing::internal::CaptureStderr();
  ErrorBox("画面を開けません。%s", "x");
  bool yes = YesNoBox("終了しますか？");
  std::string written = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(yes);
  EXPECT_EQ(written, Utf8(u8"lumox2run: 画面を開けません。x\nlumox2run: 終了しますか？\n"));
  EXPECT_FALSE(IsCursorShown());
}

// SDL's own boxes with no display to open them on: the same outcome.
TEST_F(SystemMessageBoxTest, SdlWithoutADisplayWritesToStandardErrorAndAnswersNo) {
  struct SavedVariable {
    const char* name;
    std::optional<std::string> value;
  };
  std::vector<SavedVariable> saved;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    unsetenv(name);
  }
  ::testing::internal::CaptureStderr();
  ErrorBox("エラー");
  bool yes = YesNoBox("続けますか？");
  std::string written = ::testing::internal::GetCapturedStderr();
  for (const SavedVariable& variable : saved) {
    if (variable.value) setenv(variable.name, variable.value->c_str(), 1);
  }
  EXPECT_FALSE(yes);
  // SDL may add lines of its own about the missing display; ours are there.
  EXPECT_NE(written.find(Utf8(u8"lumox2run: エラー\n")), std::string::npos) << written;
  EXPECT_NE(written.find(Utf8(u8"lumox2run: 続けますか？\n")), std::string::npos) << written;
}

// Boxes another thread had to show wait, lines and all, until the window's
// thread shows them, in the order they came; once the hold ends, boxes open
// at once again.
TEST_F(MessageBoxTest, HeldBoxesWaitForTheWindowsThreadInOrder) {
  CHeldMessageBoxes held;
  std::thread other([&] {
    CHoldMessageBoxes hold(held);
    ErrorBox("first %d", 1);
    ErrorBoxWithNote("the reason", "second");
  });
  other.join();
  EXPECT_TRUE(Boxes().Boxes().empty());
  EXPECT_TRUE(Boxes().Lines().empty());
  ASSERT_FALSE(held.IsEmpty());
  held.Show();
  EXPECT_TRUE(held.IsEmpty());
  EXPECT_EQ(Boxes().Texts(), (std::vector<std::string>{"first 1", "second"}));
  EXPECT_EQ(Boxes().Lines(), (std::vector<std::string>{"lumox2run: first 1", "lumox2run: second the reason"}));
  {
    CHoldMessageBoxes hold(held);
    ErrorBox("held");
  }
  ErrorBox("at once");
  EXPECT_EQ(Boxes().Texts().back(), "at once");
  held.Show();
  EXPECT_EQ(Boxes().Texts().back(), "held");
}

}  // namespace
