// The seventeen stamps between slots. Script coordinates may be anything, so
// each rectangle is first cut to the source picture (moving the destination
// by what was cut); a stamp within one picture reads from a copy of the
// source rectangle, so overlapping places give the result of an unchanged
// source.

#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>

#include "builtins/BitmapSlots.h"
#include "builtins/BuiltinBodies.h"
#include "builtins/BuiltinFrame.h"

namespace builtins {

namespace {

// The source rectangle of a stamp after cutting, and the picture to read it
// from: the source itself, or a copy when it is also the destination.
class CStampSource {
 public:
  // False when nothing of the rectangle lies in the source.
  bool Prepare(const CDib* source, const CDib* destination, int& x, int& y, int& sx, int& sy, int& w, int& h) {
    std::int64_t dx = x, dy = y, left = sx, top = sy, width = w, height = h;
    if (left < 0) { width += left; dx -= left; left = 0; }
    if (top < 0) { height += top; dy -= top; top = 0; }
    width = std::min<std::int64_t>(width, source->GetWidth() - left);
    height = std::min<std::int64_t>(height, source->GetHeight() - top);
    if (width < 1 || height < 1) return false;
    // A destination far outside any picture draws nothing either way.
    if (dx < INT32_MIN || dx > INT32_MAX || dy < INT32_MIN || dy > INT32_MAX) return false;
    x = static_cast<int>(dx);
    y = static_cast<int>(dy);
    sx = static_cast<int>(left);
    sy = static_cast<int>(top);
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    picture_ = source;
    if (source == destination) {
      if (!copy_.Create(w, h)) return false;
      for (int r = 0; r < h; ++r) std::copy_n(source->Row(sy + r) + sx, w, copy_.Row(r));
      copy_.colorKey = source->colorKey;
      picture_ = &copy_;
      sx = 0;
      sy = 0;
    }
    return true;
  }
  const CDib* Picture() const { return picture_; }

 private:
  const CDib* picture_ = nullptr;
  CDib copy_{0, 0};
};

// (destination, x, y, source, sx, sy, w, h) and then Own more int arguments
// handed to the picture's stamp of the same name.
template <int Own, typename Method>
void Stamp(Method method) {
  CDib* destination = GetDrawSlot(ArgInt(0));
  const CDib* source = GetDrawSlot(ArgInt(3));
  if (destination == nullptr || source == nullptr) return;
  int x = ArgInt(1), y = ArgInt(2), sx = ArgInt(4), sy = ArgInt(5), w = ArgInt(6), h = ArgInt(7);
  std::array<int, Own> own{};
  for (int i = 0; i < Own; ++i) own[i] = ArgInt(8 + i);
  CStampSource cut;
  if (!cut.Prepare(source, destination, x, y, sx, sy, w, h)) return;
  std::apply([&](auto... extra) { (cut.Picture()->*method)(destination, x, y, sx, sy, w, h, extra...); }, own);
}

// A source extent may be negative (it then covers start + extent to
// start - 1); the whole of it must lie in the picture.
bool SpanInside(std::int64_t start, std::int64_t extent, int size) {
  const std::int64_t low = extent < 0 ? start + extent : start;
  const std::int64_t length = extent < 0 ? -extent : extent;
  return low >= 0 && low + length <= size;
}

}  // namespace

void PlainStampBody() { Stamp<0>(&CDib::PlainStamp); }
void DarkStampBody() { Stamp<0>(&CDib::DarkStamp); }
void LightStampBody() { Stamp<0>(&CDib::LightStamp); }
void HalfStampBody() { Stamp<0>(&CDib::HalfStamp); }
void DarkHalfStampBody() { Stamp<0>(&CDib::DarkHalfStamp); }
void LightHalfStampBody() { Stamp<0>(&CDib::LightHalfStamp); }
void RedStampBody() { Stamp<0>(&CDib::RedStamp); }
void GreenStampBody() { Stamp<0>(&CDib::GreenStamp); }
void BlueStampBody() { Stamp<0>(&CDib::BlueStamp); }
void ColorStampBody() { Stamp<1>(&CDib::ColorStamp); }
void AlphaStampBody() { Stamp<1>(&CDib::AlphaStamp); }
void AlphaColorStampBody() { Stamp<2>(&CDib::AlphaColorStamp); }
void AddStampBody() { Stamp<1>(&CDib::AddStamp); }
void AddColorStampBody() { Stamp<2>(&CDib::AddColorStamp); }
void SubStampBody() { Stamp<1>(&CDib::SubStamp); }
void SubColorStampBody() { Stamp<2>(&CDib::SubColorStamp); }

// (destination, x, y, w, h, source, sx, sy, sw, sh, smooth): the source slot
// is the sixth argument. Nothing happens for an empty extent or a source
// rectangle that leaves the source picture.
void StretchStampBody() {
  CDib* destination = GetDrawSlot(ArgInt(0));
  const CDib* source = GetDrawSlot(ArgInt(5));
  if (destination == nullptr || source == nullptr) return;
  const int x = ArgInt(1), y = ArgInt(2), w = ArgInt(3), h = ArgInt(4);
  const int sx = ArgInt(6), sy = ArgInt(7), sw = ArgInt(8), sh = ArgInt(9);
  if (w == 0 || h == 0 || sw == 0 || sh == 0) return;
  if (!SpanInside(sx, sw, source->GetWidth()) || !SpanInside(sy, sh, source->GetHeight())) return;
  source->StretchStamp(destination, x, y, w, h, sx, sy, sw, sh, ArgInt(10) != 0);
}

}  // namespace builtins
