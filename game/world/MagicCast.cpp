// Casting a magic by its kind: the dispatch, the steps every kind shares,
// and the plain magic, which only glides the camera and posts its event. The
// other kinds have files of their own.
//
// A cast runs its own frame loops inside the caller's frame. It keeps no
// state that would need cleaning up if a close request ends the program from
// inside one of them.

#include "game/world/MagicCast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/graphics/WorkScreens.h"
#include "foundation/platform/Display.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/MessagePump.h"
#include "foundation/platform/SoundEffects.h"
#include "game/kit/MessageWindow.h"
#include "game/world/Camera.h"
#include "game/world/Chara.h"
#include "game/world/CharaStatus.h"
#include "game/world/DisorderEntry.h"
#include "game/world/Effects.h"
#include "game/world/MagicCastSteps.h"
#include "game/world/MagicText.h"
#include "game/world/MapCharas.h"
#include "game/world/PanCamera.h"
#include "game/world/UseEvents.h"
#include "game/world/ViewState.h"
#include "game/world/WorldCalls.h"
#include "game/world/WorldNumbers.h"
#include "scenario/MagicData.h"
#include "scenario/Map.h"
#include "scenario/Scenario.h"

namespace {

constexpr int kGlideFrames = 6;
constexpr float kNameLife = 3.0f;

}  // namespace

// Gathers the arguments into one request and passes it to the caster function of the record's
// kind, whose result is returned unchanged. A record of no special class falls through to the
// plain cast; without a caster nothing happens and the result is 0.
int ExecuteMagic(CMagicData& magic, int x, int y, CChara* caster, int level, float power, bool fromItem) {
  NoteCharaCall("ExecuteMagic", caster);
  if (!caster) return 0;
  const CCastRequest cast{magic, x, y, caster, level, power, fromItem};
  // The record's own class decides, as a virtual call would: the kind word
  // alone could name a class the record does not have.
  if (dynamic_cast<CAreaAttackMagicData*>(&magic) || dynamic_cast<CAreaSupportMagicData*>(&magic)) {
    return CastArea(cast);
  }
  if (dynamic_cast<CSingleAttackMagicData*>(&magic) || dynamic_cast<CHealMagicData*>(&magic)) return CastSingle(cast);
  if (dynamic_cast<CSummonMagicData*>(&magic)) return CastSummon(cast);
  return CastPlain(cast);
}

// A minimum of 3 gives 2.5; 0 or less gives -1, a radius below any distance, so the caster's own
// position is not cut out.
float MinimumRadius(int minRange) { return (minRange > 0 ? static_cast<float>(minRange) + 0.5f : 0.0f) - 1.0f; }

// With a maximum of 5, a factor of 50 and a magic power of 30 the sum is 5 + 15 = 20, giving 20.5.
// Fractions are cut before the half is added, so 5.9 becomes 5.5.
float MaximumRadius(int maxRange, int rangeFactor, float magicPower) {
  const float sum = static_cast<float>(maxRange) + static_cast<float>(rangeFactor) * magicPower / 100.0f;
  // Written as a negation so that a sum that is not a number also ends as radius 0.
  if (!(sum > 0.0f)) return 0.0f;
  return std::trunc(sum) + 0.5f;
}

void ShowCastName(const CMagicData& magic, CChara& caster) {
  const auto* attribute = static_cast<const CAttributeData*>(magic.m_Attribute.GetTarget());
  caster.SpawnPopupText(magic.GetName().GetText(), attribute ? attribute->m_Color : CScenario::GetTextColor(),
                        kNameLife);
}

void CastOpening(const CMagicData& magic, CChara& caster, bool setsTrailBlend) {
  PlaySoundEffect(magic.m_CastSound, false);
  ShowCastName(magic, caster);
  if (setsTrailBlend) g_TrailBlend = magic.m_TrailBlend;
}

void ChargeCaster(const CCastRequest& cast) {
  CChara& caster = *cast.caster;
  // Ahead of the item check: a cast from an item is free of costs but still uses up the action.
  caster.Status(kAction) = 0.0f;
  if (cast.fromItem) return;
  // The callers decided that the caster may pay; nothing bounds it here.
  caster.Status(kLife) -= static_cast<float>(cast.magic.m_LifeCost);
  caster.Status(kMagic) -= static_cast<float>(cast.magic.m_MagicCost);
}

void CastClose(const CCastRequest& cast, bool runsTrails) {
  PlaySoundEffect(cast.magic.m_ReleaseSound, false);
  if (runsTrails) {
    // Starts true, so one frame is shown even when no trail was launched. Each pass begins from
    // saved screen 1, which keeps the drawings of earlier frames from piling up.
    bool more = true;
    while (more) {
      PeekAllMessage();
      RestoreScreenFrom(1);
      DrawParticles(1);
      DrawPopupTexts(1);
      more = UpdateTrails();
      SyncFrame();
      FlipScreen();
    }
  }
  // Comes after the trails, so the gauges keep their old values while the loop runs.
  ChargeCaster(cast);
}

CCameraGlide GlideToPoint(const CMagicData& magic, float x, float y, float level) {
  // The old position must be taken before centring, which overwrites the global camera; the new
  // one is then read back from there. GlideBack needs both.
  CCameraGlide glide{g_CameraX, g_CameraY, 0, 0};
  CenterCameraOnPoint(x, y, level);
  glide.newX = g_CameraX;
  glide.newY = g_CameraY;
  PanCamera(glide.oldX, glide.oldY, glide.newX, glide.newY, kGlideFrames, magic.m_ScreenEffect);
  return glide;
}

