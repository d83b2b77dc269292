/*
 * Pins down that FormatText and FormatText2 write into two separate reused buffers, so a new call
 * with one rewrites its own earlier result but not the other's, and that overlong text is cut.
 */
#include "foundation/core/Format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/platform/MessageBox.h"
#include "support/HeadlessRig.h"

namespace {

class FormatTest : public HeadlessTest {};

TEST_F(FormatTest, TheTwoBuffersAreIndependent) {
  char* first = FormatText("%s-%d", "map", 3);
  char* second = FormatText2("%05.1f", 2.25);
  EXPECT_STREQ(first, "map-3");
  // 2.25 is exact in binary and halfway, so it rounds to the even digit.
  EXPECT_STREQ(second, "002.2");
  EXPECT_EQ(first, GetFormatBuffer());
  FormatText("other");
  EXPECT_STREQ(second, "002.2");
}

TEST_F(FormatTest, TextsLongerThanTheBufferAreCut) {
  std::string longText(kFormatBufferSize * 2, 'x');
  char* out = FormatText("%s", longText.c_str());
  EXPECT_EQ(std::strlen(out), kFormatBufferSize - 1);
  out = FormatText2("ab%s", longText.c_str());
  EXPECT_EQ(std::strlen(out), kFormatBufferSize - 1);
  EXPECT_EQ(out[0], 'a');

  YesNoBox("%s", longText.c_str());
  ASSERT_EQ(Boxes().Boxes().size(), 1u);
  EXPECT_EQ(Boxes().Boxes()[0].text.size(), 1023u);
}

TEST_F(FormatTest, ErrorBoxWritesTheSharedBuffer) {
  char* earlier = FormatText("before");
  // The earlier pointer sees the box's text because both use the first buffer.
  ErrorBox("\"%s\"\nファイルを開けません。", "Main.lx2");
  EXPECT_STREQ(earlier, "\"Main.lx2\"\nファイルを開けません。");
}

}  // namespace
