// Where a character is, and how it steps, is put on the map and works its
// command queue. A step links the character into the destination at once;
// its previous link holds the cell it left until the drawing ends the step.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/core/Random.h"
#include "game/world/CellDistance.h"
#include "game/world/Chara.h"
#include "game/world/CharaCommand.h"
#include "game/world/MapCharas.h"
#include "game/world/ViewState.h"
#include "game/world/WorldNumbers.h"
#include "scenario/CharaData.h"
#include "scenario/Map.h"

namespace {

// Unit steps by direction; a facing outside 0..3 reads as direction & 3.
constexpr int kStepX[] = {-1, 0, 1, 0};
// Entry d here pairs with entry d of kStepX. Opposite directions differ by 2, so 0 is (-1, 0) and
// 2 is (1, 0).
constexpr int kStepY[] = {0, -1, 0, 1};

}  // namespace

void CChara::GetFrontCell(int& x, int& y) const {
  const int d = m_Variant & 3;
  x = m_X + kStepX[d];
  y = m_Y + kStepY[d];
}

// A push direction of 0 or more wins over the facing, so a character can slide one way while
// facing another. TryStep resets it to -1, so its own steps follow the facing.
int CChara::StepDirection() const { return pushDirection_ >= 0 ? pushDirection_ & 3 : m_Variant & 3; }

void CChara::GetCellPos(int& x, int& y, int& level) const {
  // m_X and m_Y already name the destination during a step, so the cell being left is found by
  // stepping back: at m_X 5 with step direction 2, this reports 4.
  if (stepCounter_ == 0) {
    x = m_X;
    y = m_Y;
    level = heightLevel_;
    return;
  }
  const int d = StepDirection();
  x = m_X - kStepX[d];
  y = m_Y - kStepY[d];
  level = stepOriginHeight_;
}

void CChara::GetPos(float& x, float& y, float& level) const {
  float t = 0.0f;
  if (stepCounter_ != 0 && stepFrames_ != 0) {
    // Runs from just above -1 up to 0 at the destination. With 4 frames, counter 1 gives -0.75, so
    // a climb from level 10 to 14 reads 11.
    t = static_cast<float>(stepCounter_ - stepFrames_) / static_cast<float>(stepFrames_);
  }
  const int d = StepDirection();
  x = static_cast<float>(m_X) + static_cast<float>(kStepX[d]) * t;
  y = static_cast<float>(m_Y) + static_cast<float>(kStepY[d]) * t;
  level = static_cast<float>(heightLevel_) + t * static_cast<float>(heightLevel_ - stepOriginHeight_);
}

void CChara::GetScreenOffset(int& dx, int& dy, bool fromOrigin) const {
  dx = dy = 0;
  if (stepCounter_ == 0 || stepFrames_ == 0) return;
  const std::int64_t n = stepFrames_;
  const std::int64_t r = n - stepCounter_;
  const std::int64_t rise = static_cast<std::int64_t>(heightLevel_) - stepOriginHeight_;
  // r is the frames still to go. With n 4 and counter 1, r is 3, giving a = 15 and b = 7 by
  // integer division.
  std::int64_t a = r * 20 / n, b = r * 10 / n, h = rise * 10 * r / n;
  if (fromOrigin) {
    // Measures from the cell left instead of the destination by taking off one whole step, so an a
    // of 15 becomes -5.
    a -= 20;
    b -= 10;
    h -= rise * 10;
  }
  switch ((StepDirection() + g_ViewDir) & 3) {
    case 0: dx = ClampToInt(-a); dy = ClampToInt(-(h + b)); break;
    case 1: dx = ClampToInt(a); dy = ClampToInt(-(h + b)); break;
    case 2: dx = ClampToInt(a); dy = ClampToInt(b - h); break;
    default: dx = ClampToInt(-a); dy = ClampToInt(b - h); break;
  }
}

void CChara::GetDirVectors(int& fx, int& fy, int& sx, int& sy) const {
  // The second pair is the forward vector of the next facing: facing 0 looks along (-1, 0) and has
  // (0, -1) as its side.
  static constexpr int kVectors[4][4] = {{-1, 0, 0, -1}, {0, -1, 1, 0}, {1, 0, 0, 1}, {0, 1, -1, 0}};
  const int* v = kVectors[m_Variant & 3];
  fx = v[0];
  fy = v[1];
  sx = v[2];
  sy = v[3];
}

float CChara::DistanceTo(const CChara* other) const {
  return CellDistanceOf(SquaredCellDistance(m_X, m_Y, other->m_X, other->m_Y));
}

