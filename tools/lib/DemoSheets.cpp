/*
 * Paints five pictures from plain rectangles, lines and ellipses and hands each finished one to
 * WriteScrambledPicture together with the title. WriteDemoSheets is the entry: it reduces the
 * colour key to 24 bits, runs the painters one after another and stops at the first failure,
 * leaving the pictures already written in place. Four painters flood their sheet with the key
 * before drawing; the game-over picture has a background of its own. Positions are computed from
 * DemoChipRow and DemoIcon, so the order of those enums decides where a picture lies.
 */
#include "tools/lib/DemoSheets.h"

#include "foundation/graphics/Dib.h"
#include "foundation/platform/Font.h"
#include "tools/lib/ChipPictures.h"
#include "tools/lib/DemoPictures.h"

namespace {

// The header states the chip size again, and DemoChipTop multiplies by 51 itself, so a change here
// has to be made there too.
constexpr int kChipW = 40;
constexpr int kChipH = 51;
// Item picture positions are given as 64 * icon in the header, so this size has to agree with it.
constexpr int kIcon = 64;

struct Figure {
  int body;
  int head;
};

// One chip: a body and a head on the key colour, with a dark mark on the
// side the figure faces, so the four facings can be told apart on the map.
void DrawFigure(CDib& sheet, int x, int y, int dir, const Figure& figure) {
  // The figure stays inside its 40 x 51 chip: the head takes rows 8 to 20 and the body rows 22 to
  // 47, so nothing spills into a neighbour.
  sheet.FillRect(x + 12, y + 22, 16, 26, figure.body);
  sheet.FillRect(x + 14, y + 8, 12, 13, figure.head);
  // Facings 0 and 2 put the mark two pixels outside the head, on the left and on the right; facing
  // 1 puts it near the top left of the head and facing 3 lower on the right. The mask with 3 keeps
  // the index within the four entries.
  const int markX[4] = {x + 12, x + 14, x + 24, x + 22};
  const int markY[4] = {y + 12, y + 10, y + 12, y + 16};
  sheet.FillRect(markX[dir & 3], markY[dir & 3], 4, 4, 0x202020);
}

// What tells the townspeople apart besides their clothes: the shopkeeper's
// green apron and cap, the innkeeper's white apron and red scarf, the
// villager's straw hat.
void DrawDress(CDib& sheet, int x, int y, DemoChipRow row) {
  // Painted over a finished figure, so it has to follow DrawFigure. The hero and the companion
  // reach the default and keep their plain clothes.
  switch (row) {
    case DemoChipRow::Shopkeeper:
      sheet.FillRect(x + 14, y + 30, 12, 18, 0x40A050);
      sheet.FillRect(x + 13, y + 6, 14, 4, 0x40A050);
      break;
    case DemoChipRow::Innkeeper:
      sheet.FillRect(x + 14, y + 30, 12, 18, 0xF0F0F0);
      sheet.FillRect(x + 14, y + 6, 12, 5, 0xC03030);
      break;
    case DemoChipRow::Villager:
      // The brim covers rows 9 to 11 and so ends just above the marks of facings 0, 2 and 3, which
      // start at row 12 or lower.
      sheet.FillRect(x + 8, y + 9, 24, 3, 0xE8C860);
      sheet.FillRect(x + 14, y + 4, 12, 5, 0xE8C860);
      break;
    default: break;
  }
}

// A slime: a green mound, flat where it sits on the ground, with a dark eye
// on the side it faces.
void DrawSlime(CDib& sheet, int x, int y, int dir, int key) {
  DrawEllipse(sheet, x + 20, y + 38, 15, 12, 0x40A040);
  // The mound reaches down to about row 50. Putting the key colour back over rows 46 to 50 cuts it
  // flat, so this has to come after the mound is drawn.
  sheet.FillRect(x, y + 46, kChipW, kChipH - 46, key);
  DrawEllipse(sheet, x + 16, y + 34, 4, 3, 0x80E080);
  const int eyeX[4] = {x + 10, x + 14, x + 26, x + 22};
  const int eyeY[4] = {y + 36, y + 33, y + 36, y + 40};
  sheet.FillRect(eyeX[dir & 3], eyeY[dir & 3], 4, 4, 0x202020);
}

// The sheet is 160 x 306: four facings of 40 across and six rows of 51 down. The chip for row 3,
// facing 2 starts at (80, 153).
bool WriteCharacterSheet(const std::filesystem::path& path, const char* title, int key) {
  const int rows = static_cast<int>(DemoChipRow::Count);
  CDib sheet(4 * kChipW, rows * kChipH);
  sheet.FillRect(0, 0, sheet.GetWidth(), sheet.GetHeight(), key);
  // Indexed by row, so there has to be one entry for each DemoChipRow before Count, in the same
  // order; a new row without colours would read past the end. The third entry holds the place of
  // Monster, which DrawSlime paints in its own colours.
  const Figure figures[] = {{0x3050C0, 0xF0C8A0}, {0xC04080, 0xF0C8A0}, {0x40A040, 0x80E080},
                            {0x906040, 0xF0C8A0}, {0x605090, 0xF0C8A0}, {0xB08040, 0xE8B890}};
  for (int row = 0; row < rows; ++row) {
    const auto kind = static_cast<DemoChipRow>(row);
    for (int dir = 0; dir < 4; ++dir) {
      if (kind == DemoChipRow::Monster) {
        DrawSlime(sheet, dir * kChipW, row * kChipH, dir, key);
        continue;
      }
      DrawFigure(sheet, dir * kChipW, row * kChipH, dir, figures[row]);
      DrawDress(sheet, dir * kChipW, row * kChipH, kind);
    }
  }
  return WriteScrambledPicture(sheet, path, title);
}

// Simple shapes, one per item, on the key colour.
bool WriteItemSheet(const std::filesystem::path& path, const char* title, int key) {
  CDib sheet(static_cast<int>(DemoIcon::Count) * kIcon, kIcon);
  sheet.FillRect(0, 0, sheet.GetWidth(), sheet.GetHeight(), key);
  // Left edge of an icon's cell: Potion is 3, so its cell starts at 192. The offsets added below
  // are relative to that cell.
  auto at = [](DemoIcon icon) { return static_cast<int>(icon) * kIcon; };
  sheet.BoldLine(at(DemoIcon::Bow) + 16, 8, at(DemoIcon::Bow) + 16, 56, 0xA06020);
  sheet.DrawLine(at(DemoIcon::Bow) + 16, 8, at(DemoIcon::Bow) + 44, 32, 0x804010);
  sheet.DrawLine(at(DemoIcon::Bow) + 44, 32, at(DemoIcon::Bow) + 16, 56, 0x804010);
  // Three slanted shafts 12 pixels apart: their lower ends are at 14, 26 and 38 and their upper
  // ends 8 pixels further right.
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
  // The sheet has room for five faces; the three cells after the first two stay in the key colour.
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
  // Each row gives the red end and then the white end, and both halves meet in the middle at (32,
  // 16). For direction 1 the picture starts at y 32, so the red half runs from (52, 40) to (32,
  // 48).
  const int ends[4][4] = {{12, 8, 52, 24}, {52, 8, 12, 24}, {52, 24, 12, 8}, {12, 24, 52, 8}};
  for (int dir = 0; dir < 4; ++dir) {
    const int y = 32 * dir;
    sheet.BoldLine(ends[dir][0], y + ends[dir][1], 32, y + 16, 0xE04040);
    sheet.BoldLine(32, y + 16, ends[dir][2], y + ends[dir][3], 0xE0E0E0);
  }
  return WriteScrambledPicture(sheet, path, title);
}

// Takes no key, because the whole 640 x 480 area is painted.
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
  // Drops the top byte, so that 0xFF123456 fills as 0x123456.
  const int key = static_cast<int>(colourKey & 0xFFFFFF);
  // Returns false so that a caller can report and leave in one statement; a null reason is
  // skipped.
  auto failed = [&](const char* name) {
    if (reason) *reason = "cannot write " + (dataDir / name).string();
    return false;
  };
  if (!WriteCharacterSheet(dataDir / "_Character.bmp", title, key)) return failed("_Character.bmp");
  if (!WriteItemSheet(dataDir / "_Item.bmp", title, key)) return failed("_Item.bmp");
  if (!WriteFaceSheet(dataDir / "_Face.bmp", title, key)) return failed("_Face.bmp");
  if (!WriteCompassSheet(dataDir / "_Compass.bmp", title, key)) return failed("_Compass.bmp");
  if (!WriteGameOverPicture(dataDir / "_GameOver.bmp", title)) return failed("_GameOver.bmp");
  return true;
}
