// Stamps against a memcpy of the same bytes in the same run: full 640 x 480
// stamps onto a 640 x 480 picture, and 1,000 sprites of 32 x 32 scattered
// over it. The ratios show how far each stamp is from a plain memory copy.
// Each stamp runs on the loops the processor chose (path:chosen) and on the
// SSE2 baseline (path:sse2); the chosen set is printed in the context and in
// each label. Text is measured per glyph.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/graphics/Dib.h"
#include "foundation/graphics/StampRows.h"
#include "foundation/platform/Font.h"
#include "foundation/platform/FontGlyphSource.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr std::int64_t kBytes = std::int64_t{kWidth} * kHeight * 4;
constexpr int kKey = 0xFF00FF;

constexpr int kSprite = 32;
constexpr int kSprites = 1000;
constexpr int kSheetSprites = 10;  // a sheet of 10 x 10 sprites
constexpr std::int64_t kSpriteBytes = std::int64_t{kSprites} * kSprite * kSprite * 4;

[[maybe_unused]] const bool g_PrintedPath = [] {
  benchmark::AddCustomContext("stamp path", StampPathName(ChosenStampPath()));
  return true;
}();

// A picture with a fixed pattern; with keyed, a quarter of its pixels are the key.
void MakeSource(CDib& src, int width, int height, bool keyed) {
  src.Create(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      src.Row(y)[x] =
          (keyed && (x % 2 == 0) && (y % 2 == 0)) ? kKey : static_cast<std::uint32_t>(x * 0x0103 + y * 0x030100);
  src.colorKey = keyed ? kKey : -1;
}

// Takes the path of the benchmark's argument (0 the chosen one, 1 SSE2) and
// labels the run with it.
class CPathScope {
 public:
  explicit CPathScope(benchmark::State& state) {
    const StampPath path = state.range(0) == 0 ? ChosenStampPath() : StampPath::kSse2;
    UseStampPath(path);
    state.SetLabel(StampPathName(CurrentStampPath()));
  }
  ~CPathScope() { UseStampPath(ChosenStampPath()); }
};

using StampFn = int (*)(const CDib& src, CDib& dst, int dx, int dy, int sx, int sy, int w, int h);

template <class Stamp>
void RunFullScreen(benchmark::State& state, bool keyed, Stamp stamp) {
  CPathScope path(state);
  CDib src, dst(kWidth, kHeight);
  MakeSource(src, kWidth, kHeight, keyed);
  for (auto _ : state) {
    stamp(src, dst, 0, 0, 0, 0, kWidth, kHeight);
    benchmark::DoNotOptimize(dst.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}

// Where each sprite lands and which sprite of the sheet it is: a fixed
// scatter, every sprite wholly on the picture.
struct CSpritePlace {
  int dx, dy, sx, sy;
};

const std::vector<CSpritePlace>& SpritePlaces() {
  static const std::vector<CSpritePlace> places = [] {
    std::vector<CSpritePlace> out;
    std::uint32_t seed = 12345;
    auto next = [&seed](int bound) {
      seed = seed * 1103515245u + 12345u;
      return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(bound));
    };
    for (int i = 0; i < kSprites; ++i) {
      const int dx = next(kWidth - kSprite + 1);
      const int dy = next(kHeight - kSprite + 1);
      out.push_back({dx, dy, next(kSheetSprites) * kSprite, next(kSheetSprites) * kSprite});
    }
    return out;
  }();
  return places;
}

template <class Stamp>
void RunSprites(benchmark::State& state, bool keyed, Stamp stamp) {
  CPathScope path(state);
  CDib sheet, dst(kWidth, kHeight);
  MakeSource(sheet, kSprite * kSheetSprites, kSprite * kSheetSprites, keyed);
  const std::vector<CSpritePlace>& places = SpritePlaces();
  for (auto _ : state) {
    for (const CSpritePlace& p : places) stamp(sheet, dst, p.dx, p.dy, p.sx, p.sy, kSprite, kSprite);
    benchmark::DoNotOptimize(dst.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kSpriteBytes);
}

int Plain(const CDib& s, CDib& d, int dx, int dy, int sx, int sy, int w, int h) {
  return s.PlainStamp(&d, dx, dy, sx, sy, w, h);
}
int Alpha128(const CDib& s, CDib& d, int dx, int dy, int sx, int sy, int w, int h) {
  return s.AlphaStamp(&d, dx, dy, sx, sy, w, h, 128);
}
int Add128(const CDib& s, CDib& d, int dx, int dy, int sx, int sy, int w, int h) {
  return s.AddStamp(&d, dx, dy, sx, sy, w, h, 128);
}
int Add256(const CDib& s, CDib& d, int dx, int dy, int sx, int sy, int w, int h) {
  return s.AddStamp(&d, dx, dy, sx, sy, w, h, 256);
}
int AlphaColour128(const CDib& s, CDib& d, int dx, int dy, int sx, int sy, int w, int h) {
  return s.AlphaColorStamp(&d, dx, dy, sx, sy, w, h, 0xFF8000, 128);
}
int AddColour256(const CDib& s, CDib& d, int dx, int dy, int sx, int sy, int w, int h) {
  return s.AddColorStamp(&d, dx, dy, sx, sy, w, h, 0xFF8000, 256);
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

// The sprites' rows copied with memcpy: the same bytes as the sprite stamps.
void BM_SpriteMemcpy(benchmark::State& state) {
  CDib sheet, dst(kWidth, kHeight);
  MakeSource(sheet, kSprite * kSheetSprites, kSprite * kSheetSprites, false);
  const std::vector<CSpritePlace>& places = SpritePlaces();
  for (auto _ : state) {
    for (const CSpritePlace& p : places)
      for (int r = 0; r < kSprite; ++r) std::memcpy(dst.Row(p.dy + r) + p.dx, sheet.Row(p.sy + r) + p.sx, kSprite * 4);
    benchmark::DoNotOptimize(dst.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kSpriteBytes);
}

void BM_PlainStamp(benchmark::State& state) { RunFullScreen(state, false, Plain); }
void BM_PlainStampKeyed(benchmark::State& state) { RunFullScreen(state, true, Plain); }
void BM_AlphaStamp128(benchmark::State& state) { RunFullScreen(state, false, Alpha128); }
void BM_AddStamp128(benchmark::State& state) { RunFullScreen(state, false, Add128); }
void BM_AddStamp256(benchmark::State& state) { RunFullScreen(state, false, Add256); }
void BM_AlphaColorStamp128(benchmark::State& state) { RunFullScreen(state, false, AlphaColour128); }
void BM_AddColorStamp256(benchmark::State& state) { RunFullScreen(state, false, AddColour256); }

void BM_SpritePlainStampKeyed(benchmark::State& state) { RunSprites(state, true, Plain); }
void BM_SpriteAlphaStamp128(benchmark::State& state) { RunSprites(state, true, Alpha128); }
void BM_SpriteAddStamp128(benchmark::State& state) { RunSprites(state, true, Add128); }
void BM_SpriteAddStamp256(benchmark::State& state) { RunSprites(state, true, Add256); }

// A 16 x 16 glyph of graded levels for every code: drawing alone, without a
// font's lookup.
class CBlockGlyphs : public IGlyphSource {
 public:
  CBlockGlyphs() {
    glyph_.width = 16;
    glyph_.height = 16;
    glyph_.originY = 14;
    glyph_.advance = 16;
    for (int i = 0; i < 256; ++i) glyph_.levels.push_back(static_cast<std::uint8_t>(i % 65));
  }
  int GetAscent() override { return 14; }
  bool GetGlyph(unsigned, CGlyph& glyph) override {
    glyph = glyph_;
    return true;
  }

 private:
  CGlyph glyph_;
};

// 40 double-byte characters on one line.
const char kLine[] = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらり";
constexpr int kLineGlyphs = 40;

void RunText(benchmark::State& state, IGlyphSource& font, int alpha) {
  CPathScope path(state);
  CDib screen(kWidth, kHeight);
  for (auto _ : state) {
    for (int line = 0; line < 20; ++line) screen.DrawText(0, line * 20, kLine, &font, 0xFFFFFF, alpha);
    benchmark::DoNotOptimize(screen.Pixels());
    benchmark::ClobberMemory();
  }
  const double glyphs = 20.0 * kLineGlyphs;
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(glyphs));
  state.counters["time_per_glyph"] =
      benchmark::Counter(glyphs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DrawTextBlockGlyphs(benchmark::State& state) {
  CBlockGlyphs font;
  RunText(state, font, static_cast<int>(state.range(1)));
}

void BM_DrawTextGameFont(benchmark::State& state) {
  CFont font(16, kFontWeightNormal, false, 0x31, "IPAGothic");
  if (!font.IsUsable()) {
    state.SkipWithError("no font installed");
    return;
  }
  RunText(state, font, static_cast<int>(state.range(1)));
}

}  // namespace

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_PlainStamp)->ArgName("path")->Arg(0);
BENCHMARK(BM_PlainStampKeyed)->ArgName("path")->Arg(0)->Arg(1);
BENCHMARK(BM_AlphaStamp128)->ArgName("path")->Arg(0)->Arg(1);
BENCHMARK(BM_AddStamp128)->ArgName("path")->Arg(0)->Arg(1);
BENCHMARK(BM_AddStamp256)->ArgName("path")->Arg(0)->Arg(1);
BENCHMARK(BM_AlphaColorStamp128)->ArgName("path")->Arg(0)->Arg(1);
BENCHMARK(BM_AddColorStamp256)->ArgName("path")->Arg(0)->Arg(1);
BENCHMARK(BM_SpriteMemcpy);
BENCHMARK(BM_SpritePlainStampKeyed)->ArgName("path")->Arg(0)->Arg(1);
BENCHMARK(BM_SpriteAlphaStamp128)->ArgName("path")->Arg(0)->Arg(1);
BENCHMARK(BM_SpriteAddStamp128)->ArgName("path")->Arg(0)->Arg(1);
BENCHMARK(BM_SpriteAddStamp256)->ArgName("path")->Arg(0)->Arg(1);
BENCHMARK(BM_DrawTextBlockGlyphs)->ArgNames({"path", "alpha"})->Args({0, 256})->Args({0, 128})->Args({1, 256});
BENCHMARK(BM_DrawTextGameFont)->ArgNames({"path", "alpha"})->Args({0, 256})->Args({1, 256});
