// The font libraries opened at run time: the program's own pair yields every
// function of the tables, and each way of failing says what failed.

#include "foundation/platform/FontLibraries.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int MissingFontFunctions(const CFontLibraries& libraries) {
  int missing = 0;
#define LUMOX_COUNT_FREETYPE(name, member) missing += libraries.ft.member == nullptr;
#define LUMOX_COUNT_FONTCONFIG(name, member) missing += libraries.fc.member == nullptr;
  LUMOX_FREETYPE_FUNCTIONS(LUMOX_COUNT_FREETYPE)
  LUMOX_FONTCONFIG_FUNCTIONS(LUMOX_COUNT_FONTCONFIG)
#undef LUMOX_COUNT_FREETYPE
#undef LUMOX_COUNT_FONTCONFIG
  return missing;
}

TEST(FontLibrariesTest, TheProgramsLibrariesOpenWithEveryFunctionAndAnswer) {
  const CFontLibraries* libraries = FontLibraries();
  ASSERT_NE(libraries, nullptr);
  EXPECT_EQ(MissingFontFunctions(*libraries), 0);
  EXPECT_EQ(FontLibraries(), libraries);  // opened once
  // 1.5 x 2.0 in 16.16 fixed point.
  EXPECT_EQ(libraries->ft.MulFix(3 << 15, 2 << 16), 3 << 16);
  EXPECT_EQ(libraries->fc.StrCmpIgnoreCase(reinterpret_cast<const FcChar8*>("Gothic"),
                                           reinterpret_cast<const FcChar8*>("GOTHIC")),
            0);
}

TEST(FontLibrariesTest, AFailureNamesWhatIsMissingAndFillsNothing) {
  struct Case {
    const char* freeType;
    const char* fontConfig;
    std::string says;
  };
  const Case cases[] = {
      {"liblumox-no-such-freetype.so.6", "libfontconfig.so.1",
       "cannot open the font renderer: liblumox-no-such-freetype.so.6"},
      {"libfreetype.so.6", "liblumox-no-such-fontconfig.so.1",
       "cannot open the font configuration library: liblumox-no-such-fontconfig.so.1"},
      // Libraries that open but are not the font libraries.
      {"libz.so.1", "libfontconfig.so.1", "no function FT_Init_FreeType"},
      {"libfreetype.so.6", "libz.so.1", "no function FcInitLoadConfigAndFonts"},
  };
  const int all = MissingFontFunctions(CFontLibraries{});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    CFontLibraries found;
    const std::string why = LoadFontLibraries(c.freeType, c.fontConfig, found);
    EXPECT_EQ(why.rfind(c.says, 0), 0u) << why;
    EXPECT_EQ(MissingFontFunctions(found), all);
  }
}

}  // namespace
