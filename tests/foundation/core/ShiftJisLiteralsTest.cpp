// The sources are UTF-8 but the program must hold the system's own texts as
// Shift-JIS bytes, exactly as the games' files hold them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/core/Cp932.h"
#include "foundation/core/ProgramCaption.h"

namespace {

std::vector<unsigned char> Bytes(const char* text) {
  std::string s(text);
  return {s.begin(), s.end()};
}

TEST(ShiftJisLiteralsTest, LiteralsAreShiftJisBytes) {
  EXPECT_EQ(Bytes("表"), (std::vector<unsigned char>{0x95, 0x5C}));
  EXPECT_EQ(Bytes("ソ"), (std::vector<unsigned char>{0x83, 0x5C}));
  EXPECT_EQ(Bytes("(ぬるぽ)"), (std::vector<unsigned char>{'(', 0x82, 0xCA, 0x82, 0xE9, 0x82, 0xDB, ')'}));
  EXPECT_EQ(Bytes(kProgramCaption),
            (std::vector<unsigned char>{'L', 'u', 'm', 'o', 'x', ' ', 'I', 'I', ' ', 'R', 'P', 'G', ' ', 0x83,
                                        0x89, 0x83, 0x93, 0x83, 0x5E, 0x83, 0x43, 0x83, 0x80}));
}

TEST(ShiftJisLiteralsTest, CharacterSteppingNeverSplitsADoubleByteCharacter) {
  const char* text = "a表\\b";
  const char* p = NextChar(text);
  EXPECT_EQ(p, text + 1);
  p = NextChar(p);
  EXPECT_EQ(p, text + 3);  // over both bytes of 表
  EXPECT_EQ(*p, '\\');
  EXPECT_EQ(PrevChar(text, p), text + 1);
  EXPECT_EQ(PrevChar(text, text + 1), text);
  EXPECT_EQ(PrevChar(text, text), text);
  const char cut[] = {'\x95', '\0'};  // a lead byte at the very end
  EXPECT_EQ(NextChar(cut), cut + 1);
}

}  // namespace
