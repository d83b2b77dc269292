// One frame of each screen transition on 640 x 480, drawing only: no pump,
// no frame wait, no flip.

#include <benchmark/benchmark.h>

#include "foundation/graphics/Dib.h"
#include "foundation/graphics/ScreenTransition.h"

namespace {

void BM_TransitionFrame(benchmark::State& state) {
  const int type = static_cast<int>(state.range(0));
  constexpr int kFrames = 30;
  CDib oldPicture(640, 480);
  CDib newPicture(640, 480);
  CDib screen(640, 480);
  oldPicture.FillRect(0, 0, 640, 480, 0x204060);
  newPicture.FillRect(0, 0, 640, 480, 0xC0A080);
  CScreenTransition transition(type, kFrames);
  int f = 0;
  for (auto _ : state) {
    if (f == 0) transition.Begin(screen, oldPicture);
    transition.DrawFrame(f, screen, oldPicture, newPicture);
    f = (f + 1) % transition.GetFrameCount();
    benchmark::DoNotOptimize(screen.Pixels());
  }
}
BENCHMARK(BM_TransitionFrame)->DenseRange(0, kTransitionTypeCount - 1);

}  // namespace
