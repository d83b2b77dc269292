#include "game/world/Effects.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

#include "foundation/core/Random.h"
#include "foundation/graphics/Dib.h"
#include "foundation/platform/MainWindow.h"
#include "game/kit/GameFonts.h"
#include "game/world/LightCircles.h"
#include "game/world/ViewState.h"
#include "game/world/WorldCalls.h"
#include "game/world/WorldNumbers.h"
#include "scenario/Map.h"
#include "scenario/Scenario.h"

int g_TrailBlend = 0;

// The lists hold their objects oldest first; the creators' "head of the
// list" is the back, so the lists of streaks, particles and trails are
// walked from the back (newest first) and the texts from the front (oldest
// first, so newer texts land on top). Walks are loops: a long list of texts
// that never fade must not cost stack.
struct CEffectLists {
  std::vector<std::unique_ptr<CStreak>> streaks;
  std::vector<std::unique_ptr<CParticle>> particles;
  std::vector<std::unique_ptr<CPopupText>> texts;
  std::vector<std::unique_ptr<CTrail>> trails;

  static CEffectLists& Get();
  template <class T>
  static T& Add(std::vector<std::unique_ptr<T>>& list, T* made) {
    list.emplace_back(made);
    return *made;
  }
  static CStreak* NewStreak(std::uint32_t c) { return new CStreak(c); }
  static CParticle* NewParticle(std::uint32_t c) { return new CParticle(c); }
  static CPopupText* NewText(const char* t, std::uint32_t c) { return new CPopupText(t, c); }
  static CTrail* NewTrail(std::uint32_t c, int n, int d) { return new CTrail(c, n, d); }
};

// At namespace scope and constant-initialised, so the lists outlive every
// function-local static that may clear them on its way out.
static CEffectLists g_EffectLists;

CEffectLists& CEffectLists::Get() { return g_EffectLists; }

namespace {

CEffectLists& Lists() { return CEffectLists::Get(); }

// Updates every object of a list once, newest first; an update that returns
// false has spent the object, which is deleted. Objects created during the
// walk are not updated by it.
template <class T, class Update>
void WalkNewestFirst(std::vector<std::unique_ptr<T>>& list, Update update) {
  const std::size_t count = list.size();
  std::vector<bool> spent(count, false);
  for (std::size_t n = count; n-- > 0;) spent[n] = !update(*list[n]);
  std::size_t keep = 0;
  for (std::size_t n = 0; n < list.size(); ++n) {
    if (n < count && spent[n]) continue;
    if (keep != n) list[keep] = std::move(list[n]);
    ++keep;
  }
  list.resize(keep);
}

void ReleaseText(CPopupText& text) {
  if (text.holder && *text.holder == &text) *text.holder = nullptr;
}

// A world point on the screen for the current camera, its origin shifted by
// (shiftX, shiftY). False without a map, or when the point lies beyond the
// int range (far off screen): such an element is not stamped.
bool Project(float x, float y, float h, int shiftX, int shiftY, int& sx, int& sy) {
  if (!g_Map || !g_Screen) return false;
  const int ox = ClampToInt(static_cast<std::int64_t>(g_CameraX) + shiftX);
  const int oy = ClampToInt(static_cast<std::int64_t>(g_CameraY) + shiftY);
  g_Map->WorldToScreen(sx, sy, x, y, h, ox, oy, g_ViewDir);
  return sx != INT_MIN && sx != INT_MAX && sy != INT_MIN && sy != INT_MAX;
}

int CircleIndex(float v) { return std::clamp(SaturateToInt(v), 0, kLightCircleCount - 1); }

void StampCircle(int blend, int s, int sx, int sy, std::uint32_t colour, int alpha) {
  const CDib& circle = g_LightCircles[s];
  const int c = static_cast<int>(colour);
  switch (blend) {
    case 1: circle.AddColorStamp(g_Screen, sx, sy, 0, 0, s + 1, s + 1, c, alpha); break;
    case 2: circle.SubColorStamp(g_Screen, sx, sy, 0, 0, s + 1, s + 1, c, alpha); break;
    default: circle.AlphaColorStamp(g_Screen, sx, sy, 0, 0, s + 1, s + 1, c, alpha); break;
  }
}

// A circle of index s centred on the world point.
void DrawCircleAt(int blend, int s, float x, float y, float h, std::uint32_t colour, int alpha) {
  int sx = 0, sy = 0;
  if (Project(x, y, h, -(s / 2), -(s / 2), sx, sy)) StampCircle(blend, s, sx, sy, colour, alpha);
}

}  // namespace

