// The row loops on the x86-64 baseline: SSE2, four pixels a vector.

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "foundation/graphics/StampOps.h"
#include "foundation/graphics/StampRows.h"
#include "foundation/graphics/StampRowLoops.h"

namespace {

// Gives the shared row loops a four-pixel vector type and publishes the resulting table through
// Sse2StampRows. With kMaskedStore false no StoreWhereClear is needed: the keyed copy runs through
// RunRow, which loads the destination and writes it back under Select. Low unpacks carry pixels 0
// and 1, high ones 2 and 3, and Pack16 joins them in order.
struct Sse2 {
  using V = __m128i;
  static constexpr std::size_t kLanes = 4;
  static constexpr bool kMaskedStore = false;  // its masked store bypasses the cache

  static V Load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
  static void Store(std::uint32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
  static V LoadLevels(const std::uint8_t* p) {
    std::int32_t bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    const V zero = _mm_setzero_si128();
    // SSE2 has no direct widening from bytes to 32 bits, so zeros are interleaved twice: a level
    // byte 0x40 becomes 0x0040, then 0x00000040.
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), zero), zero);
  }
  static V Set1(std::uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
  static V Set64(std::uint64_t v) { return _mm_set1_epi64x(static_cast<long long>(v)); }
  static V Zero() { return _mm_setzero_si128(); }
  static V And(V a, V b) { return _mm_and_si128(a, b); }
  static V Or(V a, V b) { return _mm_or_si128(a, b); }
  static V AndNot(V a, V b) { return _mm_andnot_si128(a, b); }
  static V Add32(V a, V b) { return _mm_add_epi32(a, b); }
  static V Add16(V a, V b) { return _mm_add_epi16(a, b); }
  static V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }
  static V MulLo16(V a, V b) { return _mm_mullo_epi16(a, b); }
  // Must be unsigned, as 0x8081 and the mask products can exceed 32767: for 255 * 255 = 65025 the
  // high half is 32640, and the later shift by 7 gives 255.
  static V MulHi16(V a, V b) { return _mm_mulhi_epu16(a, b); }
  template <int N> static V Srl16(V a) { return _mm_srli_epi16(a, N); }
  template <int N> static V Sll16(V a) { return _mm_slli_epi16(a, N); }
  template <int N> static V Srl32(V a) { return _mm_srli_epi32(a, N); }
  template <int N> static V Sll32(V a) { return _mm_slli_epi32(a, N); }
  static V CmpEq32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
  static V CmpGt32(V a, V b) { return _mm_cmpgt_epi32(a, b); }
  // SSE2 has no blend instruction, so the choice is made bit by bit; it needs lanes of all ones or
  // all zeros, as the compares produce.
  static V Select(V mask, V a, V b) { return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b)); }
  static V AddSat8(V a, V b) { return _mm_adds_epu8(a, b); }
  static V SubSat8(V a, V b) { return _mm_subs_epu8(a, b); }
  static V UnpackLo8(V a, V b) { return _mm_unpacklo_epi8(a, b); }
  static V UnpackHi8(V a, V b) { return _mm_unpackhi_epi8(a, b); }
  static V UnpackLo32(V a, V b) { return _mm_unpacklo_epi32(a, b); }
  static V UnpackHi32(V a, V b) { return _mm_unpackhi_epi32(a, b); }
  static V Pack16(V a, V b) { return _mm_packus_epi16(a, b); }
};

}  // namespace

const CStampRows& Sse2StampRows() {
  // Built on the first call and kept, so the returned reference stays valid afterwards.
  static const CStampRows rows = stamp_rows::MakeStampRows<Sse2>();
  return rows;
}
