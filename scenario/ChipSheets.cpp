/*
 * Holds the three chip sheets as shared bitmaps and draws chips from them. LoadSheet fills a sheet
 * and sets its colour key; g_Scenario must be in place first, because its title is passed along
 * for the unscrambling. Drawing takes two steps: ChooseChipStamp turns a mode and effect bits into
 * a stamp, then DrawSheetChip cuts the rectangle to the sheet and calls the matching stamp method.
 */
#include "scenario/ChipSheets.h"

#include <algorithm>
#include <string>

#include "foundation/graphics/Dib.h"
#include "foundation/graphics/PictureAhead.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioOpen.h"

CDib g_SurfaceSheet;
CDib g_ObjectSheet;
CDib g_CharaSheet;

ChipStamp ChooseChipStamp(int mode, std::uint32_t effectBits) {
  // Only the low four bits count, so mode 17 acts as 1. Modes 1 to 3 return at once, whatever the
  // effect bits.
  switch (mode & 15) {
    case 0: break;
    case 1: return ChipStamp::Red;
    case 2: return ChipStamp::Blue;
    case 3: return ChipStamp::Green;
    default: return ChipStamp::None;
  }
  // Lighter wins over darker: bit 1 also sets bit 0.
  if (effectBits & 2) effectBits |= 1;
  // The whole value is compared, so an unlisted bit such as 4 draws nothing. A value of 18 has
  // become 19 here and gives LightHalf.
  switch (effectBits) {
    case 0: return ChipStamp::Plain;
    case 1: return ChipStamp::Dark;
    case 3: return ChipStamp::Light;
    case 16: return ChipStamp::Half;
    case 17: return ChipStamp::DarkHalf;
    case 19: return ChipStamp::LightHalf;
    default: return ChipStamp::None;
  }
}

void DrawSheetChip(const CDib& sheet, CDib* dst, int dx, int dy, const ChipRect& rect, ChipStamp stamp) {
  if (!dst || stamp == ChipStamp::None) return;
  // Cut the chip to the sheet, moving the destination with the cut-off part.
  const std::int64_t left = std::max<std::int64_t>(rect.x, 0);
  const std::int64_t top = std::max<std::int64_t>(rect.y, 0);
  // Summed in 64 bits, so that x + w near the int limit cannot wrap round and defeat the cut.
  const std::int64_t right = std::min<std::int64_t>(static_cast<std::int64_t>(rect.x) + rect.w, sheet.GetWidth());
  const std::int64_t bottom = std::min<std::int64_t>(static_cast<std::int64_t>(rect.y) + rect.h, sheet.GetHeight());
  if (left >= right || top >= bottom) return;
  // With rect.x -5, width 40 and dx 100, left is 0: drawing starts at 105 and 35 columns remain on
  // a wide enough sheet.
  const std::int64_t tx = dx + (left - rect.x);
  const std::int64_t ty = dy + (top - rect.y);
  // A destination this far off any picture shows nothing.
  if (tx < INT32_MIN / 2 || tx > INT32_MAX / 2 || ty < INT32_MIN / 2 || ty > INT32_MAX / 2) return;
  const int x = static_cast<int>(tx);
  const int y = static_cast<int>(ty);
  const int sx = static_cast<int>(left);
  const int sy = static_cast<int>(top);
  const int w = static_cast<int>(right - left);
  const int h = static_cast<int>(bottom - top);
  switch (stamp) {
    case ChipStamp::Plain: sheet.PlainStamp(dst, x, y, sx, sy, w, h); break;
    case ChipStamp::Dark: sheet.DarkStamp(dst, x, y, sx, sy, w, h); break;
    case ChipStamp::Light: sheet.LightStamp(dst, x, y, sx, sy, w, h); break;
    case ChipStamp::Half: sheet.HalfStamp(dst, x, y, sx, sy, w, h); break;
    case ChipStamp::DarkHalf: sheet.DarkHalfStamp(dst, x, y, sx, sy, w, h); break;
    case ChipStamp::LightHalf: sheet.LightHalfStamp(dst, x, y, sx, sy, w, h); break;
    case ChipStamp::Red: sheet.RedStamp(dst, x, y, sx, sy, w, h); break;
    case ChipStamp::Blue: sheet.BlueStamp(dst, x, y, sx, sy, w, h); break;
    case ChipStamp::Green: sheet.GreenStamp(dst, x, y, sx, sy, w, h); break;
    case ChipStamp::None: break;
  }
}

void DrawMarker(CDib* dst, int dx, int dy, int mode) {
  // The editor's marker: a full 40 x 21 picture, so the stamp never reads
  // past it. Its content is left black.
  static CDib marker(40, 21);
  // With no effect bits, mode 0 gives the plain stamp; 4 to 15 draw nothing.
  ChipStamp stamp = ChooseChipStamp(mode & 15, 0);
  DrawSheetChip(marker, dst, dx, dy, ChipRect{0, 0, 40, 21}, stamp);
}

namespace {

struct CChipSheet {
  CDib* sheet;
  const char* name;
};
// The three load functions index this table by position, so its order must stay surface, object,
// character.
const CChipSheet kChipSheets[] = {
    {&g_SurfaceSheet, "_Surface.bmp"}, {&g_ObjectSheet, "_Object.bmp"}, {&g_CharaSheet, "_Character.bmp"}};

bool LoadSheet(const CChipSheet& chips) {
  CDib& sheet = *chips.sheet;
  // Without a scenario there is no title to unscramble with; the 1 x 1 picture replaces whatever
  // the sheet held before.
  if (!g_Scenario) {
    sheet.colorKey = -1;
    sheet.Create(1, 1);
    return false;
  }
  // A missing sheet is a 1 x 1 stand-in, not unscrambled and not keyed.
  const bool loaded = LoadScenarioPicture(sheet, GetScenarioFolder(), chips.name, g_Scenario->m_KeyTitle.GetText(),
                                          AheadUnscramble::kWhenRead);
  sheet.colorKey = loaded ? static_cast<int>(CScenario::GetColorKey()) : -1;
  return loaded;
}

}  // namespace

void AddChipSheetsAhead(std::vector<CPictureRequest>& requests, const std::string& folder) {
  for (const CChipSheet& chips : kChipSheets) {
    requests.push_back(ScenarioPictureRequest(folder, chips.name, AheadUnscramble::kWhenRead));
  }
}

bool LoadSurfaceSheet() { return LoadSheet(kChipSheets[0]); }
bool LoadObjectSheet() { return LoadSheet(kChipSheets[1]); }
bool LoadCharacterSheet() { return LoadSheet(kChipSheets[2]); }
