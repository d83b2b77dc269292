// The single-target kinds: an attack on one enemy and a healing of one
// ally. The player picks the target from a list sorted by distance, with
// the camera following the option; a computer-controlled attack takes a
// random target and a healing the nearest ally below half life.

#include <cmath>

#include "foundation/core/Random.h"
#include "foundation/graphics/WorkScreens.h"
#include "game/kit/MessageWindow.h"
#include "game/world/Camera.h"
#include "game/world/Chara.h"
#include "game/world/CharaHandles.h"
#include "game/world/CharaRef.h"
#include "game/world/CharaStatus.h"
#include "game/world/Effects.h"
#include "game/world/MagicCastSteps.h"
#include "game/world/MapCharas.h"
#include "game/world/PanCamera.h"
#include "game/world/TargetSearch.h"
#include "game/world/UseEvents.h"
#include "game/world/ViewState.h"
#include "scenario/MagicData.h"
#include "scenario/Map.h"
#include "scenario/Scenario.h"

namespace {

constexpr int kSideAllies = 0;
constexpr int kSideEnemies = 2;
constexpr float kTiny = 1e-4f;
constexpr int kSpecialLife = 1;
constexpr int kSpecialMagic = 2;

// The player's choice among the sorted targets; null when cancelled.
CChara* ChooseTarget(const CCastRequest& cast, bool healing) {
  CMessageWindow window;
  window.Init(cast.x, cast.y, 15, 20, kWindowTranslucent | kWindowArrows);
  window.Open();
  window.PushString(healing ? "回復対象" : "攻撃対象", CScenario::GetTextColor(), 0);
  const int count = PushCharaOptions(g_Targets, &window, cast.caster);
  window.PushOption(0);
  window.PushString(CScenario::GetTermCancel(), CScenario::GetTextColor(), 0);
  int chosen = 0;
  window.Select(0, count, &chosen, healing ? 2 : 1);
  window.Close();
  return FindCharaByHandle(static_cast<std::uint32_t>(chosen));
}

CChara* TargetAt(int index) {
  CCharaRef* e = g_Targets;
  for (int i = 0; i < index && e; ++i) e = e->Next();
  return e ? e->GetChara() : nullptr;
}

int CountTargets() {
  int n = 0;
  for (CCharaRef* e = g_Targets; e; e = e->Next()) ++n;
  return n;
}

CChara* NearestBelowHalf() {
  for (CCharaRef* e = g_Targets; e; e = e->Next()) {
    if (e->GetChara() && BelowHalfLife(*e->GetChara())) return e->GetChara();
  }
  return nullptr;
}

// The camera between the two: the midpoint, or 8 units short of a far
// target. Two points (nearly) together, or a healing of oneself, centre on
// the caster.
void CentreBetween(const CChara& caster, const CChara& target, CTrailPoint c, CTrailPoint t) {
  float cx, cy, cLevel, tx, ty, tLevel;
  caster.GetPos(cx, cy, cLevel);
  target.GetPos(tx, ty, tLevel);
  const float d = std::sqrt((t.x - c.x) * (t.x - c.x) + (t.y - c.y) * (t.y - c.y) + (t.z - c.z) * (t.z - c.z));
  if (&caster == &target || !(d >= kTiny)) {
    CenterCameraOnPoint(cx, cy, cLevel);
    return;
  }
  const float k = d > 16.0f ? 8.0f : d / 2.0f;
  CenterCameraOnPoint(((d - k) * t.x + k * c.x) / d, ((d - k) * t.y + k * c.y) / d, ((d - k) * tLevel + k * cLevel) / d);
}

// Moves the given share of the life the target lost in this hit to the
// caster's life (kind 1) or magic gauge (kind 2).
void ApplySpecial(CChara& caster, const CChara& target, int kind, float rate) {
  if (!(target.frameLifeDamage > 0.0f)) return;
  const float a = rate * target.frameLifeDamage / 100.0f;
  if (kind == kSpecialLife) {
    caster.frameLifeDamage -= a;
    caster.Status(kLife) += a;
  } else if (kind == kSpecialMagic) {
    caster.frameMagicDamage -= a;
    caster.Status(kMagic) += a;
  } else {
    return;
  }
  ClampGauges(caster);
}

template <class Record>
int CastSingleOf(const CCastRequest& cast, const Record& record) {
  constexpr bool kHealing = Record::kKind == CHealMagicData::kKind;
  const MagicReach& reach = record.m_Reach;
  CChara& caster = *cast.caster;

  const float r0 = MinimumRadius(reach.minRange);
  const float r1 = MaximumRadius(reach.maxRange, reach.rangeFactor, caster.GetStatus(kMagicPower));
  SaveScreenTo(0);
  FindTargetsInCone(&caster, kHealing ? kSideAllies : kSideEnemies, r0, r1, 360.0f, 0);
  if (g_Map) g_Map->Render(g_CameraX, g_CameraY, g_ViewDir, 0);
  DrawParticles(0);
  DrawPopupTexts(0);
  if (!g_Targets) {
    RefuseWithoutTarget(cast, kHealing ? "射程内に対象がありません。" : "射程内に標的がありません。");
    return 0;
  }
  const int originX = g_CameraX, originY = g_CameraY;
  g_DistanceRef = &caster;
  CListNode* head = g_Targets;
  CListNode::Sort(&head, nullptr);
  g_Targets = static_cast<CCharaRef*>(head);

  CChara* target = nullptr;
  if (cast.Player()) {
    target = ChooseTarget(cast, kHealing);
    if (!target) {
      g_CameraX = originX;
      g_CameraY = originY;
      RestoreScreenFrom(0);
      return 0;
    }
  } else if constexpr (kHealing) {
    target = NearestBelowHalf();
  } else {
    target = TargetAt(RandInt(CountTargets()));
  }
  if (!target) {
    RestoreScreenFrom(0);
    return 0;
  }

  CastOpening(record, caster, true);
  if (g_Map) g_Map->Render(g_CameraX, g_CameraY, g_ViewDir, 0);
  SaveScreenTo(0);
  CTrailCast geometry = TrailGeometry(caster, reach.colorA, reach.colorB);
  geometry.r0 = r0;
  geometry.r1 = r1;
  geometry.t = RaisedPos(*target);
  // The glide starts from the camera as the target list's following left it.
  CCameraGlide there{g_CameraX, g_CameraY, 0, 0};
  CentreBetween(caster, *target, geometry.c, geometry.t);
  there.newX = g_CameraX;
  there.newY = g_CameraY;
  PanCamera(there.oldX, there.oldY, there.newX, there.newY, 6, record.m_ScreenEffect);
  if constexpr (kHealing) {
    LaunchGatheringTrails(geometry, geometry.t, record.m_Pattern);
  } else {
    LaunchSingleAttackTrails(geometry, record.m_Pattern);
  }
  CastClose(cast, true);

  if constexpr (kHealing) {
    HealTarget(*target, record, reach, cast.power);
  } else if (cast.fromItem || RandFloat(100.0f) < caster.GetStatus(kMagicHitRate)) {
    caster.frameLifeDamage = 0.0f;
    caster.frameMagicDamage = 0.0f;
    HitTarget(caster, *target, record, reach, cast.power);
    ApplySpecial(caster, *target, record.m_SpecialKind, record.m_SpecialRate);
    target->SpawnDamageNumbers();
    caster.SpawnDamageNumbers();
  }
  GlideBack(record, there);
  AddMagicUseEvent(&caster, &record);
  return 1;
}

}  // namespace

int CastSingle(const CCastRequest& cast) {
  if (const auto* heal = dynamic_cast<const CHealMagicData*>(&cast.magic)) return CastSingleOf(cast, *heal);
  return CastSingleOf(cast, dynamic_cast<const CSingleAttackMagicData&>(cast.magic));
}
