// Summoning: a creature of the record's template joins the caster's side
// right behind it on its cell, for the record's lifetime; a caster's earlier
// creature is knocked out first.

#include <algorithm>
#include <cstdint>

#include "foundation/graphics/WorkScreens.h"
#include "foundation/platform/SoundEffects.h"
#include "game/world/Chara.h"
#include "game/world/CharaStatus.h"
#include "game/world/Effects.h"
#include "game/world/MagicCastSteps.h"
#include "game/world/MagicText.h"
#include "game/world/MapCharas.h"
#include "game/world/PanCamera.h"
#include "game/world/UseEvents.h"
#include "game/world/ViewState.h"
#include "scenario/CharaData.h"
#include "scenario/MagicData.h"
#include "scenario/Map.h"

namespace {

constexpr int kGlideFrames = 6;
constexpr int kFramesPerSecond = 30;

}  // namespace

int CastSummon(const CCastRequest& cast) {
  auto& magic = dynamic_cast<CSummonMagicData&>(cast.magic);
  auto* data = static_cast<CCharaData*>(magic.m_Chara.GetTarget());
  if (!data) return 0;
  CChara& caster = *cast.caster;
  // The opening, with its sound after the still picture is taken.
  ShowCastName(magic, caster);
  g_TrailBlend = magic.m_TrailBlend;
  if (g_Map) g_Map->Render(g_CameraX, g_CameraY, g_ViewDir, 0);
  SaveScreenTo(0);
  PlaySoundEffect(magic.m_CastSound, false);
  const CTrailPoint c = RaisedPos(caster);
  // The camera stays; only the tint changes.
  const int cameraX = g_CameraX, cameraY = g_CameraY;
  PanCamera(cameraX, cameraY, cameraX, cameraY, kGlideFrames, magic.m_ScreenEffect);
  LaunchGatheringTrails(TrailGeometry(caster, magic.m_ColorA, magic.m_ColorB), c, magic.m_Pattern);
  CastClose(cast, true);

  if (caster.summoned) caster.summoned->Die();
  auto* summon = new CChara(data, SummonLevel(magic.m_LevelRate, cast.level));
  caster.summoned = summon;
  summon->summoner = &caster;
  const std::int64_t life = static_cast<std::int64_t>(magic.m_Lifetime) * kFramesPerSecond;
  summon->summonLife = static_cast<std::int32_t>(std::clamp<std::int64_t>(life, 1, INT32_MAX));
  if (CCharaRef* link = caster.GetCellLink()) summon->SetCellBehind(link);
  summon->Status(kAction) = 0.0f;
  summon->Status(kLife) = summon->GetStatus(kLifeMax);
  summon->SetFall(1.0f);
  summon->m_X = caster.m_X;
  summon->m_Y = caster.m_Y;
  summon->SetHeightLevel(caster.GetHeightLevel());
  summon->SetGroup(caster.GetGroup());
  AddMapChara(summon);

  PanCamera(g_CameraX, g_CameraY, g_CameraX, g_CameraY, kGlideFrames, -magic.m_ScreenEffect);
  AddMagicUseEvent(&caster, &magic);
  return 1;
}
