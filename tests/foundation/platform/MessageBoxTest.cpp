#include "foundation/platform/MessageBox.h"

#include <gtest/gtest.h>

#include "foundation/platform/Cursor.h"
#include "support/HeadlessRig.h"

namespace {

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

TEST_F(MessageBoxTest, CursorIsShownOnlyWhileABoxIsOpen) {
  ASSERT_FALSE(IsCursorShown());
  ErrorBox("x");
  YesNoBox("y");
  for (const auto& box : Boxes().Boxes()) EXPECT_TRUE(box.cursorShown);
  EXPECT_FALSE(IsCursorShown());
}

}  // namespace