CStreak& CStreak::Create(std::uint32_t colour) {
  return CEffectLists::Add(Lists().streaks, CEffectLists::NewStreak(colour));
}

CParticle& CParticle::Create(std::uint32_t colour) {
  return CEffectLists::Add(Lists().particles, CEffectLists::NewParticle(colour));
}

CPopupText::CPopupText(const char* t, std::uint32_t c) : text(t ? t : ""), colour(c) {}

CPopupText& CPopupText::Create(const char* text, std::uint32_t colour) {
  return CEffectLists::Add(Lists().texts, CEffectLists::NewText(text, colour));
}

CTrail::CTrail(std::uint32_t c, int n, int d) : colour(c), delay(d) {
  // A trail always has its head.
  const std::size_t count = static_cast<std::size_t>(std::max(n, 1));
  px.assign(count, 0.0f);
  py.assign(count, 0.0f);
  ph.assign(count, kEmpty);
}

CTrail& CTrail::Create(std::uint32_t colour, int n, int delay) {
  return CEffectLists::Add(Lists().trails, CEffectLists::NewTrail(colour, n, delay));
}

void CStreak::Update() {
  const float dx = x1 - x0, dy = y1 - y0, dh = h1 - h0;
  const float length = std::sqrt(dx * dx + dy * dy + dh * dh / 4.0f);
  // The point is drawn even for a stroke of no length, so the generator's
  // sequence does not depend on the stroke.
  const float t = RandFloatRange(0.1f, 0.9f);
  if (!(length > 0.0f) || !std::isfinite(length)) return;
  const float px0 = x0 + t * dx, py0 = y0 + t * dy, ph0 = h0 + t * dh;
  const float qx = px0 + 4.0f * dx / length, qy = py0 + 4.0f * dy / length, qh = ph0 + 4.0f * dh / length;
  int sx = 0, sy = 0, ex = 0, ey = 0;
  if (Project(px0, py0, ph0, 0, 0, sx, sy) && Project(qx, qy, qh, 0, 0, ex, ey)) {
    g_Screen->DrawLine(sx, sy, ex, ey, static_cast<int>(colour));
  }
}

bool CParticle::Update() {
  const int s = CircleIndex(size - 0.5f);
  DrawCircleAt(0, s, x, y, h, colour, 256);
  if (g_AdvanceFrame) {
    x += vx;
    y += vy;
    vh -= 0.02f;
    h += vh;
    size -= shrink;
  }
  return size > 0.0f;
}

bool CPopupText::Update() {
  const std::int64_t length = static_cast<std::int64_t>(std::strlen(text.GetText()));
  int sx = 0, sy = 0;
  if (Project(x, y, h, ClampToInt(-(length * 16) / 4), -8, sx, sy)) {
    const int alpha = SaturateToInt(life * 256.0f);
    const auto shadow = static_cast<int>(CScenario::GetColorTextShadow());
    g_Screen->DrawText(sx + 1, sy + 1, text.GetText(), g_GameFont, shadow, alpha);
    g_Screen->DrawText(sx, sy, text.GetText(), g_GameFont, static_cast<int>(colour), alpha);
  }
  if (g_AdvanceFrame) {
    x += vx;
    y += vy;
    h += vh;
    life -= fade;
  }
  return life > 0.0f;
}

void CTrail::SetHead(float x, float y, float h) {
  std::fill(ph.begin(), ph.end(), kEmpty);
  px.back() = x;
  py.back() = y;
  ph.back() = h;
}

void CTrail::DrawSegment(int i) {
  const int n = GetCount();
  const float sA = ((n + i + 1) * size / n + 1.0f) * 0.5f;
  const float sB = ((n + i + 2) * size / n + 1.0f) * 0.5f;
  const float aA = (i + 1) * intensity * 256.0f / n;
  const float aB = (i + 2) * intensity * 256.0f / n;
  const float dx = px[i + 1] - px[i], dy = py[i + 1] - py[i], dh = ph[i + 1] - ph[i];
  const float length = std::sqrt(dx * dx + dy * dy + dh * dh / 4.0f);
  // A runaway segment (a huge jump, a tiny brush) would stamp for ever.
  constexpr int kMaxSteps = 1 << 14;
  const int steps = std::clamp(SaturateToInt(length * 50.0f / sA), 1, kMaxSteps);
  for (int k = 0; k < steps; ++k) {
    const float t = static_cast<float>(k) / steps;
    const float u = static_cast<float>(steps - k) / steps;
    const int s = CircleIndex(t * sB + u * sA);
    const int alpha = std::clamp(SaturateToInt(t * aB + u * aA), 1, 256);
    DrawCircleAt(g_TrailBlend, s, px[i] + t * dx, py[i] + t * dy, ph[i] + t * dh, colour, alpha);
  }
}

