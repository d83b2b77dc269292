#include "foundation/platform/Font.h"


#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/platform/FontFaceTable.h"
#include "foundation/platform/FontLibraries.h"
#include "foundation/platform/TextConvert.h"

namespace {

constexpr int kDefaultHeight = 16;
constexpr double kMaxEmPixels = 1024.0;  // script sizes beyond this are cut
constexpr int kSemiBold = 600;
// The glyph cache is emptied when it holds more than this many glyphs or
// level bytes: a script can ask for huge fonts and many characters.
constexpr std::size_t kGlyphCacheLimit = 4096;
constexpr std::size_t kGlyphCacheBytes = std::size_t{16} << 20;

FT_Library g_FreeType = nullptr;
FcConfig* g_FontConfig = nullptr;
std::string g_FontConfigFile;

// The libraries' functions; only called where a library object (a face, a
// configuration) shows that they were opened.
const auto& Ft() { return FontLibraries()->ft; }
const auto& Fc() { return FontLibraries()->fc; }

// The configuration is given back at exit: fontconfig keeps parts of it where
// leak checkers cannot see them. Fonts hold FreeType faces, not the
// configuration, so fonts that outlive it are unaffected.
struct FontConfigRelease {
  ~FontConfigRelease() {
    if (g_FontConfig != nullptr) Fc().ConfigDestroy(g_FontConfig);
    g_FontConfig = nullptr;
  }
} g_FontConfigRelease;

FT_Library FreeType() {
  if (FontLibraries() == nullptr) return nullptr;
  if (g_FreeType == nullptr && Ft().Init_FreeType(&g_FreeType) != 0) g_FreeType = nullptr;
  return g_FreeType;
}

FcConfig* FontConfig() {
  if (g_FontConfig != nullptr || FontLibraries() == nullptr) return g_FontConfig;
  if (g_FontConfigFile.empty()) {
    g_FontConfig = Fc().InitLoadConfigAndFonts();
  } else {
    g_FontConfig = Fc().ConfigCreate();
    if (g_FontConfig != nullptr &&
        (!Fc().ConfigParseAndLoad(g_FontConfig, reinterpret_cast<const FcChar8*>(g_FontConfigFile.c_str()), FcTrue) ||
         !Fc().ConfigBuildFonts(g_FontConfig))) {
      Fc().ConfigDestroy(g_FontConfig);
      g_FontConfig = nullptr;
    }
  }
  return g_FontConfig;
}

// A face file that fontconfig found.
struct FaceMatch {
  std::string file;
  int index = 0;
  std::string family;
};

bool HasFamily(FcPattern* match, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; Fc().PatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (Fc().StrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) return true;
  return false;
}

// Asks fontconfig for a family (any when empty) in Japanese at the style. A
// match is accepted only when it is the family asked for, because fontconfig
// always answers with some best match.
std::optional<FaceMatch> Match(const std::string& family, int weight, bool italic) {
  FcConfig* config = FontConfig();
  if (config == nullptr) return std::nullopt;
  FcPattern* pattern = Fc().PatternCreate();
  if (pattern == nullptr) return std::nullopt;
  if (!family.empty()) Fc().PatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  Fc().PatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  Fc().PatternAddInteger(pattern, FC_WEIGHT, Fc().WeightFromOpenType(weight));
  Fc().PatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  Fc().ConfigSubstitute(config, pattern, FcMatchPattern);
  Fc().DefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = Fc().FontMatch(config, pattern, &result);
  Fc().PatternDestroy(pattern);
  if (match == nullptr) return std::nullopt;
  std::optional<FaceMatch> found;
  FcChar8* file = nullptr;
  if (Fc().PatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && (family.empty() || HasFamily(match, family))) {
    FaceMatch m;
    m.file = reinterpret_cast<const char*>(file);
    Fc().PatternGetInteger(match, FC_INDEX, 0, &m.index);
    FcChar8* name = nullptr;
    if (!family.empty()) {
      m.family = family;
    } else if (Fc().PatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch) {
      m.family = reinterpret_cast<const char*>(name);
    }
    found = m;
  }
  Fc().PatternDestroy(match);
  return found;
}

// Any font fontconfig knows, for a configuration without Japanese faces.
std::optional<FaceMatch> AnyFont() {
  FcConfig* config = FontConfig();
  if (config == nullptr) return std::nullopt;
  FcPattern* pattern = Fc().PatternCreate();
  FcObjectSet* objects = Fc().ObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, nullptr);
  FcFontSet* set = (pattern && objects) ? Fc().FontList(config, pattern, objects) : nullptr;
  std::optional<FaceMatch> found;
  for (int i = 0; set != nullptr && i < set->nfont && !found; ++i) {
    FcChar8* file = nullptr;
    if (Fc().PatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    FaceMatch m;
    m.file = reinterpret_cast<const char*>(file);
    Fc().PatternGetInteger(set->fonts[i], FC_INDEX, 0, &m.index);
    FcChar8* name = nullptr;
    if (Fc().PatternGetString(set->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch)
      m.family = reinterpret_cast<const char*>(name);
    found = m;
  }
  if (set) Fc().FontSetDestroy(set);
  if (objects) Fc().ObjectSetDestroy(objects);
  if (pattern) Fc().PatternDestroy(pattern);
  return found;
}

// The face for a request: the project's table, then the face's own name, then
// the IPA gothic face of the pitch asked, then any Japanese face, then any.
std::optional<FaceMatch> ChooseFace(const char* face, int pitchAndFamily, int weight, bool italic) {
  if (const char* family = LookUpFaceTable(face)) {
    if (auto m = Match(family, weight, italic)) return m;
  }
  if (face != nullptr && *face != '\0') {
    if (auto m = Match(Cp932ToUtf8(face), weight, italic)) return m;
  }
  if (auto m = Match(DefaultJapaneseFamily(pitchAndFamily), weight, italic)) return m;
  if (auto m = Match("", weight, italic)) return m;
  return AnyFont();
}

// The face's ascent and descent in font units: the Windows metrics of its
// OS/2 table, or the horizontal header's.
void VerticalMetrics(FT_Face face, long& ascent, long& descent) {
  const auto* os2 = static_cast<const TT_OS2*>(Ft().Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    ascent = os2->usWinAscent;
    descent = os2->usWinDescent;
  } else {
    ascent = face->ascender;
    descent = -face->descender;
  }
}

// The em size in pixels for a request height.
double EmPixels(FT_Face face, int height) {
  std::int64_t h = height == 0 ? kDefaultHeight : height;
  double em = 0.0;
  if (h < 0) {
    em = static_cast<double>(-h);
  } else {
    long ascent = 0, descent = 0;
    VerticalMetrics(face, ascent, descent);
    const long cell = ascent + descent > 0 ? ascent + descent : face->units_per_EM;
    em = static_cast<double>(h) * face->units_per_EM / static_cast<double>(cell);
  }
  return std::clamp(em, 1.0, kMaxEmPixels);
}

// The Unicode character of a glyph code; none for control codes and for
// bytes that code page 932 does not map.
std::optional<char32_t> CodeToUnicode(unsigned code) {
  if (code < 0x20 || code == 0x7F) return std::nullopt;
  char bytes[2];
  std::size_t n = 0;
  if (code > 0xFF) bytes[n++] = static_cast<char>(code >> 8);
  bytes[n++] = static_cast<char>(code & 0xFF);
  const std::u32string text = Cp932ToUtf32(std::string_view(bytes, n));
  if (text.size() != 1 || text[0] == 0xFFFD) return std::nullopt;
  return text[0];
}

// A font is asked for when it is made but chosen and opened when first used:
// loading fontconfig's configuration and opening a face are a good part of
// the start-up, and the fonts made then are not drawn with before the title
// has shown. What a font is does not depend on when that happens, except
// for the configuration: a font keeps the one in force when it was made, so
// a change of configuration first opens the fonts still waiting.
struct WaitingFont {
  virtual void Open() = 0;

 protected:
  ~WaitingFont() = default;
};

// Never destroyed: a font may outlive the other statics.
std::vector<WaitingFont*>& WaitingFonts() {
  static auto* fonts = new std::vector<WaitingFont*>;
  return *fonts;
}

void StopWaiting(WaitingFont* font) {
  std::vector<WaitingFont*>& fonts = WaitingFonts();
  auto it = std::find(fonts.begin(), fonts.end(), font);
  if (it != fonts.end()) fonts.erase(it);
}

}  // namespace

struct CFont::Impl final : WaitingFont {
  // The request.
  int height = 0;
  int weight = kFontWeightNormal;
  bool italic = false;
  int pitchAndFamily = 0;
  std::optional<std::string> faceName;
  bool opened = false;

