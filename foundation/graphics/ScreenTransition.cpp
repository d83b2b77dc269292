#include "foundation/graphics/ScreenTransition.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "foundation/core/Random.h"
#include "foundation/graphics/Dib.h"
#include "foundation/graphics/WorkScreens.h"
#include "foundation/platform/Display.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/MessagePump.h"

namespace {

constexpr int kWidth = kScreenWidth;
constexpr int kHeight = kScreenHeight;
// Slots of the work screens that a transition runs between.
constexpr int kNewSlot = 0;
constexpr int kOldSlot = 2;
// Fades run at this rate, which stays in force afterwards.
constexpr int kFadeFrameRate = 30;
// A soft wipe's edge is this many lines wide, from fully new to almost old.
constexpr int kSoftBand = 128;
// Striped wipes: each stripe is this many lines, revealed one per step.
constexpr int kStripeLines = 20;

enum TransitionType {
  kDarkFade = 0,
  kLightFade = 1,
  kCrossFade = 2,
  kStripesAcross = 3,
  kStripesAcrossMirrored = 4,
  kStripesDown = 5,
  kStripesDownMirrored = 6,
  kSoftAcross = 7,
  kSoftAcrossMirrored = 8,
  kSoftDown = 9,
  kSoftDownMirrored = 10,
  kSmallTiles = 11,
  kLargeTiles = 12,
};

// value * numerator / denominator without overflow; truncates toward zero.
int Scale(int value, int numerator, int denominator) {
  return static_cast<int>(static_cast<std::int64_t>(value) * numerator / denominator);
}

// One whole column (across) or row (downward) of a picture, copied or
// blended onto the same place of the screen.
void CopyLine(const CDib& from, CDib& screen, bool across, int line) {
  if (across) {
    from.PlainStamp(&screen, line, 0, line, 0, 1, kHeight);
  } else {
    from.PlainStamp(&screen, 0, line, 0, line, kWidth, 1);
  }
}

void BlendLine(const CDib& from, CDib& screen, bool across, int line, int alpha) {
  if (across) {
    from.AlphaStamp(&screen, line, 0, line, 0, 1, kHeight, alpha);
  } else {
    from.AlphaStamp(&screen, 0, line, 0, line, kWidth, 1, alpha);
  }
}

bool IsAcross(int type) {
  return type == kStripesAcross || type == kStripesAcrossMirrored || type == kSoftAcross ||
         type == kSoftAcrossMirrored;
}

bool IsMirrored(int type) {
  return type == kStripesAcrossMirrored || type == kStripesDownMirrored || type == kSoftAcrossMirrored ||
         type == kSoftDownMirrored;
}

}  // namespace

CScreenTransition::CScreenTransition(int type, int frames)
    : type_(type >= 0 && type < kTransitionTypeCount ? type : RandInt(kTransitionTypeCount)),
      frames_(std::max(frames, 2)) {
  if (type_ != kSmallTiles && type_ != kLargeTiles) return;
  tileSize_ = type_ == kSmallTiles ? 20 : 40;
  int count = (kWidth / tileSize_) * (kHeight / tileSize_);
  tileOrder_.resize(count);
  for (int i = 0; i < count; ++i) tileOrder_[i] = i;
  for (int i = 0; i < count; ++i) std::swap(tileOrder_[i], tileOrder_[RandInt(count)]);
}

int CScreenTransition::GetFrameCount() const {
  if (type_ == kDarkFade || type_ == kLightFade) return frames_ / 2 * 2;
  return frames_;
}

void CScreenTransition::Begin(CDib& screen, const CDib& oldPicture) {
  revealed_ = 0;
  // The fades draw whole pictures every frame; the other types build on it.
  if (type_ > kCrossFade) oldPicture.PlainStamp(&screen, 0, 0, 0, 0, kWidth, kHeight);
}

void CScreenTransition::DrawFrame(int f, CDib& screen, const CDib& oldPicture, const CDib& newPicture) {
  switch (type_) {
    case kDarkFade:
    case kLightFade:
    case kCrossFade: DrawFade(f, screen, oldPicture, newPicture); break;
    case kStripesAcross:
    case kStripesAcrossMirrored:
    case kStripesDown:
    case kStripesDownMirrored: DrawStripes(f, screen, newPicture); break;
    case kSoftAcross:
    case kSoftAcrossMirrored:
    case kSoftDown:
    case kSoftDownMirrored: DrawSoftWipe(f, screen, oldPicture, newPicture); break;
    default: DrawTiles(f, screen, newPicture); break;
  }
}

