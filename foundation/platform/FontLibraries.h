#pragma once
// FreeType and fontconfig are opened at run time, not linked: with what they
// bring in (libpng, brotli, zlib) they were a tenth of the libraries loaded
// before the first picture, and no text is drawn before the title. The
// fonts open them at their first use.

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <string>

// Every FreeType function the fonts call: the member is the name without
// "FT_".
#define LUMOX_FREETYPE_FUNCTIONS(X)         \
  X(FT_Init_FreeType, Init_FreeType)        \
  X(FT_New_Face, New_Face)                  \
  X(FT_Done_Face, Done_Face)                \
  X(FT_Set_Char_Size, Set_Char_Size)        \
  X(FT_Get_Sfnt_Table, Get_Sfnt_Table)      \
  X(FT_MulFix, MulFix)                      \
  X(FT_Get_Char_Index, Get_Char_Index)      \
  X(FT_Load_Glyph, Load_Glyph)              \
  X(FT_GlyphSlot_Embolden, GlyphSlot_Embolden) \
  X(FT_GlyphSlot_Oblique, GlyphSlot_Oblique) \
  X(FT_Render_Glyph, Render_Glyph)

// Every fontconfig function: the member is the name without "Fc".
#define LUMOX_FONTCONFIG_FUNCTIONS(X)             \
  X(FcInitLoadConfigAndFonts, InitLoadConfigAndFonts) \
  X(FcConfigCreate, ConfigCreate)                 \
  X(FcConfigParseAndLoad, ConfigParseAndLoad)     \
  X(FcConfigBuildFonts, ConfigBuildFonts)         \
  X(FcConfigDestroy, ConfigDestroy)               \
  X(FcConfigSubstitute, ConfigSubstitute)         \
  X(FcDefaultSubstitute, DefaultSubstitute)       \
  X(FcFontMatch, FontMatch)                       \
  X(FcFontList, FontList)                         \
  X(FcFontSetDestroy, FontSetDestroy)             \
  X(FcObjectSetBuild, ObjectSetBuild)             \
  X(FcObjectSetDestroy, ObjectSetDestroy)         \
  X(FcPatternCreate, PatternCreate)               \
  X(FcPatternDestroy, PatternDestroy)             \
  X(FcPatternAddString, PatternAddString)         \
  X(FcPatternAddInteger, PatternAddInteger)       \
  X(FcPatternGetString, PatternGetString)         \
  X(FcPatternGetInteger, PatternGetInteger)       \
  X(FcStrCmpIgnoreCase, StrCmpIgnoreCase)         \
  X(FcWeightFromOpenType, WeightFromOpenType)

#define LUMOX_DECLARE_FONT_FUNCTION(name, member) decltype(&::name) member = nullptr;

struct CFontLibraries {
  struct {
    LUMOX_FREETYPE_FUNCTIONS(LUMOX_DECLARE_FONT_FUNCTION)
  } ft;
  struct {
    LUMOX_FONTCONFIG_FUNCTIONS(LUMOX_DECLARE_FONT_FUNCTION)
  } fc;
};

#undef LUMOX_DECLARE_FONT_FUNCTION

// The libraries' functions, opened at the first call; null when a library
// or a function is missing, which the first call also writes to standard
// error (text is then not drawn).
const CFontLibraries* FontLibraries();

// Opens the named libraries into libraries, now; the text of the failure,
// or "" when every function was found.
std::string LoadFontLibraries(const char* freeTypeName, const char* fontConfigName, CFontLibraries& libraries);
