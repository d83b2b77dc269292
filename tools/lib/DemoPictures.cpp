#include "tools/lib/DemoPictures.h"

#include <cmath>

#include "foundation/graphics/Dib.h"
#include "foundation/graphics/PictureScrambler.h"
#include "foundation/platform/Font.h"

namespace {

constexpr int kCell = 16;
constexpr int kScreenW = 640;
constexpr int kScreenH = 480;

constexpr int kLine = 0xE8E0C8;       // the frame's line and the markers
constexpr int kLineShade = 0x806848;  // the line's shadow
constexpr int kBackground = 0x183060;

// The border tile at (column, row) of the 3 x 3 frame: key colour but for a
// two-pixel line in the middle of the border, on the sides the tile faces.
void DrawBorderTile(CDib& skin, int column, int row, int key) {
  const int x = kCell * (2 + column);
  const int y = kCell * row;
  skin.FillRect(x, y, kCell, kCell, key);
  const int from = column == 0 ? 7 : 0;
  const int to = column == 2 ? 9 : kCell;
  if (row != 1) {
    skin.FillRect(x + from, y + 7, to - from, 2, kLine);
    skin.FillRect(x + from, y + 9, to - from, 1, kLineShade);
  }
  const int top = row == 0 ? 7 : 0;
  const int bottom = row == 2 ? 9 : kCell;
  if (column != 1) {
    skin.FillRect(x + 7, y + top, 2, bottom - top, kLine);
    skin.FillRect(x + 9, y + top, 1, bottom - top, kLineShade);
  }
}

// The background tile: filled, but outside the frame's line on the outer
// tiles, so the window's corners stay open.
void DrawBackgroundTile(CDib& skin, int column, int row, int key) {
  const int x = kCell * (5 + column);
  const int y = kCell * row;
  skin.FillRect(x, y, kCell, kCell, key);
  const int left = column == 0 ? 8 : 0;
  const int right = column == 2 ? 8 : kCell;
  const int top = row == 0 ? 8 : 0;
  const int bottom = row == 2 ? 8 : kCell;
  skin.FillRect(x + left, y + top, right - left, bottom - top, kBackground + 0x080808 * (2 - row));
}

// A small triangle in a 16-pixel cell: pointing right (the option cursor),
// down (the wait marker, the scroll-down arrow) or up (the scroll-up arrow).
enum class Point { Right, Down, Up };
void DrawTriangle(CDib& skin, int x, int y, Point point, int size, int colour) {
  for (int i = 0; i < size; ++i) {
    const int length = 2 * (size - i) - 1;
    switch (point) {
      case Point::Right: skin.FillRect(x + 4 + i, y + 8 - (size - i), 1, length + 1, colour); break;
      case Point::Down: skin.FillRect(x + 8 - (size - i), y + 4 + i, length + 1, 1, colour); break;
      case Point::Up: skin.FillRect(x + 8 - (size - i), y + 11 - i, length + 1, 1, colour); break;
    }
  }
}

bool WriteFrameSkin(const std::filesystem::path& path, const char* title, int key) {
  CDib skin(8 * kCell, 6 * kCell);
  skin.FillRect(0, 0, skin.GetWidth(), skin.GetHeight(), key);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      DrawBorderTile(skin, column, row, key);
      DrawBackgroundTile(skin, column, row, key);
    }
  }
  // Scroll arrows: row 1 unlit, row 2 lit.
  for (int lit = 0; lit < 2; ++lit) {
    const int colour = lit ? kLine : 0x606060;
    DrawTriangle(skin, 0, kCell * (1 + lit), Point::Up, 4, colour);
    DrawTriangle(skin, kCell, kCell * (1 + lit), Point::Down, 4, colour);
  }
  // Eight frames each: the wait marker bobs, the cursor pulses, the caret blinks.
  for (int frame = 0; frame < 8; ++frame) {
    const int x = kCell * frame;
    const int bob = frame < 4 ? frame : 8 - frame;
    DrawTriangle(skin, x, kCell * 3 + bob - 2, Point::Down, 4, kLine);
    DrawTriangle(skin, x, kCell * 4, Point::Right, frame % 4 == 3 ? 4 : 5, kLine);
    if (frame < 4) skin.FillRect(x + 1, kCell * 5 + 2, 2, 12, kLine);
  }
  return WriteScrambledPicture(skin, path, title);
}

