#pragma once
// The steps the magic kinds share: the reach of a cast, its opening and
// close, the camera glides, the refusal window and the effect on one
// target. Used by the cast files of the kinds (MagicCast.cpp,
// MagicAreaCast.cpp, MagicSingleCast.cpp).

#include "game/world/MagicTrails.h"

class CChara;
class CMagicData;
struct MagicReach;
template <bool Support>
class CAilmentMagicData;

// One cast as the caller asked for it. x < 0 marks a computer-controlled
// cast, which opens no window.
struct CCastRequest {
  CMagicData& magic;
  int x, y;
  CChara* caster;
  int level;
  float power;
  bool fromItem;
  bool Player() const { return x >= 0; }
};

// The radii of a cast: minimum range + 0.5 (0 for none) less one, and the
// maximum range widened by the caster's magic power, cut, plus 0.5.
float MinimumRadius(int minRange);
float MaximumRadius(int maxRange, int rangeFactor, float magicPower);

// The magic's name floating above the caster in its attribute's colour.
void ShowCastName(const CMagicData& magic, CChara& caster);
// The cast sound, the name floating above the caster and, for every kind
// but the plain one, the trail blend.
void CastOpening(const CMagicData& magic, CChara& caster, bool setsTrailBlend);
// The release sound, the trail loop until no trail is left (one frame when
// there is none), then the caster's gauge and costs.
void CastClose(const CCastRequest& cast, bool runsTrails);
// The caster's gauge emptied and, unless from an item, its costs taken.
void ChargeCaster(const CCastRequest& cast);

// The camera glide there and back with the record's screen effect.
struct CCameraGlide {
  int oldX, oldY, newX, newY;
};
// Remembers the camera, centres it on the point and glides there.
CCameraGlide GlideToPoint(const CMagicData& magic, float x, float y, float level);
void GlideBack(const CMagicData& magic, const CCameraGlide& glide);

// A player's cast without a target: the text in a 20 x 5 window until a key.
// The screen is put back in every case.
void RefuseWithoutTarget(const CCastRequest& cast, const char* text);

// The geometry the trail patterns start from, for the caster.
CTrailCast TrailGeometry(CChara& caster, std::uint32_t colourA, std::uint32_t colourB);
// A character's position raised by half its thickness.
CTrailPoint RaisedPos(const CChara& chara);

// The effect on one target. An attack strikes with p (power rate's share of
// the power) through the target's defences and inflicts the record's
// ailments; what the strike took is then settled: a zero shown as 0.1 when
// the rate is not 0, a dirty target recomputed, its gauges clamped. In
// between, the single attack's drain sees the life really taken. A recovery
// heals h, inflicts, shows a zero as -0.1, recomputes, clamps and spawns the
// target's numbers.
void StrikeTarget(CChara& caster, CChara& target, const CAilmentMagicData<false>& magic, const MagicReach& reach,
                  float power);
void SettleHit(CChara& target, const MagicReach& reach);
void HealTarget(CChara& target, const CAilmentMagicData<true>& magic, const MagicReach& reach, float power);
// Before a target's numbers of this frame are set: a recompute the flag
// still asks for runs first, then the flag is cleared.
void SettleBeforeEffect(CChara& chara);
void ClampGauges(CChara& chara);
// Whether the character's life is below half its maximum.
bool BelowHalfLife(const CChara& chara);

// The kinds.
int CastPlain(const CCastRequest& cast);
int CastArea(const CCastRequest& cast);
int CastSingle(const CCastRequest& cast);
int CastSummon(const CCastRequest& cast);
