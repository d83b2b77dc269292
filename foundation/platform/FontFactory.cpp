/*
 * Sends each font request to the installed maker, or builds a CFont when that maker is empty.
 */
#include "foundation/platform/FontFactory.h"

#include "foundation/platform/Font.h"

namespace {

// A function-local static is constructed at first use, whatever the initialisation order.
std::function<IGlyphSource*(const CFontRequest&)>& Maker() {
  static std::function<IGlyphSource*(const CFontRequest&)> maker;
  return maker;
}

}  // namespace

IGlyphSource* MakeFont(const CFontRequest& request) {
  if (Maker()) return Maker()(request);
  return new CFont(request.height, request.weight, request.italic, request.pitchAndFamily, request.face);
}

void SetFontMaker(std::function<IGlyphSource*(const CFontRequest&)> maker) { Maker() = std::move(maker); }