// One 16-pixel row per gauge style: the filled left end, middle and right
// end, then the same pieces empty.
bool WriteGraphSkin(const std::filesystem::path& path, const char* title, int key) {
  // One row per bar style: 0 experience, 1 action, 2 life, 3 magic, 4 a
  // bag's load.
  const int fills[] = {0xD04040, 0x4060E0, 0x40B040, 0xB060D0, 0xD0A040};
  constexpr int kStyles = sizeof fills / sizeof fills[0];
  CDib graph(6 * kCell, kStyles * kCell);
  graph.FillRect(0, 0, graph.GetWidth(), graph.GetHeight(), key);
  for (int style = 0; style < kStyles; ++style) {
    const int y = kCell * style;
    for (int empty = 0; empty < 2; ++empty) {
      const int x = 3 * kCell * empty;
      graph.FillRect(x + 2, y + 4, 3 * kCell - 4, 8, kLine);
      graph.FillRect(x + 3, y + 5, 3 * kCell - 6, 6, empty ? 0x202020 : fills[style]);
    }
  }
  return WriteScrambledPicture(graph, path, title);
}

// A scene for the title: a sky from top to bottom colour, a row of hills and
// the demo's name. Drawn without a font when the machine has none. The first
// title picture is the scene at night, the second at dawn.
void DrawTitleScene(CDib& picture, int skyTop, int skyBottom, int hills, int text) {
  // A tint multiplies what is there: white takes the tint's own colours.
  picture.FillRect(0, 0, kScreenW, kScreenH, 0xFFFFFF);
  picture.VerticalTint(0, 0, kScreenW, kScreenH, skyTop, skyBottom);
  for (int x = 0; x < kScreenW; ++x) {
    const double wave = std::sin(x / 97.0) * 28 + std::sin(x / 41.0 + 1.3) * 12;
    const int top = 360 + static_cast<int>(wave);
    picture.FillRect(x, top, 1, kScreenH - top, hills);
  }
  CFont large(-56, kFontWeightBold, false, 0, nullptr);
  CFont small(-24, kFontWeightNormal, false, 0, nullptr);
  picture.DrawText(172, 196, "lumox2run", &large, text, 256);
  picture.DrawText(256, 268, "デモシナリオ", &small, text, 256);
}

}  // namespace

// Scrambles the picture with the title and writes it. Pixels are kept to
// their low 24 bits first: the file keeps no more, and the scrambler's sums
// must be the ones the player computes from the file.
bool WriteScrambledPicture(CDib& picture, const std::filesystem::path& path, const char* title) {
  const int count = picture.GetWidth() * picture.GetHeight();
  for (int i = 0; i < count; ++i) picture.Pixels()[i] &= 0xFFFFFF;
  ScramblePicture(picture, title);
  return picture.SaveFile(path.string().c_str());
}

bool WriteWindowSkin(const std::filesystem::path& dataDir, const char* title, std::uint32_t colourKey,
                     std::string* reason) {
  const int key = static_cast<int>(colourKey & 0xFFFFFF);
  for (const auto& [name, write] : {std::pair{"_Frame.bmp", &WriteFrameSkin}, {"_Graph.bmp", &WriteGraphSkin}}) {
    if (!write(dataDir / name, title, key)) {
      if (reason) *reason = "cannot write " + (dataDir / name).string();
      return false;
    }
  }
  return true;
}

bool WriteDemoPictures(const std::filesystem::path& dataDir, const char* title, std::uint32_t colourKey,
                       std::string* reason) {
  auto failed = [&](const char* name) {
    if (reason) *reason = "cannot write " + (dataDir / name).string();
    return false;
  };
  if (!WriteWindowSkin(dataDir, title, colourKey, reason)) return false;
  CDib night(kScreenW, kScreenH);
  DrawTitleScene(night, 0x050A20, 0x283868, 0x101C18, 0xC8D0F0);
  if (!WriteScrambledPicture(night, dataDir / "_Opening1.bmp", title)) return failed("_Opening1.bmp");
  CDib dawn(kScreenW, kScreenH);
  DrawTitleScene(dawn, 0x3860A0, 0xF0C080, 0x305830, 0xFFFFFF);
  if (!WriteScrambledPicture(dawn, dataDir / "_Opening2.bmp", title)) return failed("_Opening2.bmp");
  return true;
}
