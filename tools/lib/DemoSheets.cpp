#include "tools/lib/DemoSheets.h"

#include "foundation/graphics/Dib.h"
#include "foundation/platform/Font.h"
#include "tools/lib/DemoPictures.h"

namespace {

constexpr int kChipW = 40;
constexpr int kChipH = 51;
constexpr int kIcon = 64;

struct Figure {
  int body;
  int head;
};

// One chip: a body and a head on the key colour, with a dark mark on the
// side the figure faces, so the four facings can be told apart on the map.
void DrawFigure(CDib& sheet, int x, int y, int dir, const Figure& figure) {
  sheet.FillRect(x + 12, y + 22, 16, 26, figure.body);
  sheet.FillRect(x + 14, y + 8, 12, 13, figure.head);
  const int markX[4] = {x + 12, x + 14, x + 24, x + 22};
  const int markY[4] = {y + 12, y + 10, y + 12, y + 16};
  sheet.FillRect(markX[dir & 3], markY[dir & 3], 4, 4, 0x202020);
}

// A column of grass t levels thick: a diamond top face 40 x 20 with a
// darker rim, earth sides of 10 pixels a level below it, the key colour
// around, so the cells of the map can be told apart.
void DrawColumn(CDib& sheet, int left, int thickness, int key) {
  const int rows = 21 + 10 * thickness;
  sheet.FillRect(left, 0, 40, rows, key);
  const int sideEnd = 10 + 10 * thickness;
  for (int r = 0; r < rows; ++r) {
    const int half = r < 10 ? 2 * r + 1 : r <= sideEnd ? 20 : 20 - 2 * (r - sideEnd);
    if (half > 0) sheet.FillRect(left + 20 - half, r, 2 * half, 1, 0x705030);
    const int top = 10 - (r < 10 ? 10 - r : r - 10);
    if (r <= 20 && top >= 0) {
      sheet.FillRect(left + 20 - 2 * top - 1, r, 4 * top + 2, 1, 0x4C8A34);
      if (top >= 1) sheet.FillRect(left + 20 - 2 * top + 1, r, 4 * top - 2, 1, 0x64A848);
    }
  }
}

bool WriteSurfaceSheet(const std::filesystem::path& path, const char* title, int key) {
  CDib sheet(40 * kDemoMaxThickness, 21 + 10 * kDemoMaxThickness);
  for (int t = 1; t <= kDemoMaxThickness; ++t) DrawColumn(sheet, 40 * (t - 1), t, key);
  return WriteScrambledPicture(sheet, path, title);
}

bool WriteCharacterSheet(const std::filesystem::path& path, const char* title, int key) {
  const int rows = static_cast<int>(DemoChipRow::Count);
  CDib sheet(4 * kChipW, rows * kChipH);
  sheet.FillRect(0, 0, sheet.GetWidth(), sheet.GetHeight(), key);
  const Figure figures[] = {{0x3050C0, 0xF0C8A0}, {0xC04080, 0xF0C8A0}, {0x40A040, 0x80E080}, {0x907050, 0xE0B890}};
  for (int row = 0; row < rows; ++row) {
    for (int dir = 0; dir < 4; ++dir) DrawFigure(sheet, dir * kChipW, row * kChipH, dir, figures[row]);
  }
  return WriteScrambledPicture(sheet, path, title);
}

// Simple shapes, one per item, on the key colour.
bool WriteItemSheet(const std::filesystem::path& path, const char* title, int key) {
  CDib sheet(static_cast<int>(DemoIcon::Count) * kIcon, kIcon);
  sheet.FillRect(0, 0, sheet.GetWidth(), sheet.GetHeight(), key);
  auto at = [](DemoIcon icon) { return static_cast<int>(icon) * kIcon; };
  sheet.BoldLine(at(DemoIcon::Bow) + 16, 8, at(DemoIcon::Bow) + 16, 56, 0xA06020);
  sheet.DrawLine(at(DemoIcon::Bow) + 16, 8, at(DemoIcon::Bow) + 44, 32, 0x804010);
  sheet.DrawLine(at(DemoIcon::Bow) + 44, 32, at(DemoIcon::Bow) + 16, 56, 0x804010);
  for (int i = 0; i < 3; ++i) sheet.DrawLine(at(DemoIcon::Arrows) + 14 + 12 * i, 52, at(DemoIcon::Arrows) + 22 + 12 * i, 10, 0xC0A060);
  sheet.FillRect(at(DemoIcon::Armor) + 14, 12, 36, 42, 0x906030);
  sheet.FillRect(at(DemoIcon::Potion) + 24, 10, 16, 10, 0xC0C0C0);
  sheet.FillRect(at(DemoIcon::Potion) + 18, 20, 28, 32, 0xD03030);
  sheet.BoldLine(at(DemoIcon::Sword) + 14, 50, at(DemoIcon::Sword) + 50, 14, 0xD0D0E0);
  sheet.FillRect(at(DemoIcon::Sword) + 12, 42, 12, 4, 0x806020);
  sheet.FillRect(at(DemoIcon::Key) + 14, 24, 16, 16, 0xD0B040);
  sheet.FillRect(at(DemoIcon::Key) + 30, 30, 22, 4, 0xD0B040);
  return WriteScrambledPicture(sheet, path, title);
}

// Two 128 x 128 portraits: the hero and the companion.
bool WriteFaceSheet(const std::filesystem::path& path, const char* title, int key) {
  CDib sheet(5 * 128, 128);
  sheet.FillRect(0, 0, sheet.GetWidth(), sheet.GetHeight(), key);
  const Figure faces[] = {{0x3050C0, 0xF0C8A0}, {0xC04080, 0xF0C8A0}};
  for (int i = 0; i < 2; ++i) {
    const int x = 128 * i;
    sheet.FillRect(x + 24, 88, 80, 40, faces[i].body);
    sheet.FillRect(x + 36, 16, 56, 68, faces[i].head);
    sheet.FillRect(x + 48, 40, 8, 8, 0x202020);
    sheet.FillRect(x + 72, 40, 8, 8, 0x202020);
  }
  return WriteScrambledPicture(sheet, path, title);
}

// Four 64 x 32 pictures stacked, one per view direction: a needle turned a
// quarter further each time.
bool WriteCompassSheet(const std::filesystem::path& path, const char* title, int key) {
  CDib sheet(64, 128);
  sheet.FillRect(0, 0, 64, 128, key);
  const int ends[4][4] = {{12, 8, 52, 24}, {52, 8, 12, 24}, {52, 24, 12, 8}, {12, 24, 52, 8}};
  for (int dir = 0; dir < 4; ++dir) {
    const int y = 32 * dir;
    sheet.BoldLine(ends[dir][0], y + ends[dir][1], 32, y + 16, 0xE04040);
    sheet.BoldLine(32, y + 16, ends[dir][2], y + ends[dir][3], 0xE0E0E0);
  }
  return WriteScrambledPicture(sheet, path, title);
}

bool WriteGameOverPicture(const std::filesystem::path& path, const char* title) {
  CDib picture(640, 480);
  picture.FillRect(0, 0, 640, 480, 0x100000);
  CFont large(-56, kFontWeightBold, false, 0, nullptr);
  picture.DrawText(188, 200, "GAME OVER", &large, 0xC03030, 256);
  return WriteScrambledPicture(picture, path, title);
}

}  // namespace

bool WriteDemoSheets(const std::filesystem::path& dataDir, const char* title, std::uint32_t colourKey,
                     std::string* reason) {
  const int key = static_cast<int>(colourKey & 0xFFFFFF);
  auto failed = [&](const char* name) {
    if (reason) *reason = "cannot write " + (dataDir / name).string();
    return false;
  };
  if (!WriteSurfaceSheet(dataDir / "_Surface.bmp", title, key)) return failed("_Surface.bmp");
  if (!WriteCharacterSheet(dataDir / "_Character.bmp", title, key)) return failed("_Character.bmp");
  if (!WriteItemSheet(dataDir / "_Item.bmp", title, key)) return failed("_Item.bmp");
  if (!WriteFaceSheet(dataDir / "_Face.bmp", title, key)) return failed("_Face.bmp");
  if (!WriteCompassSheet(dataDir / "_Compass.bmp", title, key)) return failed("_Compass.bmp");
  if (!WriteGameOverPicture(dataDir / "_GameOver.bmp", title)) return failed("_GameOver.bmp");
  return true;
}
