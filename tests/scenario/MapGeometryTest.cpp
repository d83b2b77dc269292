// Map projections, drawing order, column heights and the column edits of
// the map built-ins, on maps built in memory.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "foundation/core/FileStream.h"
#include "scenario/ChipRecords.h"
#include "scenario/Map.h"
#include "support/ByteBuilder.h"
#include "support/TempDir.h"

namespace {

// A map of the size with one empty placeholder block per column, read the
// way map files are (from the version word on).
void LoadSized(CMap& map, int width, int height) {
  ByteBuilder b;
  b.I32(201).Text("").Text("").Text("").I32(0).I32(0).I32(width).I32(height);
  for (int i = 0; i < width * height; ++i) b.I32(0).I32(0).I32(0).I32(4).U32(0).U32(0).U32(0);
  TempDir dir;
  dir.WriteBytes("map", b.Bytes());
  CFileStream stream;
  ASSERT_TRUE(stream.Open(dir.File("map").c_str(), false));
  ASSERT_TRUE(map.Load(stream));
}

class MapGeometryTest : public ::testing::Test {
 protected:
  MapGeometryTest() {
    surface.SetId(1);
    directional.SetId(2);
    directional.m_Directional = 1;
    tall.SetId(1);
    tall.m_Height = 2;
    flat.SetId(2);
    flatToo.SetId(3);
    wall.SetId(4);
    wall.m_Cutaway.SetId(1);
  }

