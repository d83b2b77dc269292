#include "tools/lib/DemoScenery.h"

#include <cstdlib>

#include "foundation/graphics/Dib.h"
#include "scenario/ChipRecords.h"
#include "tools/lib/ChipPictures.h"
#include "tools/lib/DemoPictures.h"
#include "tools/lib/RecordBuilders.h"

namespace {

constexpr int kChipW = 40;
// The tallest object, three levels high, is 10 * 3 + 21 rows.
constexpr int kObjectSheetH = 51;

struct BoxColours {
  int top;    // the top face
  int rim;    // the top face's edge
  int left;   // the side facing down-left in the unturned view
  int right;  // the side facing down-right
};

constexpr BoxColours kGrassColours{0x64A848, 0x4C8A34, 0x705030, 0x705030};
constexpr BoxColours kRoadColours{0xC8A878, 0xA08050, 0x705030, 0x705030};
constexpr int kWood = 0x9A6A38;
constexpr int kDarkWood = 0x5A3A18;
constexpr int kGold = 0xE0C040;

// A box seen from the quarter view: a top diamond w pixels high and 2w wide
// (w 20 is a whole cell) over sides `side` rows high, its top corner at
// (cx, top). A surface chip is such a box with the key colour around it.
void DrawBox(CDib& sheet, int cx, int top, int w, int side, const BoxColours& c) {
  const int half = w / 2;
  for (int r = 0; r <= w + side; ++r) {
    const int span = r < half ? 2 * r + 1 : r <= half + side ? w : w - 2 * (r - half - side);
    if (span > 0) {
      sheet.FillRect(cx - span, top + r, span, 1, c.left);
      sheet.FillRect(cx, top + r, span, 1, c.right);
    }
    const int t = half - std::abs(r - half);
    if (r <= w && t >= 0) {
      sheet.FillRect(cx - 2 * t - 1, top + r, 4 * t + 2, 1, c.rim);
      if (t >= 1) sheet.FillRect(cx - 2 * t + 1, top + r, 4 * t - 2, 1, c.top);
    }
  }
}

// Paints on a side of such a box, following the slant of its top edge:
// columns k0 .. k1 - 1 counted from the side's outer corner, rows dy .. dy +
// height - 1 below that edge.
enum class Side { Left, Right };
void PaintSide(CDib& sheet, int cx, int top, int w, Side side, int k0, int k1, int dy, int height, int colour) {
  for (int k = k0; k < k1; ++k) {
    const int x = side == Side::Left ? cx - w + k : cx + w - 1 - k;
    const int y = top + w / 2 + k / 2;
    sheet.FillRect(x, y + dy, 1, height, colour);
  }
}

// A wall of a house, a whole cell three levels high, with windows on both
// sides; the door's wall has a door on its down-left side instead, where
// the keeper stands.
void DrawWall(CDib& sheet, int left, int roof, int roofRim, bool door) {
  const int cx = left + 20;
  DrawBox(sheet, cx, 0, 20, 30, {roof, roofRim, 0xE0D0A8, 0xC8B890});
  PaintSide(sheet, cx, 0, 20, Side::Right, 6, 13, 8, 9, 0x405060);
  if (door) {
    PaintSide(sheet, cx, 0, 20, Side::Left, 6, 15, 12, 19, kDarkWood);
    PaintSide(sheet, cx, 0, 20, Side::Left, 12, 14, 21, 2, kGold);
  } else {
    PaintSide(sheet, cx, 0, 20, Side::Left, 6, 13, 8, 9, 0x405060);
  }
}

// A sign on a post, two levels high, with a picture of what is sold: the
// shop's red bottle (the herb's icon) or the inn's bed.
void DrawSign(CDib& sheet, int left, bool inn) {
  sheet.FillRect(left + 18, 18, 4, 14, kDarkWood);
  sheet.FillRect(left + 5, 1, 30, 19, kDarkWood);
  sheet.FillRect(left + 6, 2, 28, 17, 0xE8D0A0);
  if (inn) {
    sheet.FillRect(left + 9, 5, 3, 11, kDarkWood);
    sheet.FillRect(left + 12, 12, 19, 4, 0xF8F8F8);
    sheet.FillRect(left + 12, 9, 6, 3, 0xF8F8F8);
    sheet.FillRect(left + 18, 10, 13, 4, 0x4868C0);
  } else {
    sheet.FillRect(left + 18, 4, 4, 3, 0xC0C0C0);
    sheet.FillRect(left + 15, 7, 10, 10, 0xD03030);
    sheet.FillRect(left + 16, 8, 2, 4, 0xF09090);
  }
}

// A small chest standing in the middle of its cell, with a gold band and
// lock.
void DrawChest(CDib& sheet, int left) {
  const int cx = left + 20;
  const int top = 8;
  DrawBox(sheet, cx, top, 12, 8, {0xB07830, 0x6A4010, 0x8A5420, 0x744418});
  for (Side side : {Side::Left, Side::Right}) PaintSide(sheet, cx, top, 12, side, 0, 12, 2, 2, kGold);
  PaintSide(sheet, cx, top, 12, Side::Left, 5, 8, 3, 4, kGold);
}

// A fence post with two rails reaching half a cell each way along the
// fence: "/" on screen for frames 0 and 2, "\" for 1 and 3.
void DrawFence(CDib& sheet, int left, int frame) {
  for (int lift : {6, 12}) {
    // Two pixels thick, and never past the chip's own columns.
    for (int dy : {0, 1}) {
      if (frame % 2 == 0) {
        sheet.DrawLine(left, 30 - lift + dy, left + 39, 11 - lift + dy, kWood);
      } else {
        sheet.DrawLine(left, 11 - lift + dy, left + 39, 30 - lift + dy, kWood);
      }
    }
  }
  sheet.FillRect(left + 18, 4, 4, 18, kWood);
  sheet.FillRect(left + 18, 4, 1, 18, kDarkWood);
}

// The gate's post, three levels high, with a red banner: the way out.
void DrawGatePost(CDib& sheet, int left) {
  sheet.FillRect(left + 17, 2, 6, 40, kWood);
  sheet.FillRect(left + 17, 2, 2, 40, kDarkWood);
  sheet.FillRect(left + 16, 0, 8, 3, kDarkWood);
  sheet.FillRect(left + 23, 6, 12, 16, 0xD03030);
  sheet.FillRect(left + 23, 12, 12, 3, 0xF0D040);
}

void DrawBush(CDib& sheet, int left) {
  DrawEllipse(sheet, left + 20, 18, 17, 11, 0x2E6A2A);
  DrawEllipse(sheet, left + 15, 13, 8, 5, 0x3E8A36);
  DrawEllipse(sheet, left + 26, 17, 5, 3, 0x3E8A36);
}

struct ObjectLook {
  demo::ObjectId id;
  const char* name;
  int height;
  bool directional;
};

constexpr ObjectLook kLooks[] = {
    {demo::kShopWall, "道具屋の壁", 3, false}, {demo::kShopDoor, "道具屋の扉", 3, false},
    {demo::kInnWall, "宿屋の壁", 3, false},   {demo::kInnDoor, "宿屋の扉", 3, false},
    {demo::kShopSign, "道具屋の看板", 2, false}, {demo::kInnSign, "宿屋の看板", 2, false},
    {demo::kChest, "宝箱", 1, false},         {demo::kFence, "柵", 1, true},
    {demo::kGatePost, "門柱", 3, false},      {demo::kBush, "茂み", 1, false},
};

int Frames(const ObjectLook& look) { return look.directional ? 4 : 1; }

// Draws one frame of an object with its chip's left edge at left.
void DrawObject(CDib& sheet, demo::ObjectId id, int left, int frame) {
  switch (id) {
    case demo::kShopWall:
    case demo::kShopDoor: DrawWall(sheet, left, 0xC04838, 0x802818, id == demo::kShopDoor); break;
    case demo::kInnWall:
    case demo::kInnDoor: DrawWall(sheet, left, 0x4868C0, 0x203880, id == demo::kInnDoor); break;
    case demo::kShopSign: DrawSign(sheet, left, false); break;
    case demo::kInnSign: DrawSign(sheet, left, true); break;
    case demo::kChest: DrawChest(sheet, left); break;
    case demo::kFence: DrawFence(sheet, left, frame); break;
    case demo::kGatePost: DrawGatePost(sheet, left); break;
    case demo::kBush: DrawBush(sheet, left); break;
  }
}

int ObjectSheetWidth() {
  int frames = 0;
  for (const ObjectLook& look : kLooks) frames += Frames(look);
  return kChipW * frames;
}

bool WriteSurfaceSheet(const std::filesystem::path& path, const char* title, int key) {
  CDib sheet(kChipW * (kDemoMaxThickness + 1), 21 + 10 * kDemoMaxThickness);
  sheet.FillRect(0, 0, sheet.GetWidth(), sheet.GetHeight(), key);
  for (int t = 1; t <= kDemoMaxThickness; ++t) DrawBox(sheet, kChipW * (t - 1) + 20, 0, 20, 10 * t, kGrassColours);
  DrawBox(sheet, kChipW * kDemoMaxThickness + 20, 0, 20, 10, kRoadColours);
  return WriteScrambledPicture(sheet, path, title);
}

bool WriteObjectSheet(const std::filesystem::path& path, const char* title, int key) {
  CDib sheet(ObjectSheetWidth(), kObjectSheetH);
  sheet.FillRect(0, 0, sheet.GetWidth(), sheet.GetHeight(), key);
  int left = 0;
  for (const ObjectLook& look : kLooks) {
    for (int frame = 0; frame < Frames(look); ++frame, left += kChipW) DrawObject(sheet, look.id, left, frame);
  }
  return WriteScrambledPicture(sheet, path, title);
}

CSurfaceData* Surface(int id, const char* name, int minThickness, int maxThickness, int firstChip) {
  auto* surface = Named<CSurfaceData>(id, name);
  surface->m_MinThickness = minThickness;
  surface->m_MaxThickness = maxThickness;
  surface->m_ChipsPerVariant = maxThickness - minThickness + 1;
  for (int t = minThickness; t <= maxThickness; ++t) {
    surface->m_ChipX.push_back(kChipW * (firstChip + t - minThickness));
    surface->m_ChipY.push_back(0);
  }
  return surface;
}

}  // namespace