  FT_Face face = nullptr;
  std::string family;
  bool emboldenNeeded = false;
  bool slantNeeded = false;
  int ascent = 0;
  std::unordered_map<unsigned, std::optional<CGlyph>> cache;
  std::size_t cacheBytes = 0;

  ~Impl() {
    if (!opened) StopWaiting(this);
    if (face != nullptr) Ft().Done_Face(face);
  }

  Impl& Opened() {
    if (!opened) Open();
    return *this;
  }
  void Open() override;
  bool Render(unsigned code, CGlyph& glyph);
};

CFont::CFont(int height, int weight, bool italic, int pitchAndFamily, const char* face) : impl_(new Impl) {
  impl_->height = height;
  impl_->weight = weight <= 0 ? kFontWeightNormal : std::min(weight, 1000);
  impl_->italic = italic;
  impl_->pitchAndFamily = pitchAndFamily;
  if (face != nullptr) impl_->faceName = face;
  WaitingFonts().push_back(impl_.get());
}

void CFont::Impl::Open() {
  opened = true;
  StopWaiting(this);
  std::optional<FaceMatch> match = ChooseFace(faceName ? faceName->c_str() : nullptr, pitchAndFamily, weight, italic);
  if (!match || FreeType() == nullptr) return;
  FT_Face ftFace = nullptr;
  FT_Library library = FreeType();
  if (library == nullptr || Ft().New_Face(library, match->file.c_str(), match->index, &ftFace) != 0) return;
  if (Ft().Set_Char_Size(ftFace, 0, static_cast<FT_F26Dot6>(std::lround(EmPixels(ftFace, height) * 64)), 72, 72) != 0) {
    Ft().Done_Face(ftFace);
    return;
  }
  face = ftFace;
  family = match->family;
  // Faces without a bold or italic style of their own get one made from the
  // outline. The face file itself says which it is: fontconfig reports its
  // own synthetic styles in the match.
  emboldenNeeded = weight >= kSemiBold && (ftFace->style_flags & FT_STYLE_FLAG_BOLD) == 0;
  slantNeeded = italic && (ftFace->style_flags & FT_STYLE_FLAG_ITALIC) == 0;
  long ascentUnits = 0, descentUnits = 0;
  VerticalMetrics(ftFace, ascentUnits, descentUnits);
  ascent = static_cast<int>((Ft().MulFix(ascentUnits, ftFace->size->metrics.y_scale) + 32) >> 6);
}

CFont::~CFont() = default;

const std::string& CFont::GetFamily() const { return impl_->Opened().family; }

bool CFont::IsUsable() const { return impl_->Opened().face != nullptr; }

int CFont::GetAscent() { return impl_->Opened().ascent; }

bool CFont::GetGlyph(unsigned code, CGlyph& glyph) {
  if (impl_->Opened().face == nullptr) return false;
  auto cached = impl_->cache.find(code);
  if (cached == impl_->cache.end()) {
    if (impl_->cache.size() >= kGlyphCacheLimit || impl_->cacheBytes >= kGlyphCacheBytes) {
      impl_->cache.clear();
      impl_->cacheBytes = 0;
    }
    CGlyph fresh;
    std::optional<CGlyph> entry;
    if (impl_->Render(code, fresh)) {
      impl_->cacheBytes += fresh.levels.size();
      entry = std::move(fresh);
    }
    cached = impl_->cache.emplace(code, std::move(entry)).first;
  }
  if (!cached->second) return false;
  glyph = *cached->second;
  return true;
}

// Loads the glyph from its outline (embedded bitmaps are not grey) and renders
// it with 256 levels, mapped to the 65 levels of text drawing.
bool CFont::Impl::Render(unsigned code, CGlyph& glyph) {
  const std::optional<char32_t> unicode = CodeToUnicode(code);
  if (!unicode) return false;
  const FT_UInt index = Ft().Get_Char_Index(face, *unicode);
  if (index == 0) return false;
  if (Ft().Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0) return false;
  FT_GlyphSlot slot = face->glyph;
  if (emboldenNeeded) Ft().GlyphSlot_Embolden(slot);
  if (slantNeeded) Ft().GlyphSlot_Oblique(slot);
  if (Ft().Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0 && bitmap.width > 0) return false;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.originX = slot->bitmap_left;
  glyph.originY = slot->bitmap_top;
  glyph.advance = static_cast<std::int16_t>((slot->advance.x + 32) >> 6);
  glyph.levels.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 0);
  for (int y = 0; y < glyph.height; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < glyph.width; ++x)
      glyph.levels[static_cast<std::size_t>(y) * glyph.width + x] = static_cast<std::uint8_t>((row[x] * 64 + 127) / 255);
  }
  return true;
}

void SetFontConfigFile(const char* path) {
  while (!WaitingFonts().empty()) WaitingFonts().back()->Open();
  if (g_FontConfig != nullptr) Fc().ConfigDestroy(g_FontConfig);
  g_FontConfig = nullptr;
  g_FontConfigFile = path != nullptr ? path : "";
}
