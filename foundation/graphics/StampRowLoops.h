#pragma once
// The row loops of StampRows.h, written once over a vector type S and built
// by each instruction set's file with its own S. Everything here is a template
// of S, so each file's build stays its own (its S is a type of that file
// alone) and the AVX2 build never stands in for the baseline one.
//
// A pixel is four bytes: blue, green, red, top. The weighted rules widen the
// bytes to 16-bit lanes, where every intermediate value stays below 2^16, and
// narrow them again; the masked rules work on whole 32-bit pixels. Pixels that
// do not fill a vector go through the one-pixel rules of StampOps.h.
//
// S provides: V (the vector), kLanes (pixels per vector), Load, Store, Set1
// (32-bit), Set64, Zero, And, Or, AndNot (~a & b), Add32, Add16, Sub16,
// MulLo16, MulHi16 (unsigned), Srl16<n>, Sll16<n>, Srl32<n>, Sll32<n>,
// CmpEq32, CmpGt32, Select (mask ? a : b), AddSat8, SubSat8, UnpackLo8,
// UnpackHi8, UnpackLo32, UnpackHi32 (within 128-bit halves), Pack16 (unsigned
// saturation, within 128-bit halves) and LoadLevels (kLanes bytes widened to
// 32-bit lanes).
//
// The including file includes StampOps.h and StampRows.h first.

