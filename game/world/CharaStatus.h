#pragma once
// The 32 status values of a character, in the order its save record holds
// them. A base is the template's growth curve at the level, a fix a bonus
// that scripts set, the plain value the effective one.

enum CharaStatusIndex {
  kExperience = 0,
  kAction, kActionMax, kActionBase, kActionFix,
  kLife, kLifeMax, kLifeBase, kLifeFix,
  kMagic, kMagicMax, kMagicBase, kMagicFix,
  kAttack, kDefense, kAttackBase, kDefenseBase, kAttackFix, kDefenseFix,
  kMagicPower, kMagicDefense, kMagicPowerBase, kMagicDefenseBase, kMagicPowerFix, kMagicDefenseFix,
  kSpeed, kSpeedBase, kSpeedFix,
  kHitRate, kHitRateBase,
  kMagicHitRate, kMagicHitRateBase,
  kStatusCount
};
static_assert(kStatusCount == 32);

// The template's growth curves, in their order.
enum GrowthCurve {
  kCurveExperience = 0, kCurveAction, kCurveLife, kCurveMagic, kCurveAttack, kCurveDefense,
  kCurveMagicPower, kCurveMagicDefense, kCurveSpeed, kCurveHitRate, kCurveMagicHitRate,
  kCurveExpYield, kCurveMoneyYield
};

// The four ailment flags.
enum AilmentFlag { kCannotAttack = 0, kCannotUseMagic, kCannotUseItems, kConfused, kAilmentFlagCount };
