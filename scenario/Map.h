#pragma once
// One quarter-view map: a rectangle of cell columns with a name, the name of
// its map function, the overview picture and the point of that picture the
// map view centres on. Besides loading, it answers passability and blocking,
// projects cells and positions to the screen in the four view directions,
// tells the renderer the drawing order and edits columns for the map
// built-ins.

#include <cstdint>
#include <vector>

#include "foundation/core/CString.h"
#include "foundation/core/SavableValues.h"
#include "scenario/MapElement.h"

class CFileStream;

class CMap {
 public:
  // A fresh map: 32 x 32 empty placeholder blocks.
  CMap();
  ~CMap();
  CMap(const CMap&) = delete;
  CMap& operator=(const CMap&) = delete;

  // Deletes every column; the map is then the empty 0 x 0 map.
  void Clear();
  // Reads the contents behind the leading text. A newer version shows its
  // message and throws CVersionErrorHandler; any failed read, or a size the
  // file cannot hold, gives false and the empty map.
  bool Load(CFileStream& stream);

  // The map function's name, kept in the file's second text.
  const char* GetMapFunctionName() const { return m_Description.GetText(); }
  void GetViewCenter(int& x, int& y) const {
    x = m_ViewCenterX.value;
    y = m_ViewCenterY.value;
  }
  int GetWidth() const { return m_Width; }
  int GetHeight() const { return m_Height; }
  bool IsInside(int x, int y) const { return x >= 0 && y >= 0 && x < m_Width && y < m_Height; }
  // The bottom block of a column; null outside the map.
  CMapCell* GetColumn(int x, int y) const;

  // Whether an object on any block of the column is a wall.
  bool IsBlocked(int x, int y) const;
  // 2 outside or on an empty bottom block, 1 when blocked, else 0.
  int GetPassability(int x, int y) const;

  // The top-left corner of the cell's diamond box for view direction dir.
  void CellToScreen(int& sx, int& sy, int x, int y, int ox, int oy, int dir) const;
  // A position inside a cell (centre at + 0.5) at a height, truncated.
  void WorldToScreen(int& sx, int& sy, float x, float y, float h, int ox, int oy, int dir) const;
  // Which of the caller's two variables each loop of the renderer runs over,
  // with starts, exclusive ends and steps, so cells come back to front.
  void GetDrawOrder(int*& inner, int*& outer, int* xVar, int* yVar, int& innerStart, int& outerStart, int& innerEnd,
                    int& outerEnd, int& innerStep, int& outerStep, int dir) const;

  // Column edits of the map built-ins. Flag bit 0 replaces, bit 4 makes the
  // height relative to the column's top.
  bool SetSurface(int x, int y, const CSurfaceData* surface, int height, int thickness, int variant, int flags);
  bool SetObject(int x, int y, const CObjectData* object, int height, int variant, int flags);
  // Sets (or with flag bit 0 clears) effect bits on the whole column, or with
  // flag bit 1 on its topmost element only.
  void SetChipEffect(int x, int y, std::uint32_t bits, int flags);

  CString m_Name;
  CString m_Description;
  CString m_Picture;
  CInt m_ViewCenterX;
  CInt m_ViewCenterY;

 private:
  void RotatedCell(int x, int y, int dir, int& u, int& v) const;
  // Puts one empty placeholder block as the column.
  void ResetColumn(int x, int y);

  std::int32_t m_Width = 0;
  std::int32_t m_Height = 0;
  std::vector<CMapCell*> m_Columns;  // bottom blocks, index width * y + x
};

// The current map; replaced at every map load.
extern CMap* g_Map;
