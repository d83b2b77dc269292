#pragma once
// The small numbers the scenario records are built from, each able to load
// and save itself as one little-endian word, and the status growth curve.

#include <cstdint>

class CFileStream;

class CInt {
 public:
  CInt() = default;
  virtual ~CInt() = default;
  CInt(const CInt&) = default;
  CInt& operator=(const CInt& other) = default;

  bool Load(CFileStream& stream);
  bool Save(CFileStream& stream) const;

  std::int32_t value = 0;
};

class CFloat {
 public:
  bool Load(CFileStream& stream);
  bool Save(CFileStream& stream) const;

  float value = 0.0f;
};

// A status over the levels: min at level 1, max at the top level, and a curve
// that bends the growth (1 linear, above 1 slow first, below 1 fast first).
class CGrowthParam {
 public:
  CGrowthParam() = default;
  CGrowthParam(int min, int max, float curve);
  virtual ~CGrowthParam() = default;
  CGrowthParam(const CGrowthParam&) = default;
  CGrowthParam& operator=(const CGrowthParam&) = default;

  // min, max, curve; stops at the first step that fails.
  bool Load(CFileStream& stream);
  bool Save(CFileStream& stream) const;

  // min + (max - min) * t^curve with t = (level - 1) / (maxLevel - 1), not
  // rounded or clamped; min when maxLevel is below 2. A level below 1 with a
  // curve that is not a whole number has no real power and gives min.
  double ValueAt(int level, int maxLevel) const;

  CInt min;
  CInt max;
  CFloat curve;
};
