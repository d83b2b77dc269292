#include "foundation/platform/TextConvert.h"

#include <gtest/gtest.h>

namespace {

TEST(TextConvertTest, ShiftJisAndUnicodeRoundTrip) {
  EXPECT_EQ(Cp932ToUtf8("表示"), "\xE8\xA1\xA8\xE7\xA4\xBA");
  EXPECT_EQ(Cp932ToUtf32("a表"), U"a\u8868");
  EXPECT_EQ(Utf8ToCp932("\xE8\xA1\xA8"), "表");
  EXPECT_EQ(Cp932ToUtf8("x\x95"), "x\xEF\xBF\xBD");  // a lead byte cut off at the end
}

}  // namespace