void CTrail::MoveHead() {
  float& x = px.back();
  float& y = py.back();
  float& h = ph.back();
  x += vx;
  y += vy;
  vh -= gravity;
  h += vh;
  vx *= damping;
  vy *= damping;
  vh *= damping;
  if (homing == 0.0f) return;
  // Without a speed, or on the target, there is no way to turn: the head
  // keeps its velocity.
  const float speed = std::sqrt(vx * vx + vy * vy + vh * vh);
  const float ex = tx - x, ey = ty - y, eh = th - h;
  const float distance = std::sqrt(ex * ex + ey * ey + eh * eh);
  if (!(speed > 0.0f) || !(distance > 0.0f)) return;
  const float wx = (1.0f - homing) * vx / speed + homing * ex / distance;
  const float wy = (1.0f - homing) * vy / speed + homing * ey / distance;
  const float wh = (1.0f - homing) * vh / speed + homing * eh / distance;
  const float w = std::sqrt(wx * wx + wy * wy + wh * wh);
  if (!(w > 0.0f)) return;
  vx = speed * wx / w;
  vy = speed * wy / w;
  vh = speed * wh / w;
}

bool CTrail::Update() {
  if (delay > 0) {
    --delay;
    return true;
  }
  const int n = GetCount();
  for (int i = 0; i + 1 < n; ++i) {
    if (ph[i] != kEmpty) DrawSegment(i);
    px[i] = px[i + 1];
    py[i] = py[i + 1];
    ph[i] = ph[i + 1];
  }
  DrawCircleAt(g_TrailBlend, CircleIndex(size + 0.5f), px.back(), py.back(), ph.back(), colour,
               std::clamp(SaturateToInt(intensity * 256.0f), 1, 256));
  MoveHead();
  size -= sizeDecay;
  intensity -= intensityDecay;
  return size > 0.0f && intensity > 0.0f;
}

void DrawStreaks(int advance) {
  g_AdvanceFrame = advance != 0;
  WalkNewestFirst(Lists().streaks, [](CStreak& s) {
    s.Update();
    return false;
  });
}

void DrawParticles(int advance) {
  g_AdvanceFrame = advance != 0;
  WalkNewestFirst(Lists().particles, [](CParticle& p) { return p.Update(); });
}

void DrawPopupTexts(int advance) {
  g_AdvanceFrame = advance != 0;
  auto& texts = Lists().texts;
  const std::size_t count = texts.size();
  std::vector<bool> spent(count, false);
  for (std::size_t n = 0; n < count; ++n) spent[n] = !texts[n]->Update();
  std::size_t keep = 0;
  for (std::size_t n = 0; n < texts.size(); ++n) {
    if (n < count && spent[n]) {
      ReleaseText(*texts[n]);
      continue;
    }
    if (keep != n) texts[keep] = std::move(texts[n]);
    ++keep;
  }
  texts.resize(keep);
}

bool UpdateTrails() {
  WalkNewestFirst(Lists().trails, [](CTrail& t) { return t.Update(); });
  return !Lists().trails.empty();
}

void RemovePopupText(CPopupText* text) {
  auto& texts = Lists().texts;
  for (auto it = texts.begin(); it != texts.end(); ++it) {
    if (it->get() == text) {
      ReleaseText(**it);
      texts.erase(it);
      return;
    }
  }
}

void ClearStreaks() {
  NoteWorldCall("ClearStreaks");
  Lists().streaks.clear();
}

void ClearParticles() {
  NoteWorldCall("ClearParticles");
  Lists().particles.clear();
}

void ClearPopupTexts() {
  NoteWorldCall("ClearPopupTexts");
  for (auto& text : Lists().texts) ReleaseText(*text);
  Lists().texts.clear();
}

void ClearTrails() { Lists().trails.clear(); }

int CountStreaks() { return static_cast<int>(Lists().streaks.size()); }
int CountParticles() { return static_cast<int>(Lists().particles.size()); }
int CountPopupTexts() { return static_cast<int>(Lists().texts.size()); }
int CountTrails() { return static_cast<int>(Lists().trails.size()); }