// A negative argument matches anything. During a step the cell being left is the one compared.
bool CChara::CheckPos(int x, int y, int level) const {
  int cx = 0, cy = 0, cl = 0;
  GetCellPos(cx, cy, cl);
  return (x < 0 || x == cx) && (y < 0 || y == cy) && (level < 0 || level == cl);
}

bool CChara::CheckRect(int x1, int y1, int level1, int x2, int y2, int level2) const {
  int cx = 0, cy = 0, cl = 0;
  GetCellPos(cx, cy, cl);
  auto within = [](int first, int second, int v) {
    // Only a negative first bound lifts the limit. The bounds may come in either order: 7 and 3
    // accept 5.
    if (first < 0) return true;
    return first <= second ? (v >= first && v <= second) : (v >= second && v <= first);
  };
  return within(x1, x2, cx) && within(y1, y2, cy) && within(level1, level2, cl);
}

bool CChara::TryStep(int direction, int mode, int speedMode) {
  if (stepCounter_ != 0 || actionCounter_ >= 0 || status_[kLife] <= 0.0f || status_[kSpeed] <= 0.0f) return false;
  if (ailmentFlags_[kConfused] && RandInt(2) != 0) direction = RandInt(4);
  // The turn comes before the placement because GetFrontCell reads it, so a refused step still
  // leaves the character facing the new way.
  m_Variant = direction;
  pushDirection_ = -1;
  int x = 0, y = 0;
  GetFrontCell(x, y);
  stepOriginHeight_ = heightLevel_;
  idleCounter_ = idleLength_ = 0;
  if (!g_Map || !g_Map->PlaceChara(x, y, heightLevel_, this, mode)) return false;
  // Starts at 1 because 0 means standing still.
  stepCounter_ = 1;
  foot_ ^= 1;
  const double percent = speedMode >= 2 && data_ ? data_->m_DashSpeed : 100.0;
  // A dash percentage of 0 would make the step endless: the quotient is
  // taken in double and saturated, and a fraction that is not finite drops.
  double fraction = static_cast<double>(stepFraction_) + 30.0 / (percent * status_[kSpeed] / 100.0);
  if (!std::isfinite(fraction)) fraction = std::isnan(fraction) ? 1.0 : 2147483647.0;
  const int n = std::max(1, SaturateToInt(fraction));
  stepFrames_ = n;
  double rest = fraction - n;
  // The part of a frame left over goes to the next step: 7 frames taken of 7.5 carry 0.5. A
  // quotient of 0.3 still takes 1 frame, and its negative rest becomes 0.
  if (!std::isfinite(rest) || rest < 0.0) rest = 0.0;
  stepFraction_ = static_cast<float>(rest);
  stepSpeedMode_ = speedMode;
  drawnOnce_ = 0;
  return true;
}

bool CChara::PutAt(int x, int y, int level, int direction, int mode) {
  // The old cells are given up first, so a dead character or a refused placement ends with false
  // and without its former place.
  LeaveCells(3);
  if (status_[kLife] <= 0.0f) return false;
  if (!g_Map || !g_Map->PlaceChara(x, y, level, this, mode)) return false;
  m_Variant = direction & 3;
  stepCounter_ = 0;
  idleCounter_ = 0;
  actionCounter_ = -1;
  fall_ = 1.0f;
  target = nullptr;
  if (!IsMapChara(this)) AddMapChara(this);
  return true;
}

void CChara::QueueCommand(int direction, int count, int speedMode) {
  commands_ = static_cast<CCharaCommand*>(CListNode::Append(commands_, new CCharaCommand(direction, count, speedMode)));
}

void CChara::RunMoveQueue() {
  if (!g_AdvanceFrame) return;
  // Turns and refused steps let the loop go on within the same frame; a step that starts ends it
  // through stepCounter_.
  while (commands_ && stepCounter_ == 0 && actionCounter_ < 0) {
    CCharaCommand* head = commands_;
    const bool wait = head->direction < 0;
    if (!wait) {
      if (head->count != 0) {
        // The result is ignored, so a blocked step uses up one count like a successful one.
        TryStep(head->direction, 2, head->speedMode);
      } else {
        m_Variant = head->direction;
      }
    }
    // count - 1 <= 0, without running below the int range.
    if (head->count <= 1) {
      commands_ = static_cast<CCharaCommand*>(CListNode::RemoveAt(commands_, 0));
    } else {
      --head->count;
    }
    // A wait spends one count per advancing frame: a count of 3 holds the queue for three.
    if (wait) return;
  }
}

bool CChara::IsIdle() const {
  if (status_[kLife] > 0.0f) return stepCounter_ == 0 && actionCounter_ < 0 && !commands_;
  // A dead character counts as idle once its fall has run down to 0, whatever commands remain
  // queued.
  return fall_ <= 0.0f;
}
