// Which row loops the stamps take: asked of the processor once.

#include "foundation/graphics/StampRows.h"

bool StampPathAvailable(StampPath path) {
  if (path == StampPath::kSse2) return true;
  // Asked for early, perhaps before the runtime has read the processor's
  // features itself, so they are read here first.
  static const bool hasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return hasAvx2;
}

StampPath ChosenStampPath() {
  static const StampPath chosen = StampPathAvailable(StampPath::kAvx2) ? StampPath::kAvx2 : StampPath::kSse2;
  return chosen;
}

const CStampRows& StampRowsFor(StampPath path) {
  return path == StampPath::kAvx2 && StampPathAvailable(path) ? Avx2StampRows() : Sse2StampRows();
}

namespace {
// Drawing happens on the game thread alone.
const CStampRows* g_Rows = nullptr;
StampPath g_Path = StampPath::kSse2;
}  // namespace

const CStampRows& StampRows() {
  if (g_Rows == nullptr) UseStampPath(ChosenStampPath());
  return *g_Rows;
}

StampPath CurrentStampPath() {
  StampRows();
  return g_Path;
}

void UseStampPath(StampPath path) {
  g_Path = StampPathAvailable(path) ? path : StampPath::kSse2;
  g_Rows = &StampRowsFor(g_Path);
}

const char* StampPathName(StampPath path) { return path == StampPath::kAvx2 ? "AVX2" : "SSE2"; }
