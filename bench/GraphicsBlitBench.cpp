// Full 640 x 480 stamps onto a 640 x 480 picture, against a memcpy of the same
// bytes: the ratios show how far each stamp is from a plain memory copy.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "foundation/graphics/Dib.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr std::int64_t kBytes = std::int64_t{kWidth} * kHeight * 4;
constexpr int kKey = 0xFF00FF;

// A source with a fixed pattern; with keyed, a quarter of its pixels are the key.
void MakeSource(CDib& src, bool keyed) {
  src.Create(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      src.Row(y)[x] = (keyed && (x % 2 == 0) && (y % 2 == 0)) ? kKey : static_cast<std::uint32_t>(x * 0x0103 + y * 0x030100);
  src.colorKey = keyed ? kKey : -1;
}

template <class Stamp>
void RunStamp(benchmark::State& state, bool keyed, Stamp stamp) {
  CDib src, dst(kWidth, kHeight);
  MakeSource(src, keyed);
  for (auto _ : state) {
    stamp(src, dst);
    benchmark::DoNotOptimize(dst.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}

void BM_Memcpy(benchmark::State& state) {
  std::vector<std::uint32_t> from(kWidth * kHeight, 0x123456), to(kWidth * kHeight);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}

void BM_PlainStamp(benchmark::State& state) {
  RunStamp(state, false, [](const CDib& s, CDib& d) { s.PlainStamp(&d, 0, 0, 0, 0, kWidth, kHeight); });
}

void BM_PlainStampKeyed(benchmark::State& state) {
  RunStamp(state, true, [](const CDib& s, CDib& d) { s.PlainStamp(&d, 0, 0, 0, 0, kWidth, kHeight); });
}

void BM_AlphaStamp128(benchmark::State& state) {
  RunStamp(state, false, [](const CDib& s, CDib& d) { s.AlphaStamp(&d, 0, 0, 0, 0, kWidth, kHeight, 128); });
}

void BM_AddStamp128(benchmark::State& state) {
  RunStamp(state, false, [](const CDib& s, CDib& d) { s.AddStamp(&d, 0, 0, 0, 0, kWidth, kHeight, 128); });
}

void BM_AddStamp256(benchmark::State& state) {
  RunStamp(state, false, [](const CDib& s, CDib& d) { s.AddStamp(&d, 0, 0, 0, 0, kWidth, kHeight, 256); });
}

}  // namespace

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_PlainStamp);
BENCHMARK(BM_PlainStampKeyed);
BENCHMARK(BM_AlphaStamp128);
BENCHMARK(BM_AddStamp128);
BENCHMARK(BM_AddStamp256);
