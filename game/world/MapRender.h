#pragma once
// The quarter-view map drawing: every column of g_Map back to front for the
// view, each column bottom-up (blocks, the characters on them, the objects
// placed on them with their characters), the light mode applied and the
// animated blocks and objects moved on in advancing draws. CMap::Render and
// CMap::RenderWithArea are the entry points (scenario/Map.h).

#include <cstdint>

class CSurfaceData;
class CObjectData;

// The marking of the column being drawn: 0 none, 1 red, 2 blue. Set only
// inside CMap::RenderWithArea.
extern int g_AreaMark;

// A surface chip of that thickness and variant at (sx, sy); nothing outside
// the record's thickness range or chips.
void DrawSurfaceChip(const CSurfaceData& surface, std::int64_t sx, std::int64_t sy, int thickness, int variant,
                     std::uint32_t effectBits);
// An object chip (frame = variant for directional records); a large one
// reaches 20 px left and 10 px up.
void DrawObjectChip(const CObjectData& object, std::int64_t sx, std::int64_t sy, int frame, std::uint32_t effectBits);
