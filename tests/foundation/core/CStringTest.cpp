/*
 * Checks a byte string that converts to and from numbers, compares, appends, and saves itself as a
 * record. A record is a 4-byte length, low byte first, then the text bytes and a zero byte.
 * Lengths count bytes, and the expected values need the Japanese literals here to be compiled as
 * Shift-JIS. The record tests go through real files, so that damaged input can be written byte by
 * byte.
 */
#include "foundation/core/CString.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "foundation/core/FileStream.h"
#include "foundation/core/Format.h"
#include "support/TempDir.h"

namespace {

// Reads up to the first zero byte, so the stored length has to be checked separately with
// GetLength.
std::string Text(const CString& s) { return s.GetText(); }

TEST(CStringTest, NumbersAndPointersBecomeTheirTexts) {
  // A null pointer has its own text when it is constructed or assigned, but appending it gives
  // eight zeros. Other pointers become eight upper-case hex digits, and doubles get six decimals.
  struct Case {
    CString value;
    const char* expected;
  } cases[] = {
      {CString(-7), "-7"},
      {CString(0), "0"},
      {CString(3.5), "3.500000"},
      {CString(-0.25), "-0.250000"},
      {CString(ScriptPtr{0}), "(ぬるぽ)"},
      {CString(ScriptPtr{0xAB12}), "0000AB12"},
      {CString(ScriptPtr{0xFFFFFFFF}), "FFFFFFFF"},
      {CString("abc") + ScriptPtr{0}, "abc00000000"},
      {CString("abc") + ScriptPtr{0x1F}, "abc0000001F"},
      {CString("x=") + 12, "x=12"},
      {CString("x=") + 1.5, "x=1.500000"},
      {CString("ab") + CString("cd"), "abcd"},
      {CString().AssignPointer(ScriptPtr{0}), "(ぬるぽ)"},
      {CString().AssignInt(-3), "-3"},
      {CString().AssignDouble(2.0), "2.000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(c.value), c.expected);
    EXPECT_EQ(c.value.GetLength(), static_cast<int>(std::strlen(c.expected)));
  }
}

// Scanning skips leading white space, takes a sign and stops at the first character that does not
// fit. The int scan of "-1e2" stops at the e and gives -1, while the double scan reads the
// exponent and gives -100. Integers out of range stop at INT_MAX or INT_MIN.
TEST(CStringTest, TextsScanAsNumbers) {
  struct Case {
    const char* text;
    int asInt;
    double asDouble;
  } cases[] = {
      {"12abc", 12, 12.0},   {"abc", 0, 0.0},        {" 42", 42, 42.0},
      {"", 0, 0.0},          {"-5", -5, -5.0},       {"+8", 8, 8.0},
      {"2.75x", 2, 2.75},    {"\t-1e2", -1, -100.0}, {"99999999999", INT_MAX, 99999999999.0},
      {"-99999999999", INT_MIN, -99999999999.0},
  };
  for (const Case& c : cases) {
    CString s(c.text);
    EXPECT_EQ(s.ToInt(), c.asInt) << c.text;
    EXPECT_DOUBLE_EQ(s.ToDouble(), c.asDouble) << c.text;
    EXPECT_FLOAT_EQ(s.ToFloat(), static_cast<float>(c.asDouble)) << c.text;
  }
}

TEST(CStringTest, ToCharIsTheFirstByteSigned) {
  EXPECT_EQ(CString("").ToChar(), 0);
  EXPECT_EQ(CString("A").ToChar(), 'A');
  // 0x82 is 130, which as a signed byte is 130 - 256 = -126.
  EXPECT_EQ(CString("あ").ToChar(), -126);  // lead byte 0x82
}

TEST(CStringTest, ComparesBytesAsUnsigned) {
  // A prefix sorts before the longer text. The pair "z" and "あ" tells the signs apart: 0x7A is
  // below 0x82 unsigned, but signed bytes would make the second -126 and reverse the order.
  struct Case {
    const char* less;
    const char* greater;
  } cases[] = {{"", "a"}, {"a", "ab"}, {"Z", "a"}, {"z", "あ"}, {"zzzz", "表"}};
  for (const Case& c : cases) {
    CString a(c.less), b(c.greater);
    EXPECT_TRUE(a < b) << c.less << " < " << c.greater;
    EXPECT_TRUE(a <= b);
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(b >= a);
    EXPECT_TRUE(a != b);
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(b < a);
  }
  EXPECT_TRUE(CString("表") == CString("表"));
  EXPECT_TRUE(CString("a") <= CString("a"));
}

TEST(CStringTest, SelfAssignmentKeepsTheText) {
  CString s("keep me");
  CString& alias = s;
  s = alias;
  EXPECT_EQ(Text(s), "keep me");
  CString copy = s.AssignString(alias);
  EXPECT_EQ(Text(s), "keep me");
  EXPECT_EQ(Text(copy), "keep me");
  // The source is the string's own buffer, so the assignment must not free or overwrite it before
  // the text is copied.
  s = s.GetText();
  EXPECT_EQ(Text(s), "keep me");
  EXPECT_EQ(s.GetLength(), 7);
}

TEST(CStringTest, AppendChangesTheStringAndReturnsACopy) {
  CString s("a");
  // The append changes s and r receives a separate copy, so the "!" added to r does not reach s.
  CString r = s += 1;
  r = r + CString("!");
  EXPECT_EQ(Text(s), "a1");
  EXPECT_EQ(Text(r), "a1!");
  s += 0.5;
  s += ScriptPtr{0};
  s += CString("表");
  // The pieces are "a1", "0.500000", eight zeros for the null pointer and the two bytes of the
  // last character, 20 bytes in all.
  EXPECT_EQ(Text(s), "a10.50000000000000表");
  EXPECT_EQ(s.GetLength(), static_cast<int>(std::strlen(s.GetText())));
}

TEST(CStringTest, NumberConversionOverwritesTheFormatBuffer) {
  // FormatText returns a shared buffer that the number constructor also formats into. A pointer
  // kept from it is good only until the next such conversion.
  char* earlier = FormatText("%s", "something else");
  CString five(5);
  EXPECT_STREQ(earlier, "5");
  EXPECT_EQ(Text(five), "5");
}

TEST(CStringTest, AdoptsABufferOrMakesAnEmptyOne) {
  char* buffer = new char[4];
  // Four bytes are copied so that the terminator comes along. The string takes the buffer over, so
  // the test does not delete it.
  std::memcpy(buffer, "xyz", 4);
  CString adopted(3, buffer);
  EXPECT_EQ(Text(adopted), "xyz");
  CString empty(10, nullptr);
  EXPECT_EQ(Text(empty), "");
  // With no buffer the given length is still reported, although the text is empty.
  EXPECT_EQ(empty.GetLength(), 10);
}

class CStringRecordTest : public ::testing::Test {
 protected:
  // Loads a string from the given file bytes; the string starts non-empty so
  // that a failed load shows what it leaves behind.
  bool LoadFrom(const std::vector<unsigned char>& bytes, CString& out) {
    dir.WriteBytes("s.bin", bytes);
    CFileStream stream;
    // EXPECT is used because ASSERT returns without a value, which a function returning bool
    // cannot do.
    EXPECT_TRUE(stream.Open(dir.File("s.bin").c_str(), false));
    out = "previous";
    return out.Load(stream);
  }

  std::vector<unsigned char> SaveBytes(CString s) {
    CFileStream stream;
    EXPECT_TRUE(stream.Open(dir.File("w.bin").c_str(), true));
    EXPECT_TRUE(s.Save(stream));
    // Closing first makes sure that all written bytes are in the file before it is read back.
    stream.Close();
    return dir.ReadBytes("w.bin");
  }

  TempDir dir;
};

TEST_F(CStringRecordTest, EmptyStringIsFiveBytesAndRoundTrips) {
  std::vector<unsigned char> bytes = SaveBytes(CString());
  EXPECT_EQ(bytes, (std::vector<unsigned char>{0, 0, 0, 0, 0}));
  CString loaded;
  ASSERT_TRUE(LoadFrom(bytes, loaded));
  EXPECT_EQ(Text(loaded), "");
  EXPECT_EQ(loaded.GetLength(), 0);
}

TEST_F(CStringRecordTest, ShiftJisTextRoundTrips) {
  std::vector<unsigned char> bytes = SaveBytes(CString("表示"));
  // Two characters make a length of 4. The second byte of the first one is 0x5C, the ASCII
  // backslash, and must be saved unchanged.
  EXPECT_EQ(bytes, (std::vector<unsigned char>{4, 0, 0, 0, 0x95, 0x5C, 0x8E, 0xA6, 0}));
  CString loaded;
  ASSERT_TRUE(LoadFrom(bytes, loaded));
  EXPECT_EQ(Text(loaded), "表示");
  EXPECT_EQ(loaded.GetLength(), 4);
}

TEST_F(CStringRecordTest, DamagedRecordsFailAndLeaveAnEmptyString) {
  const std::vector<unsigned char> damaged[] = {
      {0xFF, 0xFF, 0xFF, 0xFF, 'a', 0},           // negative length
      {0x00, 0x00, 0x00, 0x7F, 'a', 0},           // length far past the end
      {3, 0, 0, 0, 'a', 'b', 'c'},                // terminator missing
      {1, 0},                                     // length word cut short
  };
  for (const auto& bytes : damaged) {
    CString loaded;
    EXPECT_FALSE(LoadFrom(bytes, loaded));
    // The "previous" text set by LoadFrom must be gone too: a failed load does not keep the old
    // value.
    EXPECT_EQ(Text(loaded), "");
    EXPECT_EQ(loaded.GetLength(), 0);
  }
}

TEST_F(CStringRecordTest, TheTerminatorIsNeverTakenFromTheFile) {
  CString loaded;
  // An 'X' stands where the terminator belongs. The load still succeeds and ends the text itself
  // after two bytes; only a missing byte there makes it fail.
  ASSERT_TRUE(LoadFrom({2, 0, 0, 0, 'a', 'b', 'X', 'Y'}, loaded));
  EXPECT_EQ(Text(loaded), "ab");
  EXPECT_EQ(loaded.GetLength(), 2);
}

}  // namespace
