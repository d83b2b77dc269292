// A character's sprite: the frame its animation slot and counters choose,
// stamped from the character sheet by the highlight, the light mode, the
// effect bits and the fade of a fall.

#include <climits>

#include "foundation/platform/MainWindow.h"
#include "game/world/ViewState.h"
#include "game/world/WorldNumbers.h"
#include "scenario/CharaData.h"
#include "scenario/ChipSheets.h"

namespace {

enum Slot { kStanding = 0, kAction = 1, kStill = 2, kStepA = 3, kStepB = 4, kFastA = 5, kFastB = 6 };

bool HasChain(const CCharaForm* form, int slot) { return form && form->GetFrameCount(slot) > 0; }

// The standing chain's form: this one's, else the first form's.
const CCharaForm* StandingForm(const CCharaForm* form, const CCharaForm* first) {
  if (HasChain(form, kStanding)) return form;
  return HasChain(first, kStanding) ? first : nullptr;
}

const CCharaAnimation* FirstStanding(const CCharaForm* form, const CCharaForm* first) {
  const CCharaForm* f = StandingForm(form, first);
  return f ? f->GetFrame(kStanding, 0) : nullptr;
}

// One tick of a frame timer loaded with `length` when empty; true when it
// ran out.
bool Tick(int* timer, int length) {
  if (*timer <= 0) *timer = length;
  --*timer;
  return *timer <= 0;
}

const CCharaAnimation* Standing(const CCharaForm* form, const CCharaForm* first, int* frame, int* timer) {
  const CCharaForm* f = StandingForm(form, first);
  if (!f) return nullptr;
  const CCharaAnimation* node = f->GetFrame(kStanding, *frame);
  if (!node) {
    // Past the end: round again from the first frame.
    node = f->GetFrame(kStanding, 0);
    if (!g_AdvanceFrame) return node;
    *frame = 0;
  }
  if (g_AdvanceFrame && Tick(timer, node->m_Duration)) ++*frame;
  return node;
}

// The action: this form's action chain; else this form's standing chain as
// a lunge; else the first form's action chain; else its standing chain as a
// lunge. The lunge pushes the first standing frame toward the screen
// direction over three frames and then ends the action.
const CCharaAnimation* Action(const CCharaForm* form, const CCharaForm* first, int dir, int* frame, int* timer,
                              int& pushX, int& pushY) {
  const CCharaForm* chain = HasChain(form, kAction) ? form : nullptr;
  const CCharaForm* lunge = nullptr;
  if (!chain) {
    if (HasChain(form, kStanding)) {
      lunge = form;
    } else if (HasChain(first, kAction)) {
      chain = first;
    } else if (HasChain(first, kStanding)) {
      lunge = first;
    } else {
      return nullptr;
    }
  }
  if (lunge) {
    if (g_AdvanceFrame && Tick(timer, 3)) *frame = -1;
    static constexpr int kPush[4][2] = {{-2, -1}, {2, -1}, {2, 1}, {-2, 1}};
    const int d = 3 - *timer;
    pushX = kPush[dir & 3][0] * d;
    pushY = kPush[dir & 3][1] * d;
    return lunge->GetFrame(kStanding, 0);
  }
  const CCharaAnimation* node = chain->GetFrame(kAction, *frame);
  if (!node) {
    // The action is over.
    if (g_AdvanceFrame) *frame = -1;
    return FirstStanding(form, first);
  }
  if (g_AdvanceFrame && Tick(timer, node->m_Duration)) ++*frame;
  return node;
}

// A stepping frame: slot's chain, else the other slot's of the pair.
const CCharaAnimation* Stepping(const CCharaForm* form, const CCharaForm* first, int slot, const int* frame,
                                const int* timer) {
  const bool fast = slot >= kFastA;
  const int other = fast ? (slot == kFastA ? kFastB : kFastA) : (slot == kStepA ? kStepB : kStepA);
  int used = HasChain(form, slot) ? slot : HasChain(form, other) ? other : -1;
  if (used < 0) {
    if (fast) return Stepping(form, first, slot - 2, frame, timer);
    return FirstStanding(form, first);
  }
  const std::int64_t count = form->GetFrameCount(used);
  // A step of no length has no frames to spread: the first one.
  if (*timer == 0) return form->GetFrame(used, 0);
  const std::int64_t index = ((fast ? count : count + 1) * (static_cast<std::int64_t>(*frame) - 1)) / *timer;
  if (!fast && index == count) return FirstStanding(form, first);
  const CCharaAnimation* node = index >= 0 && index < count ? form->GetFrame(used, static_cast<int>(index)) : nullptr;
  return node ? node : FirstStanding(form, first);
}

void Stamp(const CCharaAnimation& node, std::int64_t sx, std::int64_t sy, int dir, std::uint32_t flags, float fade) {
  const std::int64_t h = node.m_Height;
  const bool large = node.m_Large != 0;
  const std::int64_t w = large ? 80 : 40;
  const std::int64_t rows = large ? 10 * h + 41 : 10 * h + 21;
  std::int64_t x = large ? sx - 20 : sx;
  std::int64_t y = large ? sy - 10 * h - 10 : sy - 10 * h;
  if (!g_Screen || rows <= 0 || rows > INT_MAX / 2 || x < INT_MIN / 2 || x > INT_MAX / 2 || y < INT_MIN / 2 ||
      y > INT_MAX / 2) {
    return;
  }
  ChipRect rect;
  rect.x = node.m_ChipX[dir & 3];
  rect.y = node.m_ChipY[dir & 3];
  rect.w = static_cast<int>(w);
  rect.h = static_cast<int>(rows);
  const std::uint32_t highlight = flags & 0xF00u;
  if (highlight == 0x100u) return DrawSheetChip(g_CharaSheet, g_Screen, int(x), int(y), rect, ChipStamp::Red);
  if (highlight == 0x200u) return DrawSheetChip(g_CharaSheet, g_Screen, int(x), int(y), rect, ChipStamp::Blue);
  std::uint32_t mode = flags & 0xFFu;
  if (g_LightMode != 0) mode = (mode & 0xF0u) | static_cast<std::uint32_t>(g_LightMode & 15);
  if (fade < 1.0f) {
    const int alpha = SaturateToInt((mode & 16u) ? fade * 128.0f : fade * 256.0f);
    g_CharaSheet.AlphaStamp(g_Screen, int(x), int(y), rect.x, rect.y, rect.w, rect.h, alpha);
    return;
  }
  DrawSheetChip(g_CharaSheet, g_Screen, int(x), int(y), rect, ChooseChipStamp(0, mode));
}

}  // namespace

void CCharaData::DrawChip(int sx, int sy, int dir, std::uint32_t flags, int form, int action, int* frame, int* timer,
                          float fade) const {
  const CCharaForm* chosen = GetForm(form);
  if (!chosen || !frame || !timer) return;
  const CCharaForm* first = GetForm(0);
  const CCharaAnimation* node = nullptr;
  int pushX = 0, pushY = 0;
  switch (action) {
    case kStanding: node = Standing(chosen, first, frame, timer); break;
    case kAction: node = Action(chosen, first, dir, frame, timer, pushX, pushY); break;
    case kStill: node = chosen->GetFrame(kStill, 0); break;
    case kStepA:
    case kStepB:
    case kFastA:
    case kFastB: node = Stepping(chosen, first, action, frame, timer); break;
    default: break;
  }
  if (node) Stamp(*node, static_cast<std::int64_t>(sx) + pushX, static_cast<std::int64_t>(sy) + pushY, dir, flags, fade);
}
