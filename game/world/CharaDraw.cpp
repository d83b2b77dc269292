// One draw of a character from the column drawing: the sprite, the end of
// a step, the pop-up stack, summon life and the fall of a knocked-out character.

#include "game/world/Chara.h"
#include "game/world/ViewState.h"
#include "game/world/WorldCalls.h"
#include "game/world/WorldNumbers.h"
#include "scenario/CharaData.h"

void CChara::Draw(int x, int y, int level, int sx, int sy, int viewDir, std::uint32_t bits) {
  // Texts spawned after this draw stack from just above the head again.
  popupCount = 0;
  const int shown = facingOverride_ >= 0 ? facingOverride_ : m_Variant;
  const int screenDir = (shown + viewDir) & 3;
  if (x == m_X && y == m_Y) heightLevel_ = level;
  const int top = static_cast<int>(static_cast<long long>(sy) - 10LL * m_Gap);
  const std::uint32_t flags = bits | (static_cast<std::uint32_t>(highlight) * 256u);
  if (stepCounter_ != 0) {
    // Drawn once per frame, from whichever of its two cells comes later.
    if (!drawnOnce_ && prevCellLink_) {
      drawnOnce_ = 1;
      return;
    }
    drawnOnce_ = 0;
    int dx = 0, dy = 0;
    GetScreenOffset(dx, dy, !(x == m_X && y == m_Y));
    NoteCharaCall("DrawChip", this);
    if (data_) {
      int counter = stepCounter_, frames = stepFrames_;
      // A far camera hands in a point clamped to the int range; the offset
      // from there is formed wide and clamped again (off screen either way).
      data_->DrawChip(ClampToInt(static_cast<std::int64_t>(sx) - dx), ClampToInt(static_cast<std::int64_t>(top) - dy),
                      screenDir, m_EffectBits | flags, form_,
                      foot_ + (stepSpeedMode_ <= 1 ? 3 : 5), &counter, &frames, fall_);
    }
    if (g_AdvanceFrame) {
      if (stepCounter_ >= stepFrames_) {
        stepCounter_ = 0;
        LeaveCells(2);
      } else if (status_[kLife] > 0.0f) {
        ++stepCounter_;
      }
    }
  } else {
    NoteCharaCall("DrawChip", this);
    if (data_) {
      const bool acting = actionCounter_ >= 0;
      data_->DrawChip(sx, top, screenDir, m_EffectBits | flags, form_, acting ? 1 : 0,
                      acting ? &actionCounter_ : &idleCounter_, acting ? &actionLength_ : &idleLength_, fall_);
    }
  }
  highlight = 0;
  if (status_[kLife] > 0.0f && summonLife > 0 && --summonLife == 0) Die();
  if (g_AdvanceFrame && status_[kLife] <= 0.0f) {
    fall_ -= 0.1f;
    if (fall_ <= 0.0f) FinishFall();
  }
}
