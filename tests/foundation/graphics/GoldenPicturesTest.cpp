// Small composite pictures of every drawing operation, compared with the
// committed goldens as regression pins on top of the exact checks elsewhere.
// Set LUMOX_UPDATE_GOLDENS=1 to rewrite them, then look at what changed.

#include <gtest/gtest.h>

#include "FakeGlyphs.h"
#include "PictureTestSupport.h"
#include "foundation/graphics/Dib.h"

namespace {

using picture_test::ExpectMatchesGolden;
using picture_test::Fill;
using picture_test::Make;

constexpr std::uint32_t kKey = 0xFF00FF;

std::uint32_t Rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF));
}

// A 16 x 16 sprite: a colour gradient with key-coloured corners.
void MakeSprite(CDib& sprite) {
  Make(sprite, 16, 16, [](int x, int y) {
    const int cx = x - 8, cy = y - 8;
    if (cx * cx + cy * cy > 70) return kKey;
    return Rgb(x * 16, y * 16, 255 - x * 8 - y * 8);
  });
}

// A background that shows blending: grey stripes over a slow gradient.
void MakeBackground(CDib& dib, int w, int h) {
  Make(dib, w, h, [](int x, int y) { return ((x / 4 + y / 4) % 2) ? Rgb(40 + x, 90, 200 - y) : Rgb(200, 200 - x / 2, 60 + y); });
}

TEST(GoldenPicturesTest, Stamps) {
  CDib sprite, dib;
  MakeSprite(sprite);
  MakeBackground(dib, 6 * 18 + 2, 4 * 18 + 2);
  using Cell = std::function<void(CDib&, int, int)>;
  const Cell cells[] = {
      [&](CDib& d, int x, int y) { sprite.PlainStamp(&d, x, y, 0, 0, 16, 16); },
      [&](CDib& d, int x, int y) { sprite.DarkStamp(&d, x, y, 0, 0, 16, 16); },
      [&](CDib& d, int x, int y) { sprite.LightStamp(&d, x, y, 0, 0, 16, 16); },
      [&](CDib& d, int x, int y) { sprite.HalfStamp(&d, x, y, 0, 0, 16, 16); },
      [&](CDib& d, int x, int y) { sprite.DarkHalfStamp(&d, x, y, 0, 0, 16, 16); },
      [&](CDib& d, int x, int y) { sprite.LightHalfStamp(&d, x, y, 0, 0, 16, 16); },
      [&](CDib& d, int x, int y) { sprite.RedStamp(&d, x, y, 0, 0, 16, 16); },
      [&](CDib& d, int x, int y) { sprite.GreenStamp(&d, x, y, 0, 0, 16, 16); },
      [&](CDib& d, int x, int y) { sprite.BlueStamp(&d, x, y, 0, 0, 16, 16); },
      [&](CDib& d, int x, int y) { sprite.ColorStamp(&d, x, y, 0, 0, 16, 16, 0x20C040); },
      [&](CDib& d, int x, int y) { sprite.AlphaStamp(&d, x, y, 0, 0, 16, 16, 96); },
      [&](CDib& d, int x, int y) { sprite.AlphaColorStamp(&d, x, y, 0, 0, 16, 16, 0xFF4000, 200); },
      [&](CDib& d, int x, int y) { sprite.AlphaColorStamp(&d, x, y, 0, 0, 16, 16, 0x00FFFF, 400); },
      [&](CDib& d, int x, int y) { sprite.AddStamp(&d, x, y, 0, 0, 16, 16, 160); },
      [&](CDib& d, int x, int y) { sprite.AddColorStamp(&d, x, y, 0, 0, 16, 16, 0x4080FF, 256); },
      [&](CDib& d, int x, int y) { sprite.SubStamp(&d, x, y, 0, 0, 16, 16, 256); },
      [&](CDib& d, int x, int y) { sprite.SubColorStamp(&d, x, y, 0, 0, 16, 16, 0xFFFF00, 180); },
  };
  // Row one to three: every stamp keyed; the last cell of the third row and
  // the fourth row: the plain copy without a key, and copies cut at each edge.
  sprite.colorKey = kKey;
  int i = 0;
  for (const Cell& cell : cells) {
    cell(dib, 2 + (i % 6) * 18, 2 + (i / 6) * 18);
    ++i;
  }
  sprite.colorKey = -1;
  sprite.PlainStamp(&dib, 2 + 5 * 18, 2 + 2 * 18, 0, 0, 16, 16);
  sprite.colorKey = kKey;
  const int w = dib.GetWidth(), h = dib.GetHeight();
  sprite.PlainStamp(&dib, -8, 3 * 18 + 2, 0, 0, 16, 16);
  sprite.PlainStamp(&dib, w - 8, 3 * 18 + 2, 0, 0, 16, 16);
  sprite.AlphaStamp(&dib, 30, -8, 0, 0, 16, 16, 128);
  sprite.AddStamp(&dib, 50, h - 8, 0, 0, 16, 16, 256);
  dib.clip = CClipRect{70, 60, 90, 70};
  sprite.PlainStamp(&dib, 66, 56, 0, 0, 16, 16);
  sprite.HalfStamp(&dib, 80, 58, 0, 0, 16, 16);
  ExpectMatchesGolden(dib, "stamps");
}

