#pragma once
// The inner loops of the stamps and of text drawing, row by row, built
// once for the x86-64 baseline (SSE2) and once for AVX2. The program takes the
// widest set that the processor has when it first draws; every loop gives the
// same pixels as the per-pixel rules of StampOps.h, whichever set runs it.

#include <cstddef>
#include <cstdint>

enum class StampPath { kSse2, kAvx2 };

// What a row loop needs besides its pixels. alpha is 1..255 for the blends
// and the scaled add and subtract, 1..256 for the colour forms; colour is the
// 0xRRGGBB colour of the colour forms, of ColorStamp and of text.
struct CStampRowArgs {
  std::uint32_t key = 0;
  bool keyed = false;
  std::uint32_t colour = 0;
  std::uint32_t alpha = 0;
};

// One loop per pixel rule, over a w x h rectangle whose first rows d and s
// point at, in pictures dPitch and sPitch pixels wide: row by row from the
// top, d[i] becomes the rule of (s[i], d[i]), leaving out the i where s[i] is
// the key when keyed. d and s may be the same picture only when d does not
// lie just behind s (see RowsMayAlias).
using StampRowLoop = void (*)(std::uint32_t* d, std::size_t dPitch, const std::uint32_t* s, std::size_t sPitch,
                              std::size_t w, std::size_t h, const CStampRowArgs& args);

// Blends the colour into d[i] with the grey level levels[i] (0..64; others
// leave the pixel alone) at strength alpha (1..255, or 256 for opaque), as
// text drawing does.
using TextRowLoop = void (*)(std::uint32_t* d, const std::uint8_t* levels, std::size_t n, std::uint32_t colour,
                             std::uint32_t alpha);

struct CStampRows {
  StampRowLoop copy;  // PlainStamp's keyed copy
  StampRowLoop dark, light, half, darkHalf, lightHalf;
  StampRowLoop red, green, blue, colour;
  StampRowLoop alpha;
  StampRowLoop add, addScaled, sub, subScaled;
  StampRowLoop alphaColour, addColour, subColour;
  TextRowLoop text;
};

// The loops of one instruction set; the AVX2 ones only on a processor that has it.
const CStampRows& StampRowsFor(StampPath path);
// Each instruction set's file builds its own table.
const CStampRows& Sse2StampRows();
const CStampRows& Avx2StampRows();
// The widest set this processor runs.
StampPath ChosenStampPath();
// The loops the stamps take: the chosen set's, unless UseStampPath asked for
// another (benchmarks compare them); a set the processor lacks is never used.
const CStampRows& StampRows();
StampPath CurrentStampPath();
void UseStampPath(StampPath path);
const char* StampPathName(StampPath path);
bool StampPathAvailable(StampPath path);

// The vector loops read several source pixels before they write the first
// destination pixel; a stamp of a picture onto itself whose destination lies
// less than that many pixels after its source reads what the one-pixel order
// would already have overwritten, and takes the one-pixel loop.
inline bool RowsMayAlias(const std::uint32_t* d, const std::uint32_t* s) {
  constexpr std::uintptr_t kWidestStep = 64 * sizeof(std::uint32_t);
  const std::uintptr_t distance = reinterpret_cast<std::uintptr_t>(d) - reinterpret_cast<std::uintptr_t>(s);
  return distance > 0 && distance < kWidestStep;
}
