// Creating, loading and saving pictures, colours and pixels.

#include <algorithm>
#include <cstdint>

#include "builtins/BitmapFiles.h"
#include "builtins/BitmapSlots.h"
#include "builtins/BuiltinBodies.h"
#include "builtins/BuiltinFrame.h"

namespace builtins {

namespace {

// Larger sides would let a script ask for gigabytes of pixels.
constexpr int kMaxBitmapSide = 16384;

bool Inside(const CDib& picture, int x, int y) {
  return x >= 0 && y >= 0 && x < picture.GetWidth() && y < picture.GetHeight();
}

}  // namespace

// Each side is checked on its own; a refused size or a failed allocation
// leaves the slot as it was.
void InitBitmapBody() {
  CDib* slot = GetOwnSlot(ArgInt(0));
  const int w = ArgInt(1), h = ArgInt(2);
  if (slot == nullptr || w < 1 || h < 1 || w > kMaxBitmapSide || h > kMaxBitmapSide) return;
  if (slot->Create(w, h)) slot->colorKey = -1;
}

void LoadBitmapBody() {
  CDib* slot = GetOwnSlot(ArgInt(0));
  ReturnInt(slot != nullptr && LoadSlotPicture(*slot, ArgString(1), ArgInt(2) != 0) ? 1 : 0);
}

void SaveBitmapBody() {
  const CDib* picture = GetDrawSlot(ArgInt(0));
  ReturnInt(picture != nullptr && SaveSlotPicture(*picture, ArgString(1)) ? 1 : 0);
}

void SetColorKeyBody() {
  if (CDib* slot = GetOwnSlot(ArgInt(0))) slot->colorKey = ArgInt(1);
}

void MakeColorBody() {
  const auto channel = [](int i) { return std::clamp(ArgInt(i), 0, 255); };
  ReturnInt((channel(0) << 16) | (channel(1) << 8) | channel(2));
}

void SplitColorBody() {
  const int colour = ArgInt(0);
  WriteOut<std::int32_t>(ArgAddr(1), (colour >> 16) & 255);
  WriteOut<std::int32_t>(ArgAddr(2), (colour >> 8) & 255);
  WriteOut<std::int32_t>(ArgAddr(3), colour & 255);
}

void GetPixelBody() {
  const CDib* picture = GetDrawSlot(ArgInt(0));
  const int x = ArgInt(1), y = ArgInt(2);
  ReturnInt(picture != nullptr && Inside(*picture, x, y) ? static_cast<int>(picture->Row(y)[x]) : 0);
}

// The colour is stored as it is, top byte included.
void SetPixelBody() {
  CDib* picture = GetDrawSlot(ArgInt(0));
  const int x = ArgInt(1), y = ArgInt(2);
  if (picture != nullptr && Inside(*picture, x, y)) picture->Row(y)[x] = static_cast<std::uint32_t>(ArgInt(3));
}

}  // namespace builtins
