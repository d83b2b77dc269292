// The area kinds: an attack on every enemy (or everyone) in the caster's
// sector, and a recovery of every ally (or everyone) in it. The player sees
// the covered cells and confirms; a computer-controlled recovery is cast
// only when somebody in the sector needs it.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/core/Random.h"
#include "foundation/graphics/WorkScreens.h"
#include "game/kit/MessageWindow.h"
#include "game/world/Chara.h"
#include "game/world/CharaRef.h"
#include "game/world/CharaStatus.h"
#include "game/world/Effects.h"
#include "game/world/MagicCastSteps.h"
#include "game/world/MapCharas.h"
#include "game/world/TargetSearch.h"
#include "game/world/UseEvents.h"
#include "game/world/ViewState.h"
#include "scenario/MagicData.h"
#include "scenario/Map.h"
#include "scenario/Scenario.h"

namespace {

constexpr int kSideAllies = 0;
constexpr int kSideAnyone = 1;
constexpr int kSideEnemies = 2;

// The player's confirmation: true to cast.
bool Confirm(const CCastRequest& cast) {
  CMessageWindow window;
  window.Init(cast.x, cast.y, 15, 5, kWindowTranslucent);
  window.Open();
  window.PushString(cast.magic.GetName().GetText(), CScenario::GetTextColor(), 0);
  window.PushOption(0);
  window.PushString(CScenario::GetTermUseMagic(), CScenario::GetTextColor(), 0);
  window.PushOption(0);
  window.PushString(CScenario::GetTermCancel(), CScenario::GetTextColor(), 0);
  const int answer = window.Select(0, 1, nullptr, 0);
  window.Close();
  return answer == 0;
}

bool AnyoneBelowHalf() {
  for (CCharaRef* e = g_Targets; e; e = e->Next()) {
    if (e->GetChara() && BelowHalfLife(*e->GetChara())) return true;
  }
  return false;
}

template <class Record>
int CastAreaOf(const CCastRequest& cast, const Record& record) {
  constexpr bool kSupport = Record::kKind == CAreaSupportMagicData::kKind;
  const MagicReach& reach = record.m_Reach;
  CChara& caster = *cast.caster;

  const float r0 = MinimumRadius(reach.minRange);
  const float r1 = MaximumRadius(reach.maxRange, reach.rangeFactor, caster.GetStatus(kMagicPower));
  const int mark = kSupport ? 2 : 1;
  const int side = record.m_TargetEveryone != 0 ? kSideAnyone : kSupport ? kSideAllies : kSideEnemies;
  SaveScreenTo(0);
  FindTargetsInCone(&caster, side, r0, r1, static_cast<float>(record.m_Angle), mark);
  if (g_Map) {
    g_Map->RenderWithArea(g_CameraX, g_CameraY, g_ViewDir, caster.m_X, caster.m_Y, caster.m_Variant & 3, r0, r1,
                          record.m_Angle, mark);
  }
  DrawParticles(0);
  DrawPopupTexts(0);
  if (!g_Targets) {
    RefuseWithoutTarget(cast, kSupport ? "射程内に対象がありません。" : "射程内に標的がありません。");
    return 0;
  }
  if ((!cast.Player() && kSupport && !AnyoneBelowHalf()) || (cast.Player() && !Confirm(cast))) {
    RestoreScreenFrom(0);
    return 0;
  }

  CastOpening(record, caster, true);
  CTrailCast geometry = TrailGeometry(caster, reach.colorA, reach.colorB);
  geometry.r0 = r0;
  geometry.r1 = r1;
  geometry.angle = record.m_Angle;
  // The camera looks at the middle of the sector's reach in front of the
  // caster; a sector wider than half a turn reaches behind it as well.
  const float half = static_cast<float>(record.m_Angle * std::numbers::pi / 360.0);
  const float d = std::min(0.0f, r1 * std::cos(half));
  const float ahead = (r1 + d) / 2.0f;
  const CCameraGlide glide =
      GlideToPoint(record, geometry.p.x + geometry.fx * ahead, geometry.p.y + geometry.fy * ahead, geometry.p.z);
  if constexpr (kSupport) {
    LaunchAreaSupportTrails(geometry, record.m_Pattern);
  } else {
    LaunchAreaAttackTrails(geometry, record.m_Pattern);
  }
  CastClose(cast, true);

  for (CCharaRef* e = g_Targets; e; e = e->Next()) {
    CChara* target = e->GetChara();
    if (!target) continue;
    if constexpr (kSupport) {
      HealTarget(*target, record, reach, cast.power);
    } else {
      if (!cast.fromItem && !(RandFloat(100.0f) < caster.GetStatus(kMagicHitRate))) continue;
      HitTarget(caster, *target, record, reach, cast.power);
      target->SpawnDamageNumbers();
    }
  }
  GlideBack(record, glide);
  AddMagicUseEvent(&caster, &record);
  return 1;
}

}  // namespace

int CastArea(const CCastRequest& cast) {
  if (const auto* support = dynamic_cast<const CAreaSupportMagicData*>(&cast.magic)) return CastAreaOf(cast, *support);
  return CastAreaOf(cast, dynamic_cast<const CAreaAttackMagicData&>(cast.magic));
}
