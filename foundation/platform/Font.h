#pragma once
// The program's fonts, over FreeType and fontconfig. A font is asked for with
// the parameters of the original platform's font request; the layer picks a
// face (the project's face table first, then fontconfig) and renders glyphs
// anti-aliased from their outlines. With no usable font at all it still
// exists and simply has no glyphs, so text draws nothing.

#include <memory>
#include <string>

#include "foundation/platform/FontGlyphSource.h"

inline constexpr int kFontWeightNormal = 400;
inline constexpr int kFontWeightBold = 700;

class CFont : public IGlyphSource {
 public:
  // height: positive is the cell height (ascent plus descent), negative the
  //   em height, 0 means 16 pixels.
  // weight: 400 normal, 700 bold (0 is normal).
  // pitchAndFamily: the low two bits 1 ask for a fixed-pitch face.
  // face: the face name in Shift-JIS; null or empty for the default face.
  CFont(int height, int weight, bool italic, int pitchAndFamily, const char* face);
  ~CFont() override;
  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;

  // The family chosen (UTF-8), empty when there was no font to choose.
  const std::string& GetFamily() const;
  bool IsUsable() const;

  int GetAscent() override;
  bool GetGlyph(unsigned code, CGlyph& glyph) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Which fontconfig configuration file fonts are found through; null restores
// the system's. Fonts made afterwards use it. Tests give an empty
// configuration to see the program without any font.
void SetFontConfigFile(const char* path);
