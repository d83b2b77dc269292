/*
 * Checks the lookup from Windows face names to IPA font families, which gives null for a name it
 * doesn't know, and the family chosen from the pitch value alone.
 */
#include "foundation/platform/FontFaceTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FontFaceTableTest, KnownFacesMapToIpaFamilies) {
  const struct {
    const char* face;
    const char* family;
  } cases[] = {
      {"ＭＳ ゴシック", "IPAGothic"},  {"MS Gothic", "IPAGothic"},   {"ms gothic", "IPAGothic"},
      {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS PGothic", "IPAPGothic"}, {"ＭＳ 明朝", "IPAMincho"},
      {"ms mincho", "IPAMincho"},      {"MS MINCHO", "IPAMincho"},   {"ＭＳ Ｐ明朝", "IPAPMincho"},
      {"MS PMincho", "IPAPMincho"},
  };
  for (const auto& c : cases) {
    const char* family = LookUpFaceTable(c.face);
    ASSERT_NE(family, nullptr) << c.face;
    EXPECT_STREQ(family, c.family);
  }
}

TEST(FontFaceTableTest, OtherFacesAreNotInTheTable) {
  EXPECT_EQ(LookUpFaceTable(nullptr), nullptr);
  EXPECT_EQ(LookUpFaceTable(""), nullptr);
  EXPECT_EQ(LookUpFaceTable("ＨＧ丸ゴシック"), nullptr);
  // One character too many, then one too few: the whole name has to match, not a prefix.
  EXPECT_EQ(LookUpFaceTable("MS Gothic2"), nullptr);
  EXPECT_EQ(LookUpFaceTable("MS Gothi"), nullptr);
  // "ＭＳ" is 82 6C 82 72: its trail bytes are 'l' and 'r'. With them made
  // capitals the bytes are other characters, and must not match.
  std::string face = "ＭＳ ゴシック";
  // Makes sure the literal was compiled as Shift-JIS; in UTF-8 this byte would be BC.
  ASSERT_EQ(face[1], 'l');
  face[1] = 'L';
  EXPECT_EQ(LookUpFaceTable(face.c_str()), nullptr);
}

// The low two bits decide: 0x31 and 0x01 leave 1 and give the fixed-width family, while 0x32, 0
// and 0x33 leave 2, 0 and 3 and give the proportional one.
TEST(FontFaceTableTest, DefaultFamilyFollowsThePitch) {
  EXPECT_STREQ(DefaultJapaneseFamily(0x31), "IPAGothic");
  EXPECT_STREQ(DefaultJapaneseFamily(0x01), "IPAGothic");
  EXPECT_STREQ(DefaultJapaneseFamily(0x32), "IPAPGothic");
  EXPECT_STREQ(DefaultJapaneseFamily(0), "IPAPGothic");
  EXPECT_STREQ(DefaultJapaneseFamily(0x33), "IPAPGothic");
}

}  // namespace