// Types 0 and 1 take the old picture to black (white) over the first half of
// the frames and bring the new one back from it over the second; type 2
// blends the new picture over the old one ever more strongly.
void CScreenTransition::DrawFade(int f, CDib& screen, const CDib& oldPicture, const CDib& newPicture) const {
  if (type_ == kCrossFade) {
    oldPicture.PlainStamp(&screen, 0, 0, 0, 0, kWidth, kHeight);
    newPicture.AlphaStamp(&screen, 0, 0, 0, 0, kWidth, kHeight, Scale(256, f + 1, frames_));
    return;
  }
  int half = frames_ / 2;
  bool outward = f < half;
  int step = outward ? f : f - half;  // 0 .. half - 1 within its half
  (outward ? oldPicture : newPicture).PlainStamp(&screen, 0, 0, 0, 0, kWidth, kHeight);
  // Darkening runs its levels down then up; lightening runs them up then down.
  bool rising = (type_ == kDarkFade) != outward;
  int k = rising ? step + 1 : half - 1 - step;
  int level = Scale(256, k, half);
  if (type_ == kDarkFade) {
    screen.EffectDarkness(level);
  } else {
    screen.EffectLightness(level);
  }
}

// Each stripe reveals its lines one per step, each stripe one step behind the
// one before it, so the front runs diagonally; the steps are spread evenly
// over the frames.
void CScreenTransition::DrawStripes(int f, CDib& screen, const CDib& newPicture) const {
  bool across = IsAcross(type_);
  int extent = across ? kWidth : kHeight;
  int stripes = extent / kStripeLines;
  int steps = stripes + kStripeLines;
  for (int c = Scale(steps, f, frames_); c < Scale(steps, f + 1, frames_); ++c) {
    for (int s = 0; s < stripes && c - s >= 0; ++s) {
      int place = c - s;
      if (place >= kStripeLines) continue;
      int line = kStripeLines * s + place;
      CopyLine(newPicture, screen, across, IsMirrored(type_) ? extent - 1 - line : line);
    }
  }
}

// A band of kSoftBand lines sweeps over the screen: behind it the new picture,
// inside it the new picture blended over the old one, fading toward its front.
void CScreenTransition::DrawSoftWipe(int f, CDib& screen, const CDib& oldPicture, const CDib& newPicture) {
  bool across = IsAcross(type_);
  int extent = across ? kWidth : kHeight;
  int edge = Scale(extent + kSoftBand, f + 1, frames_);
  auto place = [&](int j) { return IsMirrored(type_) ? extent - 1 - j : j; };
  int solid = std::min(edge - kSoftBand, extent);
  for (; revealed_ < solid; ++revealed_) CopyLine(newPicture, screen, across, place(revealed_));
  for (int j = std::max(edge - kSoftBand, 0); j < std::min(edge, extent); ++j) {
    CopyLine(oldPicture, screen, across, place(j));
    BlendLine(newPicture, screen, across, place(j), (edge - j) * 256 / kSoftBand);
  }
}

// The tiles of the shuffled order, spread evenly over the frames.
void CScreenTransition::DrawTiles(int f, CDib& screen, const CDib& newPicture) const {
  int count = static_cast<int>(tileOrder_.size());
  int perRow = kWidth / tileSize_;
  for (int i = Scale(count, f, frames_); i < Scale(count, f + 1, frames_); ++i) {
    int tile = tileOrder_[i];
    int x = tile % perRow * tileSize_;
    int y = tile / perRow * tileSize_;
    newPicture.PlainStamp(&screen, x, y, x, y, tileSize_, tileSize_);
  }
}

void ScreenTransition(int type, int frames) {
  if (!g_Screen) return;
  SaveScreenTo(kNewSlot);
  const CDib& oldPicture = g_WorkScreens[kOldSlot];
  const CDib& newPicture = g_WorkScreens[kNewSlot];
  CScreenTransition transition(type, frames);
  transition.Begin(*g_Screen, oldPicture);
  for (int f = 0; f < transition.GetFrameCount(); ++f) {
    // Pumping every frame lets the player close the window mid-transition.
    PeekAllMessage();
    transition.DrawFrame(f, *g_Screen, oldPicture, newPicture);
    SyncFrame();
    FlipScreen();
  }
}

void FadeOutScreen(int frames) {
  if (!g_Screen) return;
  SetFrameRate(kFadeFrameRate);
  SaveScreenTo(kOldSlot);
  g_Screen->FillRect(0, 0, kWidth, kHeight, 0);
  ScreenTransition(kCrossFade, frames);
}
