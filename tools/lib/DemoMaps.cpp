#include "tools/lib/DemoMaps.h"

#include <vector>

#include "foundation/graphics/Dib.h"
#include "scenario/MapElement.h"
#include "tools/lib/DemoPictures.h"
#include "tools/lib/ScenarioWriter.h"

namespace {

struct DemoMap {
  const char* file;
  const char* name;
  const char* function;
  const char* picture;
  int size;
  // Cells inside this rectangle stand one level higher (none when empty).
  int hillX0, hillY0, hillX1, hillY1;
};

constexpr DemoMap kTown{"Start.map", "町", "Town", "Town.bmp", 12, 0, 0, -1, -1};
constexpr DemoMap kField{"Field.map", "草原", "Field", "Field.bmp", 16, 6, 2, 9, 5};

bool OnHill(const DemoMap& map, int x, int y) {
  return x >= map.hillX0 && x <= map.hillX1 && y >= map.hillY0 && y <= map.hillY1;
}

bool WriteMap(const std::filesystem::path& root, const DemoMap& map, const CSurfaceData* surface,
              std::string* reason) {
  MapHeader header;
  header.name = map.name;
  header.mapFunction = map.function;
  header.picture = map.picture;
  header.viewCenterX = 8 * map.size;
  header.viewCenterY = 8 * map.size;
  header.width = map.size;
  header.height = map.size;
  std::vector<CMapCell*> columns;
  for (int y = 0; y < map.size; ++y) {
    for (int x = 0; x < map.size; ++x) columns.push_back(new CMapCell(x, y, 0, OnHill(map, x, y) ? 2 : 1, surface, 4));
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

// The map's picture for the map view: 16 pixels a cell, the hill darker.
bool WritePicture(const std::filesystem::path& root, const DemoMap& map, const char* title, std::string* reason) {
  CDib picture(16 * map.size, 16 * map.size);
  for (int y = 0; y < map.size; ++y) {
    for (int x = 0; x < map.size; ++x) {
      const int colour = OnHill(map, x, y) ? 0x407030 : ((x + y) % 2 ? 0x60A040 : 0x68A848);
      picture.FillRect(16 * x, 16 * y, 16, 16, colour);
    }
  }
  const std::filesystem::path path = root / "DATA" / map.picture;
  if (!WriteScrambledPicture(picture, path, title)) {
    if (reason) *reason = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace

bool WriteDemoMaps(const std::filesystem::path& root, const char* title, const CSurfaceData* surface,
                   std::string* reason) {
  for (const DemoMap* map : {&kTown, &kField}) {
    if (!WriteMap(root, *map, surface, reason) || !WritePicture(root, *map, title, reason)) return false;
  }
  return true;
}