namespace stamp_rows {

using stamp_ops::ChannelWeights;
using stamp_ops::kChannelMask;
using stamp_ops::WidenedPixel;

// The 16-bit lanes of a widened pixel that hold its three channels.
inline constexpr std::uint64_t kChannelLanes = 0x0000FFFFFFFFFFFFull;

// (d(256 - k) + x k)/256 in each 16-bit lane, for 0 <= k <= 256: the value
// lies in 0..65280, so d * 256 + (x - d) k computed modulo 2^16 gives it
// exactly with one multiply.
template <class S>
inline typename S::V Lerp16(typename S::V d, typename S::V x, typename S::V k) {
  return S::template Srl16<8>(S::Add16(S::template Sll16<8>(d), S::MulLo16(S::Sub16(x, d), k)));
}

// Per-pixel weights k (0..256 in each 32-bit lane) spread to the three
// channel lanes of the widened low and high pixels.
template <class S>
inline void SpreadWeights(typename S::V k, typename S::V& low, typename S::V& high) {
  const typename S::V pair = S::Or(k, S::template Sll32<16>(k));
  const typename S::V channels = S::Set64(kChannelLanes);
  low = S::And(S::UnpackLo32(pair, pair), channels);
  high = S::And(S::UnpackHi32(pair, pair), channels);
}

// Blends the colour (widened) into d with per-pixel weights k.
template <class S>
inline typename S::V BlendTowards(typename S::V d, typename S::V colour16, typename S::V k) {
  typename S::V kLow, kHigh;
  SpreadWeights<S>(k, kLow, kHigh);
  const typename S::V zero = S::Zero();
  return S::Pack16(Lerp16<S>(S::UnpackLo8(d, zero), colour16, kLow),
                   Lerp16<S>(S::UnpackHi8(d, zero), colour16, kHigh));
}

// The loop every pixel rule shares: whole vectors, then single pixels.
template <class S, bool Keyed, class Op>
inline void RunRow(std::uint32_t* d, const std::uint32_t* s, std::size_t n, std::uint32_t key, const Op& op) {
  using V = typename S::V;
  std::size_t i = 0;
  const V keys = S::Set1(key);
  for (; i + S::kLanes <= n; i += S::kLanes) {
    const V sv = S::Load(s + i);
    const V dv = S::Load(d + i);
    V out = op.Vector(sv, dv);
    if constexpr (Keyed) out = S::Select(S::CmpEq32(sv, keys), dv, out);
    S::Store(d + i, out);
  }
  for (; i < n; ++i)
    if (!Keyed || s[i] != key) d[i] = op.Scalar(s[i], d[i]);
}

// The keyed copy on a set that can store the lanes of a mask: the
// destination is never read.
template <class S>
inline void MaskedCopyRow(std::uint32_t* d, const std::uint32_t* s, std::size_t n, std::uint32_t key) {
  using V = typename S::V;
  std::size_t i = 0;
  const V keys = S::Set1(key);
  for (; i + S::kLanes <= n; i += S::kLanes) {
    const V sv = S::Load(s + i);
    S::StoreWhereClear(d + i, sv, S::CmpEq32(sv, keys));
  }
  for (; i < n; ++i)
    if (s[i] != key) d[i] = s[i];
}

template <class S>
struct CopyOp;

// A rectangle, row by row; the rule's constants are set up once.
template <class S, class Op>
void Row(std::uint32_t* d, std::size_t dPitch, const std::uint32_t* s, std::size_t sPitch, std::size_t w,
         std::size_t h, const CStampRowArgs& args) {
  if constexpr (std::is_same_v<Op, CopyOp<S>> && S::kMaskedStore) {
    if (args.keyed) {
      for (std::size_t r = 0; r < h; ++r) MaskedCopyRow<S>(d + r * dPitch, s + r * sPitch, w, args.key);
      return;
    }
  }
  const Op op(args);
  for (std::size_t r = 0; r < h; ++r) {
    if (args.keyed)
      RunRow<S, true>(d + r * dPitch, s + r * sPitch, w, args.key, op);
    else
      RunRow<S, false>(d + r * dPitch, s + r * sPitch, w, args.key, op);
  }
}

// --- The pixel rules, each as a vector form and its one-pixel form. ---

template <class S>
struct CopyOp {
  explicit CopyOp(const CStampRowArgs&) {}
  typename S::V Vector(typename S::V s, typename S::V) const { return s; }
  std::uint32_t Scalar(std::uint32_t s, std::uint32_t) const { return s; }
};

template <class S>
typename S::V DarkVector(typename S::V s) {
  return S::And(S::template Srl32<1>(s), S::Set1(0x7F7F7F));
}
template <class S>
typename S::V LightVector(typename S::V s) {
  return S::Add32(DarkVector<S>(s), S::Set1(0x808080));
}
template <class S>
typename S::V HalfVector(typename S::V a, typename S::V b) {
  const typename S::V high = S::Set1(0xFEFEFE);
  const typename S::V sum = S::Add32(S::And(a, high), S::And(b, high));
  return S::Add32(S::template Srl32<1>(sum), S::And(S::And(a, b), S::Set1(0x010101)));
}
template <class S>
typename S::V TopOf(typename S::V d) {
  return S::AndNot(S::Set1(kChannelMask), d);
}

template <class S>
struct DarkOp {
  explicit DarkOp(const CStampRowArgs&) {}
  typename S::V Vector(typename S::V s, typename S::V) const { return DarkVector<S>(s); }
  std::uint32_t Scalar(std::uint32_t s, std::uint32_t) const { return stamp_ops::Dark(s); }
};

template <class S>
struct LightOp {
  explicit LightOp(const CStampRowArgs&) {}
  typename S::V Vector(typename S::V s, typename S::V) const { return LightVector<S>(s); }
  std::uint32_t Scalar(std::uint32_t s, std::uint32_t) const { return stamp_ops::Light(s); }
};

template <class S>
struct HalfOp {
  explicit HalfOp(const CStampRowArgs&) {}
  typename S::V Vector(typename S::V s, typename S::V d) const { return HalfVector<S>(s, d); }
  std::uint32_t Scalar(std::uint32_t s, std::uint32_t d) const { return stamp_ops::Half(s, d); }
};

template <class S>
struct DarkHalfOp {
  explicit DarkHalfOp(const CStampRowArgs&) {}
  typename S::V Vector(typename S::V s, typename S::V d) const {
    return S::Or(HalfVector<S>(DarkVector<S>(s), d), TopOf<S>(d));
  }
  std::uint32_t Scalar(std::uint32_t s, std::uint32_t d) const { return stamp_ops::DarkHalf(s, d); }
};

template <class S>
struct LightHalfOp {
  explicit LightHalfOp(const CStampRowArgs&) {}
  typename S::V Vector(typename S::V s, typename S::V d) const {
    return S::Or(HalfVector<S>(LightVector<S>(s), d), TopOf<S>(d));
  }
  std::uint32_t Scalar(std::uint32_t s, std::uint32_t d) const { return stamp_ops::LightHalf(s, d); }
};

// 128 + (R + G + B)/6 in one channel: the sum is at most 765, for which
// (sum * 10923) >> 16 is sum/6 exactly.
template <class S, int Channel>
struct TintOp {
  explicit TintOp(const CStampRowArgs&) {}
  typename S::V Vector(typename S::V s, typename S::V) const {
    const typename S::V byte = S::Set1(0xFF);
    const typename S::V sum = S::Add32(S::Add32(S::And(s, byte), S::And(S::template Srl32<8>(s), byte)),
                                       S::And(S::template Srl32<16>(s), byte));
    const typename S::V sixth = S::MulHi16(sum, S::Set1(10923));
    return S::template Sll32<8 * Channel>(S::Add32(sixth, S::Set1(128)));
  }
  std::uint32_t Scalar(std::uint32_t s, std::uint32_t) const { return stamp_ops::Tint(s, Channel); }
};

template <class S>
struct ColourOp {
  explicit ColourOp(const CStampRowArgs& args) : c(args.colour), cv(S::Set1(args.colour)) {}
  typename S::V Vector(typename S::V, typename S::V) const { return cv; }
  std::uint32_t Scalar(std::uint32_t, std::uint32_t) const { return c; }
  std::uint32_t c;
  typename S::V cv;
};

template <class S>
struct AlphaOp {
  explicit AlphaOp(const CStampRowArgs& args) : a(args.alpha), k(S::Set64(ChannelWeights(args.alpha))) {}
  typename S::V Vector(typename S::V s, typename S::V d) const {
    const typename S::V zero = S::Zero();
    return S::Pack16(Lerp16<S>(S::UnpackLo8(d, zero), S::UnpackLo8(s, zero), k),
                     Lerp16<S>(S::UnpackHi8(d, zero), S::UnpackHi8(s, zero), k));
  }
  std::uint32_t Scalar(std::uint32_t s, std::uint32_t d) const { return stamp_ops::Blend(s, d, a); }
  std::uint32_t a;
  typename S::V k;
};

// s * alpha/256 per channel, top byte 0: the source bytes land in the high
// halves of 16-bit lanes, so the unsigned high product is (s * 256 * alpha) >> 16.
template <class S>
typename S::V ScaleVector(typename S::V s, typename S::V alpha16) {
  const typename S::V zero = S::Zero();
  return S::Pack16(S::MulHi16(S::UnpackLo8(zero, s), alpha16), S::MulHi16(S::UnpackHi8(zero, s), alpha16));
}

template <class S>
struct AddOp {
  explicit AddOp(const CStampRowArgs&) {}
  typename S::V Vector(typename S::V s, typename S::V d) const {
    return S::AddSat8(d, S::And(s, S::Set1(kChannelMask)));
  }
  std::uint32_t Scalar(std::uint32_t s, std::uint32_t d) const { return stamp_ops::AddSaturate(s, d); }
};

template <class S>
struct SubOp {
  explicit SubOp(const CStampRowArgs&) {}
  typename S::V Vector(typename S::V s, typename S::V d) const {
    return S::SubSat8(d, S::And(s, S::Set1(kChannelMask)));
  }
  std::uint32_t Scalar(std::uint32_t s, std::uint32_t d) const { return stamp_ops::SubSaturate(s, d); }
};

template <class S>
struct AddScaledOp {
  explicit AddScaledOp(const CStampRowArgs& args) : a(args.alpha), k(S::Set64(ChannelWeights(args.alpha))) {}
  typename S::V Vector(typename S::V s, typename S::V d) const { return S::AddSat8(d, ScaleVector<S>(s, k)); }
  std::uint32_t Scalar(std::uint32_t s, std::uint32_t d) const {
    return stamp_ops::AddSaturate(stamp_ops::Scale(s, a), d);
  }
  std::uint32_t a;
  typename S::V k;
};

template <class S>
struct SubScaledOp {
  explicit SubScaledOp(const CStampRowArgs& args) : a(args.alpha), k(S::Set64(ChannelWeights(args.alpha))) {}
  typename S::V Vector(typename S::V s, typename S::V d) const { return S::SubSat8(d, ScaleVector<S>(s, k)); }
  std::uint32_t Scalar(std::uint32_t s, std::uint32_t d) const {
    return stamp_ops::SubSaturate(stamp_ops::Scale(s, a), d);
  }
  std::uint32_t a;
  typename S::V k;
};

// The colour forms' strength k = (sB * alpha)/255 per pixel, for alpha up to
// 256: the product fits 16 bits, and (x * 0x8081) >> 23 is x/255 for every
// 16-bit x.
template <class S>
typename S::V MaskStrengthVector(typename S::V s, typename S::V alpha32) {
  const typename S::V product = S::MulLo16(S::And(s, S::Set1(0xFF)), alpha32);
  return S::template Srl16<7>(S::MulHi16(product, S::Set1(0x8081)));
}

template <class S>
struct ColourFormBase {
  explicit ColourFormBase(const CStampRowArgs& args)
      : c(args.colour), alpha(static_cast<int>(args.alpha)), alpha32(S::Set1(args.alpha)) {}
  std::uint32_t c;
  int alpha;
  typename S::V alpha32;
};

template <class S>
struct AlphaColourOp : ColourFormBase<S> {
  explicit AlphaColourOp(const CStampRowArgs& args)
      : ColourFormBase<S>(args), colour16(S::Set64(WidenedPixel(args.colour))) {}
  typename S::V Vector(typename S::V s, typename S::V d) const {
    return BlendTowards<S>(d, colour16, MaskStrengthVector<S>(s, this->alpha32));
  }
  std::uint32_t Scalar(std::uint32_t s, std::uint32_t d) const {
    return stamp_ops::AlphaColor(s, d, this->c, this->alpha);
  }
  typename S::V colour16;
};

// k * c/256 per channel as the unsigned high product of k and c * 256.
template <class S>
typename S::V ColourShareVector(typename S::V k, typename S::V colourHigh16) {
  typename S::V kLow, kHigh;
  SpreadWeights<S>(k, kLow, kHigh);
  return S::Pack16(S::MulHi16(kLow, colourHigh16), S::MulHi16(kHigh, colourHigh16));
}

// The add and subtract colour forms differ only in the saturating step.
template <class S, bool kAdd>
struct SaturatedColourOp : ColourFormBase<S> {
  explicit SaturatedColourOp(const CStampRowArgs& args)
      : ColourFormBase<S>(args), colourHigh16(S::Set64(WidenedPixel(args.colour) << 8)) {}
  typename S::V Vector(typename S::V s, typename S::V d) const {
    const typename S::V share = ColourShareVector<S>(MaskStrengthVector<S>(s, this->alpha32), colourHigh16);
    if constexpr (kAdd) return S::AddSat8(d, share);
    else return S::SubSat8(d, share);
  }
  std::uint32_t Scalar(std::uint32_t s, std::uint32_t d) const {
    if constexpr (kAdd) return stamp_ops::AddColor(s, d, this->c, this->alpha);
    else return stamp_ops::SubColor(s, d, this->c, this->alpha);
  }
  typename S::V colourHigh16;
};

// Text: weight (g * alpha) >> 6 for grey levels g up to 64 (alpha 256 gives
// g * 4), weight 0, which leaves the pixel as it is, for the others.
template <class S>
void TextRow(std::uint32_t* d, const std::uint8_t* levels, std::size_t n, std::uint32_t colour, std::uint32_t alpha) {
  using V = typename S::V;
  const V colour16 = S::Set64(WidenedPixel(colour));
  const V alpha32 = S::Set1(alpha);
  const V maxLevel = S::Set1(stamp_ops::kMaxTextLevel);
  std::size_t i = 0;
  for (; i + S::kLanes <= n; i += S::kLanes) {
    const V g = S::LoadLevels(levels + i);
    const V k = S::AndNot(S::CmpGt32(g, maxLevel), S::template Srl16<6>(S::MulLo16(g, alpha32)));
    S::Store(d + i, BlendTowards<S>(S::Load(d + i), colour16, k));
  }
  for (; i < n; ++i) d[i] = stamp_ops::TextPixel(d[i], levels[i], colour, alpha);
}

template <class S>
CStampRows MakeStampRows() {
  CStampRows rows{};
  rows.copy = Row<S, CopyOp<S>>;
  rows.dark = Row<S, DarkOp<S>>;
  rows.light = Row<S, LightOp<S>>;
  rows.half = Row<S, HalfOp<S>>;
  rows.darkHalf = Row<S, DarkHalfOp<S>>;
  rows.lightHalf = Row<S, LightHalfOp<S>>;
  rows.red = Row<S, TintOp<S, 2>>;
  rows.green = Row<S, TintOp<S, 1>>;
  rows.blue = Row<S, TintOp<S, 0>>;
  rows.colour = Row<S, ColourOp<S>>;
  rows.alpha = Row<S, AlphaOp<S>>;
  rows.add = Row<S, AddOp<S>>;
  rows.addScaled = Row<S, AddScaledOp<S>>;
  rows.sub = Row<S, SubOp<S>>;
  rows.subScaled = Row<S, SubScaledOp<S>>;
  rows.alphaColour = Row<S, AlphaColourOp<S>>;
  rows.addColour = Row<S, SaturatedColourOp<S, true>>;
  rows.subColour = Row<S, SaturatedColourOp<S, false>>;
  rows.text = TextRow<S>;
  return rows;
}

}  // namespace stamp_rows