void GlideBack(const CMagicData& magic, const CCameraGlide& glide) {
  // The same glide with its ends swapped and the screen effect's sign turned round.
  PanCamera(glide.newX, glide.newY, glide.oldX, glide.oldY, kGlideFrames, -magic.m_ScreenEffect);
}

void RefuseWithoutTarget(const CCastRequest& cast, const char* text) {
  if (cast.Player()) {
    CMessageWindow window;
    window.Init(cast.x, cast.y, 20, 5, kWindowTranslucent);
    window.Open();
    window.PushString(text, CScenario::GetTextColor(), 0);
    window.Message(true);
    window.Close();
  }
  // Needs the screen that the caller saved to 0 before it drew the covered area.
  RestoreScreenFrom(0);
}

CTrailPoint RaisedPos(const CChara& chara) {
  CTrailPoint p;
  chara.GetPos(p.x, p.y, p.z);
  // Divided as a float, so a thickness of 3 raises the point by 1.5.
  p.z += static_cast<float>(chara.m_Thickness) / 2.0f;
  return p;
}

CTrailCast TrailGeometry(CChara& caster, std::uint32_t colourA, std::uint32_t colourB) {
  CTrailCast geometry;
  caster.GetPos(geometry.p.x, geometry.p.y, geometry.p.z);
  int fx = 0, fy = 0, sx = 0, sy = 0;
  caster.GetDirVectors(fx, fy, sx, sy);
  geometry.fx = static_cast<float>(fx);
  geometry.fy = static_cast<float>(fy);
  geometry.sx = static_cast<float>(sx);
  geometry.sy = static_cast<float>(sy);
  geometry.thickness = static_cast<float>(caster.m_Thickness);
  // p stays at the caster's position while c is the raised point; patterns can start from either.
  geometry.c = RaisedPos(caster);
  geometry.colourA = colourA;
  geometry.colourB = colourB;
  return geometry;
}

// After this the dirty flag is clear, so a flag found set after the effect was raised by the
// effect itself.
void SettleBeforeEffect(CChara& chara) {
  if (chara.IsDirty()) chara.RecalcStatus();
  chara.ClearDirty();
}

void ClampGauges(CChara& chara) {
  // The upper bound is kept at 0 or more, because std::clamp is undefined when its bounds are
  // reversed.
  chara.Status(kLife) = std::clamp(chara.Status(kLife), 0.0f, std::max(chara.Status(kLifeMax), 0.0f));
  chara.Status(kMagic) = std::clamp(chara.Status(kMagic), 0.0f, std::max(chara.Status(kMagicMax), 0.0f));
}

// Strictly below: 50 of 100 is not enough, 49 is.
bool BelowHalfLife(const CChara& chara) { return chara.GetStatus(kLife) < chara.GetStatus(kLifeMax) / 2.0f; }

void HitTarget(CChara& caster, CChara& target, const CAttackMagicData& magic, const MagicReach& reach, float power) {
  // A rate of 150 with a power of 40 strikes with 60.
  const float p = static_cast<float>(reach.powerRate) * power / 100.0f;
  // Both numbers start from zero, so what they hold afterwards belongs to this hit. Showing them
  // is left to the caller, unlike in HealTarget.
  target.frameLifeDamage = 0.0f;
  target.frameMagicDamage = 0.0f;
  SettleBeforeEffect(target);
  target.TakeHit(p, magic.m_Attribute.GetTarget(), &caster, false);
  InflictDisorders(magic.m_Ailments.Head(), target);
  // A zero is shown, so that the player sees the hit landed.
  if (target.frameLifeDamage == 0.0f && reach.powerRate != 0) target.frameLifeDamage = 0.1f;
  if (target.IsDirty()) target.RecalcStatus();
  // Last, since a recompute may have changed the maxima.
  ClampGauges(target);
}

void HealTarget(CChara& target, const CSupportMagicData& magic, const MagicReach& reach, float power) {
  const float h = static_cast<float>(reach.powerRate) * power / 100.0f;
  target.frameMagicDamage = 0.0f;
  SettleBeforeEffect(target);
  // Healing is carried as negative damage. With life 90 of 100 and h = 30, life stands at 120
  // until the final clamp brings it to 100, while the number stays at -30 unless an ailment
  // changes it.
  target.frameLifeDamage = -h;
  target.Status(kLife) += h;
  InflictDisorders(magic.m_Ailments.Head(), target);
  if (target.frameLifeDamage == 0.0f && reach.powerRate != 0) target.frameLifeDamage = -0.1f;
  if (target.IsDirty()) target.RecalcStatus();
  ClampGauges(target);
  target.SpawnDamageNumbers();
}

// Needs no target and has no way to be refused, so it charges the caster and gives 1 every time.
// It runs no trail loop and leaves the global trail blend as it was; the camera glides to the
// caster and back.
int CastPlain(const CCastRequest& cast) {
  CastOpening(cast.magic, *cast.caster, false);
  float x, y, level;
  cast.caster->GetPos(x, y, level);
  const CCameraGlide glide = GlideToPoint(cast.magic, x, y, level);
  PlaySoundEffect(cast.magic.m_ReleaseSound, false);
  ChargeCaster(cast);
  GlideBack(cast.magic, glide);
  AddMagicUseEvent(cast.caster, &cast.magic);
  return 1;
}