  CMap map;  // fresh: 32 x 32 empty placeholders
  CSurfaceData surface;
  CSurfaceData directional;
  CObjectData tall;
  CObjectData flat;
  CObjectData flatToo;
  CObjectData wall;
};

TEST_F(MapGeometryTest, FreshMapIsThirtyTwoSquareOfPlaceholders) {
  EXPECT_EQ(map.GetWidth(), 32);
  EXPECT_EQ(map.GetHeight(), 32);
  EXPECT_STREQ(map.m_Name.GetText(), "未定");
  EXPECT_STREQ(map.m_Picture.GetText(), "_Map.bmp");
  int x = 0;
  int y = 0;
  map.GetViewCenter(x, y);
  EXPECT_EQ(x, 128);
  EXPECT_EQ(y, 128);
  EXPECT_EQ(map.GetPassability(31, 31), 2);
  map.Clear();
  EXPECT_EQ(map.GetWidth(), 0);
  EXPECT_EQ(map.GetPassability(0, 0), 2);
  EXPECT_FALSE(map.SetSurface(0, 0, &surface, 0, 1, 4, 0));
}

TEST_F(MapGeometryTest, CellsAndPositionsProjectInEveryDirection) {
  LoadSized(map, 4, 3);  // not square, so swapped sizes show
  struct Case {
    int dir;
    int cellX, cellY;    // CellToScreen of cell (1, 2) with origin (100, 50)
    int worldX, worldY;  // WorldToScreen of (1.0, 2.0) at height 1
  };
  const Case cases[] = {{0, 60, 80, 80, 80}, {1, 60, 60, 80, 60}, {2, 120, 70, 140, 70}, {3, 80, 90, 100, 90}};
  for (const Case& c : cases) {
    int sx = 0;
    int sy = 0;
    map.CellToScreen(sx, sy, 1, 2, 100, 50, c.dir);
    EXPECT_EQ(sx, c.cellX) << c.dir;
    EXPECT_EQ(sy, c.cellY) << c.dir;
    map.WorldToScreen(sx, sy, 1.0f, 2.0f, 1.0f, 100, 50, c.dir);
    EXPECT_EQ(sx, c.worldX) << c.dir;
    EXPECT_EQ(sy, c.worldY) << c.dir;
  }
  // -0.5 pixels truncate toward zero, to 0.
  int sx = 7;
  int sy = 7;
  map.WorldToScreen(sx, sy, 0.0f, 0.025f, 1.05f, 0, 0, 0);
  EXPECT_EQ(sx, 0);
  EXPECT_EQ(sy, 0);
}

TEST_F(MapGeometryTest, DrawOrderVisitsCellsBackToFront) {
  LoadSized(map, 4, 3);
  for (int dir = 0; dir < 4; ++dir) {
    int x = 0;
    int y = 0;
    int* inner = nullptr;
    int* outer = nullptr;
    int is = 0, os = 0, ie = 0, oe = 0, istep = 0, ostep = 0;
    map.GetDrawOrder(inner, outer, &x, &y, is, os, ie, oe, istep, ostep, dir);
    ASSERT_NE(inner, outer);
    // Each inner step moves one cell right-down on screen (u + 1), each
    // outer step one cell left-down (v + 1), starting at u = v = 0.
    const int uCount = (dir % 2 == 0) ? 4 : 3;
    int visited = 0;
    for (*outer = os; *outer != oe; *outer += ostep) {
      for (*inner = is; *inner != ie; *inner += istep) {
        int sx = 0;
        int sy = 0;
        map.CellToScreen(sx, sy, x, y, 0, 0, dir);
        const int u = visited % uCount;
        const int v = visited / uCount;
        EXPECT_EQ(sx, (u - v - 1) * 20) << dir << " " << visited;
        EXPECT_EQ(sy, (u + v) * 10) << dir << " " << visited;
        ++visited;
      }
    }
    EXPECT_EQ(visited, 12) << dir;
  }
}

TEST_F(MapGeometryTest, TopPositionsAndParity) {
  CMapElement element(10, 10, 2, 3);  // h = 5 from the ground: k = 2, odd
  const int expected[4][2] = {{8, 8}, {8, 12}, {12, 12}, {12, 8}};
  for (int dir = 0; dir < 4; ++dir) {
    int x = 0;
    int y = 0;
    EXPECT_EQ(element.GetTopPosition(x, y, dir, 0), 1);
    EXPECT_EQ(x, expected[dir][0]);
    EXPECT_EQ(y, expected[dir][1]);
  }
  int x = -7;
  int y = -7;
  EXPECT_EQ(element.GetTopPosition(x, y, 0, -8), 1);  // h = -3: k = -1
  EXPECT_EQ(x, 11);
  EXPECT_EQ(y, 11);
  x = y = -7;
  element.GetTopPosition(x, y, 4, 0);
  EXPECT_EQ(x, -7);  // no direction above 3
  // Gaps and thicknesses at the ends of the range do not overflow.
  CMapElement extreme(0, 0, INT32_MAX, INT32_MAX);
  EXPECT_EQ(extreme.GetTopPosition(x, y, 0, INT32_MAX), 1);
}

TEST_F(MapGeometryTest, ColumnHeightsCountOnlyTheTopmostBlocksObjects) {
  ASSERT_TRUE(map.SetSurface(0, 0, &surface, 0, 2, 4, 1));
  ASSERT_TRUE(map.SetObject(0, 0, &tall, 2, 4, 0));        // on the lower block
  ASSERT_TRUE(map.SetSurface(0, 0, &surface, 6, 1, 4, 0));  // above the object
  CMapCell* column = map.GetColumn(0, 0);
  EXPECT_EQ(column->GetColumnHeight(false), 7);
  EXPECT_EQ(column->GetColumnHeight(true), 7);
  ASSERT_TRUE(map.SetObject(0, 0, &tall, 7, 4, 0));
  EXPECT_EQ(column->GetColumnHeight(false), 7);
  EXPECT_EQ(column->GetColumnHeight(true), 9);
}

TEST_F(MapGeometryTest, SetSurfaceCases) {
  struct Case {
    const char* what;
    int thickness0;  // the column first becomes one block of this thickness (-1: leave the placeholder)
    const CSurfaceData* surface;
    int height, thickness, flags;
    bool result;
    int blocks;       // blocks in the column afterwards
    int topGap;       // gap of the topmost block
    int topThickness;
  };
  const Case cases[] = {
      {"on the top", 2, &surface, 2, 1, 0, true, 2, 0, 1},
      {"below the top", 2, &surface, 1, 1, 0, false, 1, 0, 2},
      {"flat placeholder, any height", -1, &surface, 5, 1, 0, true, 1, 5, 1},
      {"flat surface, at its top", 0, &surface, 0, 1, 0, true, 1, 0, 1},
      {"flat surface, above its top", 0, &surface, 3, 1, 0, true, 2, 3, 1},
      {"relative", 1, &surface, 2, 1, 16, true, 2, 2, 1},
      {"replace, relative", 3, &surface, 1, 1, 17, true, 1, 4, 1},
      {"remove the only block", 1, nullptr, 0, 0, 0, true, 1, 0, 0},
      {"clear", 1, nullptr, 0, 0, 1, true, 1, 0, 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(map.SetSurface(3, 3, nullptr, 0, 0, 4, 1));
    if (c.thickness0 >= 0) {
      ASSERT_TRUE(map.SetSurface(3, 3, &surface, 0, c.thickness0, 4, 1));
    }
    EXPECT_EQ(map.SetSurface(3, 3, c.surface, c.height, c.thickness, 4, c.flags), c.result) << c.what;
    CMapCell* column = map.GetColumn(3, 3);
    EXPECT_EQ(CListNode::Count(column), c.blocks) << c.what;
    EXPECT_EQ(column->Topmost()->m_Gap, c.topGap) << c.what;
    EXPECT_EQ(column->Topmost()->m_Thickness, c.topThickness) << c.what;
  }
  EXPECT_FALSE(map.SetSurface(-1, 0, &surface, 0, 1, 4, 0));
  EXPECT_FALSE(map.SetSurface(0, 32, &surface, 0, 1, 4, 0));
  // The constructor keeps a variant only for directional surfaces.
  ASSERT_TRUE(map.SetSurface(1, 1, &surface, 0, 1, 2, 1));
  EXPECT_EQ(map.GetColumn(1, 1)->m_Variant, 4);
  ASSERT_TRUE(map.SetSurface(1, 1, &directional, 0, 1, 2, 1));
  EXPECT_EQ(map.GetColumn(1, 1)->m_Variant, 2);
}

TEST_F(MapGeometryTest, SetObjectCases) {
  ASSERT_TRUE(map.SetSurface(2, 2, &surface, 0, 1, 4, 1));
  CMapCell* column = map.GetColumn(2, 2);
  EXPECT_FALSE(map.SetObject(2, 2, &tall, 0, 4, 0));  // below the top
  ASSERT_TRUE(map.SetObject(2, 2, &tall, 1, 4, 0));
  ASSERT_TRUE(map.SetObject(2, 2, &tall, 0, 4, 16));  // right on the last object
  EXPECT_EQ(CListNode::Count(column->m_Objects), 2);
  EXPECT_EQ(column->m_Objects->Above()->m_Gap, 0);
  EXPECT_EQ(column->GetColumnHeight(true), 5);

  ASSERT_TRUE(map.SetObject(2, 2, nullptr, 0, 4, 0));  // the last one goes
  EXPECT_EQ(CListNode::Count(column->m_Objects), 1);
  ASSERT_TRUE(map.SetObject(2, 2, nullptr, 0, 4, 1));  // all go
  EXPECT_EQ(column->m_Objects, nullptr);

  // A flat object on a flat object at the same height takes its place.
  ASSERT_TRUE(map.SetObject(2, 2, &flat, 1, 4, 0));
  ASSERT_TRUE(map.SetObject(2, 2, &flatToo, 1, 4, 0));
  EXPECT_EQ(CListNode::Count(column->m_Objects), 1);
  EXPECT_EQ(column->m_Objects->m_Object, &flatToo);

  // Replace: a height below the blocks' top fails; otherwise one object.
  EXPECT_FALSE(map.SetObject(2, 2, &tall, 0, 4, 1));
  ASSERT_TRUE(map.SetObject(2, 2, &tall, 3, 4, 1));
  EXPECT_EQ(CListNode::Count(column->m_Objects), 1);
  EXPECT_EQ(column->m_Objects->m_Gap, 2);
  EXPECT_FALSE(map.SetObject(32, 0, &tall, 0, 4, 0));
}

TEST_F(MapGeometryTest, ChipEffectsOnTheColumnOrItsTopmostElement) {
  ASSERT_TRUE(map.SetSurface(0, 0, &surface, 0, 1, 4, 1));
  ASSERT_TRUE(map.SetObject(0, 0, &tall, 1, 4, 0));
  ASSERT_TRUE(map.SetSurface(0, 0, &surface, 3, 1, 4, 0));
  ASSERT_TRUE(map.SetObject(0, 0, &tall, 4, 4, 0));
  ASSERT_TRUE(map.SetObject(0, 0, &tall, 6, 4, 0));
  CMapCell* bottom = map.GetColumn(0, 0);
  CMapCell* top = bottom->Above();
  map.SetChipEffect(0, 0, 3, 2);
  EXPECT_EQ(top->m_Objects->Above()->m_EffectBits, 3u);
  EXPECT_EQ(top->m_Objects->m_EffectBits, 0u);
  EXPECT_EQ(top->m_EffectBits, 0u);
  map.SetChipEffect(0, 0, 16, 0);
  for (CMapElement* e : {static_cast<CMapElement*>(bottom), static_cast<CMapElement*>(bottom->m_Objects),
                         static_cast<CMapElement*>(top), static_cast<CMapElement*>(top->m_Objects)}) {
    EXPECT_TRUE(e->m_EffectBits & 16);
  }
  map.SetChipEffect(0, 0, 2, 1);
  EXPECT_EQ(top->m_Objects->Above()->m_EffectBits, 17u);
  map.SetChipEffect(-1, 0, 2, 0);  // outside: nothing
}

TEST_F(MapGeometryTest, Passability) {
  // An empty placeholder bottom is impassable even with blocks above it.
  ASSERT_TRUE(map.SetSurface(5, 5, &surface, 3, 1, 4, 0));
  EXPECT_EQ(CListNode::Count(map.GetColumn(5, 5)), 1);  // the placeholder was replaced...
  CMapCell* bottom = map.GetColumn(5, 5);
  bottom->m_Surface = nullptr;                          // ...so make it empty again
  EXPECT_EQ(map.GetPassability(5, 5), 2);
  ASSERT_TRUE(map.SetSurface(5, 5, &surface, 6, 1, 4, 0));
  EXPECT_EQ(CListNode::Count(map.GetColumn(5, 5)), 2);
  EXPECT_EQ(map.GetPassability(5, 5), 2);

  ASSERT_TRUE(map.SetSurface(6, 5, &surface, 0, 1, 4, 1));
  EXPECT_EQ(map.GetPassability(6, 5), 0);
  ASSERT_TRUE(map.SetObject(6, 5, &wall, 1, 4, 0));
  EXPECT_TRUE(map.IsBlocked(6, 5));
  EXPECT_EQ(map.GetPassability(6, 5), 1);
  // A bottom block with objects but no surface is passable.
  ASSERT_TRUE(map.SetObject(7, 5, &tall, 0, 4, 0));
  EXPECT_EQ(map.GetPassability(7, 5), 0);
  EXPECT_FALSE(map.IsBlocked(-1, 0));
}

TEST_F(MapGeometryTest, FindByTopPositionFindsTheHighestMatch) {
  ASSERT_TRUE(map.SetSurface(4, 4, &surface, 0, 2, 4, 1));  // top at 2: even, k = 1
  ASSERT_TRUE(map.SetObject(4, 4, &tall, 2, 4, 0));         // top at 4: even, k = 2
  int x = -1;
  int y = -1;
  map.GetColumn(4, 4)->FindByTopPosition(x, y, 2, 2, 0, 0, 0, 0);
  EXPECT_EQ(x, 4);  // the object's top is seen at (2, 2)
  x = y = -1;
  map.GetColumn(4, 4)->FindByTopPosition(x, y, 9, 9, 9, 9, 0, 0);
  EXPECT_EQ(x, -1);
}

TEST_F(MapGeometryTest, WorldPointsBeyondTheIntRangeSaturate) {
  int sx = 7, sy = 7;
  map.WorldToScreen(sx, sy, 1e30f, 0.0f, 0.0f, 0, 0, 0);
  EXPECT_EQ(sx, INT_MAX);
  EXPECT_EQ(sy, INT_MAX);
  map.WorldToScreen(sx, sy, 0.0f, 1e30f, -1e30f, 0, 0, 0);
  EXPECT_EQ(sx, INT_MIN);
  map.WorldToScreen(sx, sy, std::nanf(""), 0.0f, 0.0f, 0, 0, 0);
  EXPECT_EQ(sx, 0);
}

}  // namespace
