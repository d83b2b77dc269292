#pragma once
// The three chip sheets (surfaces, objects, characters), loaded at start-up
// from the scenario's DATA folder, and the one way chips are drawn from them.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/graphics/PictureAhead.h"
#include "scenario/ChipRecords.h"

class CDib;

extern CDib g_SurfaceSheet;
extern CDib g_ObjectSheet;
extern CDib g_CharaSheet;

// How a chip is stamped, chosen by the drawing mode and the element's effect
// bits.
enum class ChipStamp { None, Plain, Dark, Light, Half, DarkHalf, LightHalf, Red, Blue, Green };

// Mode & 15: 0 picks by the effect bits (bit 1 counts as bits 0 and 1; any bit
// other than 0, 1 and 4 draws nothing), 1 to 3 the red, blue and green
// stamps, anything else nothing.
ChipStamp ChooseChipStamp(int mode, std::uint32_t effectBits);

// Stamps the chip's rectangle of the sheet onto dst at (dx, dy), cut to the
// sheet first: only the part inside the sheet is drawn, nothing when none is.
void DrawSheetChip(const CDib& sheet, CDib* dst, int dx, int dy, const ChipRect& rect, ChipStamp stamp);

// Each loads "_Surface.bmp", "_Object.bmp" or "_Character.bmp" from the
// scenario's DATA folder, unscrambled with the scenario title and keyed with
// its colour #0. On failure the sheet is a 1 x 1 picture and the result false.
bool LoadSurfaceSheet();
bool LoadObjectSheet();
bool LoadCharacterSheet();
// Asks for the three sheets of the scenario in folder to be read ahead
// during start-up (see foundation/graphics/PictureAhead.h); the loads above
// take them.
void AddChipSheetsAhead(std::vector<CPictureRequest>& requests, const std::string& folder);

// The editor's 40 x 21 marker, stamped at (dx, dy) with the stamp that mode
// picks for it (red, blue, green, or plain black).
void DrawMarker(CDib* dst, int dx, int dy, int mode);
