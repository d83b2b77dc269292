#include "tools/lib/DemoMaps.h"

#include <string_view>
#include <vector>

#include "foundation/graphics/Dib.h"
#include "scenario/ChipRecords.h"
#include "scenario/MapElement.h"
#include "tools/lib/DemoPictures.h"
#include "tools/lib/DemoScenery.h"
#include "tools/lib/ScenarioWriter.h"

namespace {

// A map drawn as text, one character a cell, row by row (y), x along each
// row:
//   .  grass            h  grass one level higher (a hill)
//   #  road             S  shop wall      D  shop door    s  shop sign
//   I  inn wall         R  inn door       i  inn sign     c  chest
//   f  fence along y    G  gate post      b  bush
// Every object stands on grass.
struct DemoMap {
  const char* file;
  const char* name;
  const char* function;
  const char* picture;
  std::vector<std::string_view> rows;
};

// The town: the shop and the inn at the back with their keepers in front of
// the doors, the road from the arrival to both and out through the gate in
// the east fence, the chest by the villager's corner.
const DemoMap kTown{"Start.map", "町", "Town", "Town.bmp",
                    {
                        "...SSS.III.f",
                        "...SDS.IRI.f",
                        "....#s..#i.f",
                        "....#...#..f",
                        "....#...#..f",
                        "....#...#..G",
                        "############",
                        "...........G",
                        ".........c.f",
                        "...........f",
                        "...........f",
                        "...........f",
                    }};

// The field: the way back to the town is the gap in the bushes on the west
// edge. The party arrives in the gap: the hero on the road, where a slime
// can only come at him from the front, the companion in the nook beside
// him.
const DemoMap kField{"Field.map", "草原", "Field", "Field.bmp",
                     {
                         "b...............",
                         "b...............",
                         "b.....hhhh......",
                         "b.....hhhh......",
                         "b.....hhhh......",
                         "b.....hhhh......",
                         "bbb.............",
                         "bb.b............",
                         "####............",
                         "bbbb............",
                         "b...............",
                         "b...............",
                         "b...............",
                         "b...............",
                         "b...............",
                         "b...............",
                     }};

int Width(const DemoMap& map) { return static_cast<int>(map.rows.front().size()); }
int Height(const DemoMap& map) { return static_cast<int>(map.rows.size()); }

// The object a cell's letter stands for, 0 for none.
int ObjectOf(char cell) {
  switch (cell) {
    case 'S': return demo::kShopWall;
    case 'D': return demo::kShopDoor;
    case 's': return demo::kShopSign;
    case 'I': return demo::kInnWall;
    case 'R': return demo::kInnDoor;
    case 'i': return demo::kInnSign;
    case 'c': return demo::kChest;
    case 'f': return demo::kFence;
    case 'G': return demo::kGatePost;
    case 'b': return demo::kBush;
    default: return 0;
  }
}

template <class Record>
const Record* Find(const Record* head, int id) {
  for (; head; head = static_cast<const Record*>(head->GetNext())) {
    if (head->GetId() == id) return head;
  }
  return nullptr;
}

CMapCell* MakeColumn(char cell, int x, int y, const CSurfaceData* surfaces, const CObjectData* objects) {
  const CSurfaceData* ground = Find(surfaces, cell == '#' ? demo::kRoad : demo::kGrass);
  auto* column = new CMapCell(x, y, 0, cell == 'h' ? 2 : 1, ground, 4);
  // The fence runs along y: variant 0.
  if (const int object = ObjectOf(cell)) column->m_Objects = new CMapObject(x, y, 0, Find(objects, object), 0);
  return column;
}

bool WriteMap(const std::filesystem::path& root, const DemoMap& map, const CSurfaceData* surfaces,
              const CObjectData* objects, std::string* reason) {
  MapHeader header;
  header.name = map.name;
  header.mapFunction = map.function;
  header.picture = map.picture;
  header.viewCenterX = 8 * Width(map);
  header.viewCenterY = 8 * Height(map);
  header.width = Width(map);
  header.height = Height(map);
  std::vector<CMapCell*> columns;
  for (int y = 0; y < Height(map); ++y) {
    for (int x = 0; x < Width(map); ++x) columns.push_back(MakeColumn(map.rows[y][x], x, y, surfaces, objects));
  }
  Bytes bytes;
  const bool built = BuildMapPayload(header, columns, bytes, reason);
  for (CMapCell* column : columns) delete column;
  if (!built) return false;
  const std::filesystem::path path = root / "MAP" / map.file;
  if (!WriteMapFile(path.string(), bytes)) {
    if (reason) *reason = "cannot write " + path.string();
    return false;
  }
  return true;
}

// The colour of a cell in the map view's picture.
int PictureColour(char cell, int x, int y) {
  switch (cell) {
    case 'h': return 0x407030;
    case '#': return 0xC8A878;
    case 'S':
    case 's': return 0xC04838;
    case 'I':
    case 'i': return 0x4868C0;
    case 'D':
    case 'R': return 0x5A3A18;
    case 'c': return 0xE0C040;
    case 'f':
    case 'G': return 0x9A6A38;
    case 'b': return 0x2E6A2A;
    default: return (x + y) % 2 ? 0x60A040 : 0x68A848;
  }
}

// The map's picture for the map view: 16 pixels a cell.
bool WritePicture(const std::filesystem::path& root, const DemoMap& map, const char* title, std::string* reason) {
  CDib picture(16 * Width(map), 16 * Height(map));
  for (int y = 0; y < Height(map); ++y) {
    for (int x = 0; x < Width(map); ++x) picture.FillRect(16 * x, 16 * y, 16, 16, PictureColour(map.rows[y][x], x, y));
  }
  const std::filesystem::path path = root / "DATA" / map.picture;
  if (!WriteScrambledPicture(picture, path, title)) {
    if (reason) *reason = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace

bool WriteDemoMaps(const std::filesystem::path& root, const char* title, const CSurfaceData* surfaces,
                   const CObjectData* objects, std::string* reason) {
  for (const DemoMap* map : {&kTown, &kField}) {
    if (!WriteMap(root, *map, surfaces, objects, reason) || !WritePicture(root, *map, title, reason)) return false;
  }
  return true;
}