CSurfaceData* DemoSurfaces() {
  CSurfaceData* grass = Surface(demo::kGrass, "草原", 1, kDemoMaxThickness, 0);
  grass->SetNext(Surface(demo::kRoad, "道", 1, 1, kDemoMaxThickness));
  return grass;
}

// Nothing stands on the objects: they are what the player walks around.
CObjectData* DemoObjects() {
  CObjectData* head = nullptr;
  CObjectData* last = nullptr;
  int left = 0;
  for (const ObjectLook& look : kLooks) {
    auto* object = Named<CObjectData>(look.id, look.name);
    object->m_Height = look.height;
    object->m_Directional = look.directional ? 1 : 0;
    for (int frame = 0; frame < Frames(look); ++frame, left += kChipW) {
      object->m_ChipX.push_back(left);
      object->m_ChipY.push_back(0);
    }
    if (last) {
      last->SetNext(object);
    } else {
      head = object;
    }
    last = object;
  }
  return head;
}

bool WriteDemoScenerySheets(const std::filesystem::path& dataDir, const char* title, std::uint32_t colourKey,
                            std::string* reason) {
  const int key = static_cast<int>(colourKey & 0xFFFFFF);
  for (auto [write, name] : {std::pair{&WriteSurfaceSheet, "_Surface.bmp"}, {&WriteObjectSheet, "_Object.bmp"}}) {
    if (!write(dataDir / name, title, key)) {
      if (reason) *reason = "cannot write " + (dataDir / name).string();
      return false;
    }
  }
  return true;
}