TEST(GoldenPicturesTest, Shapes) {
  CDib dib(64, 64);
  dib.DrawRect(2, 2, 10, 6, 0xFF0000);
  dib.DrawRect(25, 12, -10, -8, 0x00FF00);
  dib.DrawRect(28, 2, 0, 6, 0x0000FF);
  dib.DrawRect(58, -3, 10, 10, 0xFFFF00);
  dib.DrawRect(-4, 56, 10, 12, 0x00FFFF);
  dib.FillRect(33, 3, 8, 5, 0x808080);
  dib.FillRect(44, 3, 0, 5, 0xFFFFFF);
  // Lines in all eight octants from one centre.
  const int ends[][2] = {{14, 4}, {4, 14}, {-4, 14}, {-14, 4}, {-14, -4}, {-4, -14}, {4, -14}, {14, -4}};
  for (const auto& e : ends) dib.DrawLine(16, 34, 16 + e[0], 34 + e[1], 0xFFFFFF);
  dib.DrawLine(-10, 62, 70, 40, 0xFF8000);  // cut at both sides
  dib.BoldLine(36, 20, 60, 30, 0xFF00FF);
  dib.BoldLine(40, 50, 40, 50, 0x80FF80);
  // Part of it with a narrowed clip rectangle.
  dib.clip = CClipRect{34, 34, 56, 48};
  for (int i = 0; i < 6; ++i) dib.DrawLine(30, 30 + i * 4, 62, 46 - i * 3, 0x40A0FF);
  dib.FillRect(50, 44, 20, 20, 0xA0A000);
  dib.DrawRect(30, 30, 30, 30, 0x404040);  // outlines ignore the clip rectangle
  ExpectMatchesGolden(dib, "shapes");
}

TEST(GoldenPicturesTest, EffectsAndTints) {
  auto gradient = [](CDib& d) {
    Make(d, 24, 24, [](int x, int y) { return Rgb(x * 10, y * 10, 255 - (x + y) * 5); });
  };
  using Effect = void (*)(CDib&);
  const Effect effects[] = {
      [](CDib& d) {},
      [](CDib& d) { d.EffectNega(); },
      [](CDib& d) { d.EffectMonotone(0xFFFFFF); },
      [](CDib& d) { d.EffectMonotone(0xFFC080); },
      [](CDib& d) { d.EffectDarkness(128); },
      [](CDib& d) { d.EffectDarkness(60); },
      [](CDib& d) { d.EffectLightness(128); },
      [](CDib& d) { d.EffectLightness(200); },
      [](CDib& d) { d.HorizontalTint(0, 0, 24, 24, 0x000000, 0xFFFFFF); },
      [](CDib& d) { d.VerticalTint(0, 0, 24, 24, 0xFF8000, 0x0080FF); },
      [](CDib& d) { d.HorizontalTint(-12, 6, 30, 12, 0xFFFFFF, 0x00FF00); },
      [](CDib& d) {
        d.clip = CClipRect{4, 4, 20, 20};
        d.EffectDarkness(0);
      },
  };
  CDib sheet(4 * 26, 3 * 26);
  int i = 0;
  for (Effect effect : effects) {
    CDib cell;
    gradient(cell);
    effect(cell);
    cell.PlainStamp(&sheet, 1 + (i % 4) * 26, 1 + (i / 4) * 26, 0, 0, 24, 24);
    ++i;
  }
  ExpectMatchesGolden(sheet, "effects");
}

TEST(GoldenPicturesTest, Stretch) {
  CDib sprite, dib(96, 64);
  MakeSprite(sprite);
  sprite.StretchStamp(&dib, 0, 0, 32, 32, 0, 0, 16, 16, false);
  sprite.StretchStamp(&dib, 32, 0, 32, 32, 0, 0, 16, 16, true);
  sprite.StretchStamp(&dib, 64, 0, 5, 5, 0, 0, 16, 16, false);
  sprite.StretchStamp(&dib, 70, 0, 5, 5, 0, 0, 16, 16, true);
  sprite.StretchStamp(&dib, 64, 8, 23, 11, 0, 0, 16, 16, true);  // a non-integer ratio
  sprite.StretchStamp(&dib, 16, 32, -16, 16, 0, 0, 16, 16, false);  // mirrored
  sprite.StretchStamp(&dib, 18, 64, 24, -24, 0, 0, 16, 16, true);   // upside down
  sprite.StretchStamp(&dib, 84, 40, 24, 24, 0, 0, 16, 16, false);   // cut at the right and bottom edges
  dib.clip = CClipRect{0, 0, 1, 1};  // the clip rectangle does not apply
  sprite.StretchStamp(&dib, 44, 40, 40, 24, 4, 4, 8, 8, true);
  ExpectMatchesGolden(dib, "stretch");
}

TEST(GoldenPicturesTest, TextWithFakeGlyphs) {
  CFakeGlyphs font = CFakeGlyphs::Standard();
  // A graded glyph: a 6 x 8 box whose levels run over 0..64.
  CGlyph grades;
  grades.width = 6;
  grades.height = 8;
  grades.originX = 1;
  grades.originY = 9;
  grades.advance = 8;
  for (int i = 0; i < 48; ++i) grades.levels.push_back(static_cast<std::uint8_t>((i * 64) / 47));
  font.glyphs['B'] = grades;
  font.glyphs[0x82A2] = grades;  // "い"
  CDib dib;
  MakeBackground(dib, 72, 48);
  dib.DrawText(2, 0, "AB B\x82\xA2", &font, 0xFFFFFF, 256);
  dib.DrawText(2, 10, "BBB\nBB", &font, 0xFF4000, 128);
  dib.DrawText(40, 10, "BB", &font, 0x00FF80, 40);
  dib.DrawText(-3, 34, "B\x82\xA2" "A", &font, 0x000000, 256);
  dib.DrawText(60, 38, "BBA", &font, 0xFFFF00, 1000);
  ExpectMatchesGolden(dib, "text");
}

}  // namespace
