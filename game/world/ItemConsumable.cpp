/*
 * Carries a consumable from the choice of a target to its effect. A user in a party picks a member
 * from a menu and the choice is checked; a revived member is then put back on the map, the
 * particles are played, and only after that do life and magic change. A refusal or a cancelled
 * menu returns before any of this. The opening frames and the animation share saved screen 0,
 * which holds the map rendered once and is restored under the moving particles.
 */
#include "game/world/ItemConsumable.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/core/Format.h"
#include "foundation/core/Random.h"
#include "foundation/graphics/WorkScreens.h"
#include "foundation/platform/Display.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/MessagePump.h"
#include "foundation/platform/SoundEffects.h"
#include "game/kit/MessageWindow.h"
#include "game/world/Chara.h"
#include "game/world/CharaRef.h"
#include "game/world/CharaStatus.h"
#include "game/world/DisorderEntry.h"
#include "game/world/Effects.h"
#include "game/world/ItemUse.h"
#include "game/world/LightCircles.h"
#include "game/world/MapCharas.h"
#include "game/world/Party.h"
#include "game/world/UseEvents.h"
#include "game/world/ViewState.h"
#include "scenario/ItemData.h"
#include "scenario/Map.h"
#include "scenario/Scenario.h"

namespace {

constexpr int kMaxParticles = 40;
constexpr int kOpeningFrames = 6;

// The first refusal that applies to the target, or null.
const char* CheckTarget(const CConsumableData& item, const CChara& user, const CChara& target) {
  const char* knockedOut = CScenario::GetTermKnockedOut();
  // A reviving item has its own rules: life must be 0 or less and the target must have left its
  // cell. Distance is not tested.
  if (item.m_Revive != 0) {
    if (target.GetStatus(kLife) > 0.0f) return FormatText("%sは%sではありません。", target.GetAlias().GetText(), knockedOut);
    if (target.IsOnCell()) return FormatText("%sを使用するためには、しばらく待つ必要があります。", item.GetName().GetText());
    return nullptr;
  }
  if (&target == &user) return nullptr;
  if (target.GetStatus(kLife) <= 0.0f) return FormatText("%sは%sです。", target.GetAlias().GetText(), knockedOut);
  const int reach = CScenario::GetReachDistance();
  // A reach of 2 gives a limit of 2.5, so a distance slightly above the whole number still passes.
  // A reach of 0 or less leaves only targets at distance 0.
  const float limit = reach > 0 ? static_cast<float>(reach) + 0.5f : 0.0f;
  if (user.DistanceTo(&target) > limit) return "距離が遠すぎます。";
  return nullptr;
}

// The party member the item is for; null when cancelled or refused.
CChara* ChooseMember(const CConsumableData& item, int x, int y, CChara& user) {
  CMessageWindow window;
  window.Init(x, y, 15, 10, kWindowTranslucent | kWindowArrows);
  window.Open();
  window.Clear();
  window.PushString("使用対象", CScenario::GetTextColor(), 0);
  CMessageWindow icon;
  // Without a picture the icon window is never opened, so it is closed only when this is true.
  const bool shown = DrawItemIcon(item, &icon, x + 17, y);
  CChara* target = user.GetParty()->SelectMember(&window, &user);
  if (shown) icon.Close();
  if (!target) {
    window.Close();
    return nullptr;
  }
  if (const char* refusal = CheckTarget(item, user, *target)) {
    ShowItemRefusal(item, refusal, x + 1, y + 1);
    window.Close();
    return nullptr;
  }
  window.Close();
  return target;
}

// Takes the character off the map list without ever deleting it (an
// unregistered target must not be freed under the item's feet).
void UnlinkFromMapList(CChara& chara) {
  NoteMapListChange();
  chara.LeaveCells(3);
  // Nobody on the list may keep aiming at a character that is leaving it.
  for (CCharaRef* e = g_MapCharas; e; e = e->Next()) {
    if (e->GetChara() && e->GetChara()->target == &chara) e->GetChara()->target = nullptr;
  }
  // The loop below repeats until no entry is found, so a character listed twice is taken off
  // completely.
  chara.target = nullptr;
  while (FindCharaRef(g_MapCharas, &chara)) g_MapCharas = RemoveCharaRef(g_MapCharas, &chara);
}

// Unlinking first keeps AddMapChara at the end from adding a second entry. The life of 1 only
// lifts the target above zero; ApplyEffect adds the item's recovery later.
void Revive(CChara& target, CChara& user) {
  UnlinkFromMapList(target);
  if (CCharaRef* link = user.GetCellLink()) target.SetCell(link->GetListHead());
  target.Status(kLife) = 1.0f;
  target.SetFall(1.0f);
  target.m_X = user.m_X;
  target.m_Y = user.m_Y;
  target.SetHeightLevel(user.GetHeightLevel());
  AddMapChara(&target);
}

// Styles 0 to 2 place a particle by x and y. Style 3 leaves those at 0 and circles the target at
// radius r and angle theta, in radians. Style 2 leaves size at 0 because its size follows from its
// age.
struct Particle {
  int size = 0;
  float x = 0, y = 0, h = 0;
  float r = 0, theta = 0;
  std::uint32_t colour = 0;
};

// The map under the lists, as in the opening frames.
void DrawBackground() {
  RestoreScreenFrom(0);
  DrawParticles(1);
  DrawPopupTexts(1);
}

void DrawParticle(const Particle& p, float x, float y, int size, int alpha) {
  if (!g_Map || !g_Screen) return;
  int sx = 0, sy = 0;
  g_Map->WorldToScreen(sx, sy, x, y, p.h, g_CameraX, g_CameraY, g_ViewDir);
  // Sizes count from 1 and the table from 0, so size 5 takes entry 4; the clamp keeps every size
  // inside the table.
  const CDib& circle = g_LightCircles[std::clamp(size - 1, 0, kLightCircleCount - 1)];
  circle.AlphaColorStamp(g_Screen, sx - size / 2, sy - size / 2, 0, 0, circle.GetWidth(), circle.GetHeight(),
                         static_cast<int>(p.colour), alpha);
}

Particle Spawn(int style, int index, float cx, float cy, float ch, const CConsumableData& item) {
  Particle p;
  // Animate spawns an even and an odd index in each pair, so each pair shows both colours.
  p.colour = index % 2 == 0 ? item.m_Color1 : item.m_Color2;
  // Each draw into its own local: the order of the draws is fixed.
  if (style == 0 || style == 1) {
    p.size = RandIntRange(5, 15);
    const float dx = RandFloatRange(-1, 1);
    const float dy = RandFloatRange(-1, 1);
    p.x = cx + dx;
    p.y = cy + dy;
    p.h = ch + (style == 0 ? 4.0f : -4.0f);
  } else if (style == 2) {
    const float dx = RandFloatRange(-1, 1);
    const float dy = RandFloatRange(-1, 1);
    const float dh = RandFloatRange(-3, 3);
    p.x = cx + dx;
    p.y = cy + dy;
    p.h = ch + dh;
  } else {
    p.size = RandIntRange(5, 15);
    p.r = RandFloatRange(1.0f, 1.5f);
    p.theta = RandFloatRange(0.0f, static_cast<float>(2 * std::numbers::pi));
    const float dh = RandFloatRange(-3, 0);
    p.h = ch + dh;
  }
  return p;
}

// Draws a particle of age a and moves it on; nothing once faded.
void DrawAndMove(int style, Particle& p, int a, float cx, float cy) {
  if (style == 3) {
    // Fades evenly: 256 at age 0, 128 at age 10 and 0 at age 20, from where the particle is
    // neither drawn nor moved.
    const int alpha = (20 - a) * 256 / 20;
    if (alpha <= 0) return;
    DrawParticle(p, cx + p.r * std::cos(p.theta), cy + p.r * std::sin(p.theta), p.size, alpha);
    p.theta -= 0.3f;
    p.h += static_cast<float>(a) * 0.03f;
    return;
  }
  const int alpha = (10 - a) * 256 / 10;
  if (alpha <= 0) return;
  // Style 2 grows in place, from size 1 at age 0 to 19 at age 9.
  DrawParticle(p, p.x, p.y, style == 2 ? 2 * a + 1 : p.size, alpha);
  // The step grows by 0.15 a frame. Nine moves precede the last visible frame, 6.75 in all, so
  // style 0 sinks from 4 above the centre to 2.75 below it and style 1 mirrors that.
  if (style == 0 || style == 1) p.h -= static_cast<float>(a + 1) * (style == 0 ? 1.0f : -1.0f) * 0.15f;
}

void Animate(int style, float cx, float cy, float ch, const CConsumableData& item) {
  const int frames = ConsumableAnimationFrames(style);
  std::vector<Particle> particles;
  particles.reserve(kMaxParticles);
  for (int f = 0; f < frames; ++f) {
    PeekAllMessage();
    if (f > 0 || style < 2) {
      DrawBackground();
    } else {
      DrawParticles(1);
      DrawPopupTexts(1);
    }
    for (int j = 2 * f; j <= 2 * f + 1 && static_cast<int>(particles.size()) < kMaxParticles; ++j) {
      particles.push_back(Spawn(style, j, cx, cy, ch, item));
    }
    // Particles are born in pairs, so j / 2 is the birth frame: in frame 7, particle 10 was born
    // in frame 5 and has age 2.
    for (int j = 0; j < static_cast<int>(particles.size()); ++j) DrawAndMove(style, particles[j], f - j / 2, cx, cy);
    SyncFrame();
    FlipScreen();
  }
}

void Present(const CConsumableData& item, CChara& user, const CChara& target) {
  float cx, cy, ch;
  target.GetPos(cx, cy, ch);
  ch += static_cast<float>(target.m_Thickness) / 2.0f;
  user.CenterCamera();
  // The camera must be settled before the map is rendered, because DrawParticle projects with the
  // same camera values onto the saved picture.
  CenterCameraOnCell(user.m_X, user.m_Y, user.GetHeightLevel());
  if (g_Map) g_Map->Render(g_CameraX, g_CameraY, g_ViewDir, 0);
  SaveScreenTo(0);
  PlaySoundEffect(item.m_Sound, false);
  for (int f = 0; f < kOpeningFrames; ++f) {
    PeekAllMessage();
    DrawBackground();
    SyncFrame();
    FlipScreen();
  }
  Animate(item.m_TargetMode, cx, cy, ch, item);
}

void ApplyEffect(const CConsumableData& item, CChara& target) {
  target.frameLifeDamage = 0.0f;
  target.frameMagicDamage = 0.0f;
  // The percentages below read the maxima, so a pending recalculation comes first. With a maximum
  // of 200, a recovery of 30 percent gives 60.
  if (target.IsDirty()) target.RecalcStatus();
  target.ClearDirty();
  const bool percent = item.m_InPercent != 0;
  if (item.m_LifeRecovery != 0) {
    const float change = percent ? static_cast<float>(item.m_LifeRecovery) * target.GetStatus(kLifeMax) * 0.01f
                                 : static_cast<float>(item.m_LifeRecovery);
    target.Status(kLife) += change;
    // Recovery is recorded as negative damage, and before the clamp, so it can exceed what the
    // gauge really gains.
    target.frameLifeDamage = -change;
  }
  if (item.m_MagicRecovery != 0) {
    const float change = percent ? static_cast<float>(item.m_MagicRecovery) * target.GetStatus(kMagicMax) * 0.01f
                                 : static_cast<float>(item.m_MagicRecovery);
    target.Status(kMagic) += change;
    target.frameMagicDamage = -change;
  }
  InflictDisorders(item.m_Ailments.Head(), target);
  // If the ailments left the status dirty, the maxima are renewed before the clamps use them.
  if (item.m_Revive != 0 || target.IsDirty()) target.RecalcStatus();
  // A reviving item leaves at least 1 life even if its recovery is negative; any other item can
  // take life to 0 and end in Die. Raising the upper limits to the lower ones keeps std::clamp
  // valid when a maximum is below them.
  const float lowest = item.m_Revive != 0 ? 1.0f : 0.0f;
  target.Status(kLife) = std::clamp(target.Status(kLife), lowest, std::max(target.GetStatus(kLifeMax), lowest));
  target.Status(kMagic) = std::clamp(target.Status(kMagic), 0.0f, std::max(target.GetStatus(kMagicMax), 0.0f));
  target.SpawnDamageNumbers();
  if (target.GetStatus(kLife) <= 0.0f) target.Die();
}

}  // namespace

// The 40 particles come two a frame, the last pair in frame 19. They fade in 10 frames, or 20 in
// style 3, so 30 and 40 frames let the last pair vanish. An unknown style plays no animation.
int ConsumableAnimationFrames(int style) {
  switch (style) {
    case 0:
    case 1:
    case 2: return 30;
    case 3: return 40;
    default: return 0;
  }
}

int UseConsumable(const CConsumableData& item, int x, int y, CChara* user) {
  CChara* target = user;
  if (user->GetParty()) {
    target = ChooseMember(item, x, y, *user);
    if (!target) return 0;
  } else if (item.m_Revive != 0) {
    ShowItemRefusal(item, FormatText("%sは編成されていません。", CScenario::GetTermParty()), x, y);
    return 0;
  }
  // Spent only here, after the last way out, so a refusal costs no action.
  user->Status(kAction) = 0.0f;
  // Revival comes before Present, which reads the target's position: the particles must appear
  // where the target now stands.
  if (item.m_Revive != 0) Revive(*target, *user);
  Present(item, *user, *target);
  ApplyEffect(item, *target);
  AddItemUseEvent(user, &item);
  return item.m_Consumed != 0 ? kItemUsedCloseMenus | kItemRemoveOne : kItemUsedCloseMenus;
}
