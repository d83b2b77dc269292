/*
 * Builds test maps by way of the file format: the columns from make are written row by row into a
 * payload, deleted, and read back as g_Map.
 */
#include "MapFixture.h"

#include "tools/lib/ScenarioWriter.h"

void MapTest::BuildMap(int w, int h, const std::function<CMapCell*(int, int)>& make) {
  MapHeader header;
  header.name = "T";
  header.width = w;
  header.height = h;
  std::vector<CMapCell*> columns;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) columns.push_back(make(x, y));
  }
  Bytes bytes;
  ASSERT_TRUE(BuildMapPayload(header, columns, bytes));
  for (CMapCell* c : columns) delete c;
  CFileStream stream;
  ASSERT_TRUE(OpenOverBytes(dir, bytes, stream));
  ClearMapCharas();
  delete g_Map;
  g_Map = new CMap();
  // A string precedes the map in the payload and must be read first.
  CString leading;
  ASSERT_TRUE(leading.Load(stream) && g_Map->Load(stream));
}
