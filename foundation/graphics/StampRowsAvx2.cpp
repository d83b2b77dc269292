// The row loops for processors with AVX2, eight pixels a vector. Only this
// file's own functions are built for AVX2 (the target pragma below the
// includes), and they run only after the processor has been asked, so the
// program still runs on one without it.

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "foundation/graphics/StampOps.h"
#include "foundation/graphics/StampRows.h"

#pragma GCC push_options
#pragma GCC target("avx2")

#include "foundation/graphics/StampRowLoops.h"

namespace {

// Supplies the vector type and operations from which the shared row loops are instantiated, and
// hands the finished table out through Avx2StampRows. The unpacks and the pack work within each
// 128-bit half, so the low unpack carries pixels 0, 1, 4, 5 and the high one 2, 3, 6, 7; packing
// the two results puts the eight pixels back in order.
struct Avx2 {
  using V = __m256i;
  static constexpr std::size_t kLanes = 8;
  static constexpr bool kMaskedStore = true;

  static V Load(const std::uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
  static void Store(std::uint32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
  // Stores the lanes whose mask is clear.
  static void StoreWhereClear(std::uint32_t* p, V v, V mask) {
    // The store writes the lanes whose top bit is set, so the mask is inverted first: a key pixel
    // compares to all ones, becomes zero, and its destination stays untouched.
    _mm256_maskstore_epi32(reinterpret_cast<int*>(p), _mm256_xor_si256(mask, _mm256_set1_epi32(-1)), v);
  }
  static V LoadLevels(const std::uint8_t* p) {
    long long bytes;
    // Exactly eight bytes are read, one level per lane, so a full vector never reaches past the
    // levels the loop has counted.
    std::memcpy(&bytes, p, sizeof bytes);
    return _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(bytes));
  }
  static V Set1(std::uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
  static V Set64(std::uint64_t v) { return _mm256_set1_epi64x(static_cast<long long>(v)); }
  static V Zero() { return _mm256_setzero_si256(); }
  static V And(V a, V b) { return _mm256_and_si256(a, b); }
  static V Or(V a, V b) { return _mm256_or_si256(a, b); }
  static V AndNot(V a, V b) { return _mm256_andnot_si256(a, b); }
  static V Add32(V a, V b) { return _mm256_add_epi32(a, b); }
  static V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
  static V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
  static V MulLo16(V a, V b) { return _mm256_mullo_epi16(a, b); }
  static V MulHi16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
  template <int N> static V Srl16(V a) { return _mm256_srli_epi16(a, N); }
  template <int N> static V Sll16(V a) { return _mm256_slli_epi16(a, N); }
  template <int N> static V Srl32(V a) { return _mm256_srli_epi32(a, N); }
  template <int N> static V Sll32(V a) { return _mm256_slli_epi32(a, N); }
  static V CmpEq32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
  static V CmpGt32(V a, V b) { return _mm256_cmpgt_epi32(a, b); }
  // The blend takes its second operand where the mask is set, hence b before a.
  static V Select(V mask, V a, V b) { return _mm256_blendv_epi8(b, a, mask); }
  static V AddSat8(V a, V b) { return _mm256_adds_epu8(a, b); }
  static V SubSat8(V a, V b) { return _mm256_subs_epu8(a, b); }
  static V UnpackLo8(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
  static V UnpackHi8(V a, V b) { return _mm256_unpackhi_epi8(a, b); }
  static V UnpackLo32(V a, V b) { return _mm256_unpacklo_epi32(a, b); }
  static V UnpackHi32(V a, V b) { return _mm256_unpackhi_epi32(a, b); }
  // Reads its lanes as signed, so one above 32767 would become 0; the loops bring each lane down
  // to at most 255 first.
  static V Pack16(V a, V b) { return _mm256_packus_epi16(a, b); }
};

}  // namespace

// Call this only once AVX2 is known to be present, since even building the table runs code
// compiled for it.
const CStampRows& Avx2StampRows() {
  static const CStampRows rows = stamp_rows::MakeStampRows<Avx2>();
  return rows;
}

#pragma GCC pop_options
