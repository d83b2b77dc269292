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

class CChara;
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

  // Stack queries and character placement; the game world defines them
  // (game/world/CellStack.cpp). Outside the map they find nothing. Levels
  // are summed in 64 bits and handed back wrapped.
  //
  // The first block with a surface whose base is at or above level (the
  // highest for a negative level), writing its base; null when none.
  CMapCell* GetSurfaceAt(int x, int y, int level, int* outLevel) const;
  // The same over the placed objects that have a record.
  CMapObject* GetObjectAt(int x, int y, int level, int* outLevel) const;
  // The same over the tops that carry characters, by the top: the first
  // character of that top's list.
  CChara* GetCharaAt(int x, int y, int level, int* outLevel) const;
  // From the bottom, the first top within one level that carries
  // characters; null once a top exceeds level + 1.
  CChara* GetCharaNear(int x, int y, int level) const;
  // Links the character onto a top of the column by placement mode: 0 empty
  // places only, 1 also onto a lone party member or one's own summon, 2 onto
  // anyone, 3 forced onto the column.
  bool PlaceChara(int x, int y, int level, CChara* chara, int mode);
  // Every block (object) of the column with the old record gets the new
  // one; with none it is removed, its characters released, and the elements
  // above drop by its gap and thickness. A column left without blocks gets
  // one empty placeholder.
  void ReplaceSurface(int x, int y, const CSurfaceData* oldSurface, const CSurfaceData* newSurface);
  void ReplaceObject(int x, int y, const CObjectData* oldObject, const CObjectData* newObject);
  // One picture of the map at the camera origin in a view direction; with
  // advance the animations and the queued character commands move on.
  void Render(int cameraX, int cameraY, int dir, int advance);
  // The same picture, nothing advanced and no commands run, with the cells
  // of a sector marked (mark 1 red, 2 blue) while a target area is chosen.
  void RenderWithArea(int cameraX, int cameraY, int dir, int centreX, int centreY, int facing, float minRange,
                      float maxRange, int angleDeg, int mark);
  // The characters of every column in drawing order for the view, bottom-up
  // in each column, each top's characters with that top's level and screen
  // position.
  void DrawCharas(int cameraX, int cameraY, int dir);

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
