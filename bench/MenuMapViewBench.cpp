// The camp menu's map view: shading the ring around the view centre of a
// 640 x 480 map picture. The anchor is the plain copy of the same picture
// that every pass starts with, so the shading's own cost is the difference.
#include <benchmark/benchmark.h>

#include "foundation/graphics/Dib.h"
#include "game/ui/MapView.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

void FillPicture(CDib& picture) {
  picture.Create(kWidth, kHeight);
  picture.FillRect(0, 0, kWidth, kHeight, 0x808080);
  picture.FillRect(100, 100, 40, 40, 0xFF00FF);  // some colour-key pixels
  picture.colorKey = 0xFF00FF;
}

void BM_MapViewCopyAnchor(benchmark::State& state) {
  CDib source, work(kWidth, kHeight);
  FillPicture(source);
  for (auto _ : state) {
    source.PlainStamp(&work, 0, 0, 0, 0, kWidth, kHeight);
    benchmark::DoNotOptimize(work.Pixels());
  }
}
BENCHMARK(BM_MapViewCopyAnchor);

void BM_MapViewShade(benchmark::State& state) {
  CDib source, work(kWidth, kHeight);
  FillPicture(source);
  work.colorKey = source.colorKey;
  for (auto _ : state) {
    source.PlainStamp(&work, 0, 0, 0, 0, kWidth, kHeight);
    ShadeMapView(work, 120, 110, 0xFF0000);
    benchmark::DoNotOptimize(work.Pixels());
  }
}
BENCHMARK(BM_MapViewShade);

}  // namespace
