// The thought of a computer-controlled character, once a frame: choose the
// nearest enemy in sight, now and then cast a magic, attack in any of the
// four directions, and by the template's behaviour number approach, keep a
// distance, flee or stand; party members follow the controlled character and
// summoned creatures their summoner. The only state kept between frames is
// the target.

#include <algorithm>
#include <cstdint>

#include "foundation/core/Random.h"
#include "game/world/CellDistance.h"
#include "game/world/Chara.h"
#include "game/world/CharaRef.h"
#include "game/world/Group.h"
#include "game/world/LearnedEntries.h"
#include "game/world/MagicCast.h"
#include "game/world/MapCharas.h"
#include "game/world/NearbyCharas.h"
#include "game/world/WorldCalls.h"
#include "scenario/CharaData.h"
#include "scenario/MagicData.h"

namespace {

int Direction(const CChara& c) { return c.m_Variant & 3; }

// Sight + 0.5, or 0 for a sight of 0 or less.
float SightLimit(int sight) { return sight > 0 ? static_cast<float>(sight) + 0.5f : 0.0f; }

bool WithinLimit(double squared, float limit) { return CellDistanceOf(squared) <= limit; }

// The largest squared cell distance whose rounded distance is within the
// sight limit, so that comparing squares with it decides exactly what
// comparing the distance with the limit would. For sights up to 46,340 it
// is S * S + S (the limit's own square is that plus a quarter) unless the
// rounding says otherwise; the search below settles any other case.
double SightSquare(int sight) {
  const float limit = SightLimit(sight);
  const double s = sight > 0 && sight <= 46340 ? static_cast<double>(sight) : 0.0;
  const double guess = s * s + s;
  if (WithinLimit(guess, limit) && !WithinLimit(guess + 1.0, limit)) return guess;
  std::uint64_t low = 0, high = ~std::uint64_t{0};
  while (low < high) {
    const std::uint64_t mid = low + (high - low) / 2 + 1;
    if (WithinLimit(static_cast<double>(mid), limit)) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  return static_cast<double>(low);
}

// Relations are those of the root summoners: only a character whose root
// belongs to a faction with an enemy faction can see an enemy at all.
const CGroup* HostileFaction(const CChara& c) {
  const CChara* root = &c;
  for (int i = 0; root->summoner && i < 1 << 16; ++i) root = root->summoner;
  const CGroup* faction = root->GetGroup();
  return faction && faction->HasEnemies() ? faction : nullptr;
}

// The nearest living enemy within a squared distance, the earlier in the
// map character list among equally near ones: what walking the whole list
// and taking only a strictly nearer one would find, for the characters
// near the chooser only, comparing squares. Of those nobody summoned, only
// the factions its own counts as enemies can hold one.
class CNearestEnemy : public CNearbyVisitor {
 public:
  CNearestEnemy(const CChara& chooser, const CGroup& faction, double limit) : chooser_(chooser), faction_(faction) {
    bound = limit;
  }

  bool WantsFaction(const CGroup* faction) override { return faction && faction_.GetRelation(faction) == 2; }

  void Visit(CChara* c, int x, int y) override {
    if (c == &chooser_) return;
    const double squared = SquaredCellDistance(chooser_.m_X, chooser_.m_Y, x, y);
    if (squared > bound || chooser_.GetRelationTo(c) != 2 || !c->IsAlive()) return;
    unsigned order = kNotOnMapList;
    if (best) {
      const int nearer = CompareCellDistances(squared, bestSquared);
      if (nearer > 0) return;
      if (nearer == 0) {
        order = MapListOrder(c);
        if (order >= bestOrder_) return;
      }
    }
    if (order == kNotOnMapList) order = MapListOrder(c);
    if (order == kNotOnMapList) return;
    best = c;
    bestSquared = squared;
    bestOrder_ = order;
    // Whatever lies farther cannot win; squares this small keep the rounded
    // distances apart, so the bound can close on the best.
    if (squared <= kDistinctSquares) bound = squared;
  }

  CChara* best = nullptr;
  double bestSquared = 0.0;

 private:
  const CChara& chooser_;
  const CGroup& faction_;
  unsigned bestOrder_ = kNotOnMapList;
};

}  // namespace

void CChara::Turn(int direction) { m_Variant = (m_Variant & ~3) | (direction & 3); }

void CChara::ThinkAI() {
  NoteCharaCall("ThinkAI", this);
  if (IsStepping() || IsActing() || status_[kLife] <= 0.0f || frozen_ || commands_ || !data_) return;
  const int sight = data_->m_SightRange;
  const int behaviour = data_->m_Behaviour;
  ChooseTarget(sight);
  if (behaviour != 3 && behaviour != 5) {
    if (target && TryMagic(behaviour)) return;
    if (AttackAround()) return;
  }
  if (behaviour > 3) return;
  bool stepped = false;
  if (target) {
    int result = ChaseTarget(sight, behaviour, stepped);
    if (result == 1) return;
  }
  Follow(stepped);
}

// The candidate starts as the current target; a living enemy replaces it
// only when strictly nearer, the earliest in the map list among equals;
// the candidate becomes the target within sight. Only an enemy within
// sight and strictly nearer than the current target can change anything,
// so the search looks no farther, and not at all without enemy factions.
void CChara::ChooseTarget(int sight) {
  const CGroup* faction = HostileFaction(*this);
  if (!faction) return;
  const double limit = SightSquare(sight);
  const double targetSquared = target ? SquaredCellDistance(m_X, m_Y, target->m_X, target->m_Y) : 0.0;
  CNearestEnemy search(*this, *faction, target ? std::min(limit, targetSquared) : limit);
  VisitMapCharasNear(m_X, m_Y, search);
  if (search.best && (!target || CompareCellDistances(search.bestSquared, targetSquared) < 0)) target = search.best;
}

bool CChara::TryMagic(int behaviour) {
  if (RandInt(behaviour == 1 ? 10 : 40) != 0) return false;
  const int n = CListNode::Count(magic_);
  if (n <= 0) return false;
  auto* entry = static_cast<CMagicEntry*>(CListNode::GetAt(magic_, RandInt(n)));
  CMagicData* magic = entry ? entry->GetMagic() : nullptr;
  if (!magic) return false;
  const int kind = magic->GetKind();
  if (kind == 0) return false;
  if (kind == 3 && status_[kLife] > status_[kLifeMax] / 2.0f) return false;
  if (kind == 5 && summoned) return false;
  if (!(status_[kLife] - static_cast<float>(magic->m_LifeCost) > 0.0f)) return false;
  if (status_[kMagic] - static_cast<float>(magic->m_MagicCost) < 0.0f) return false;
  // The flag is tested after the pick, so the draws stay the same.
  if (GetAilmentFlag(kCannotUseMagic)) return false;
  return ExecuteMagic(*magic, -1, -1, this, level_, status_[kMagicPower], false) != 0;
}

bool CChara::AttackAround() {
  const int facing = Direction(*this);
  for (int i = 0; i < 4; ++i) {
    if (Attack()) return true;
    Turn(Direction(*this) + 1);
  }
  Turn(facing);
  return false;
}

bool CChara::StepAway(const CChara& from) {
  if (TryStep(m_X <= from.m_X ? 0 : 2, 0, 2)) return true;
  return TryStep(m_Y <= from.m_Y ? 1 : 3, 0, 2);
}

bool CChara::StepTowards(const CChara& to, int speedMode) {
  if (m_Y != to.m_Y && (RandInt(2) == 0 || m_X == to.m_X)) return TryStep(m_Y > to.m_Y ? 1 : 3, 0, speedMode);
  return TryStep(m_X > to.m_X ? 0 : 2, 0, speedMode);
}

// 1 when the think ends; 0 to go on with following.
int CChara::ChaseTarget(int sight, int behaviour, bool& stepped) {
  const bool shared = cellLink_ && cellLink_->Next();
  const bool onLeader = g_ControlledChara && g_ControlledChara != this && party_ &&
                        party_ == g_ControlledChara->party_ && DistanceTo(g_ControlledChara) < 1.0f;
  const bool onSummoner = summoner && DistanceTo(summoner) < 1.0f;
  if (shared || onLeader || onSummoner) {
    Unstick(2);
    return 1;
  }
  const float d = DistanceTo(target);
  if (d > SightLimit(sight)) {
    target = nullptr;
    return 0;
  }
  const float s = static_cast<float>(sight);
  if (behaviour == 2 || behaviour == 3 || (behaviour == 1 && 0.4f * s > d)) {
    stepped = StepAway(*target);
    return 0;
  }
  float reach = behaviour == 1 ? 0.6f * s : 1.0f;
  if (maxRange_ >= 0) {
    const float mid = static_cast<float>(minRange_ + maxRange_) / 2.0f;
    if (d < mid) {
      bool retreat = false;
      if (d < static_cast<float>(minRange_)) retreat = true;
      else if (d >= s - 0.5f) retreat = false;
      else retreat = RandInt(2) == 0;
      if (retreat) StepAway(*target);
      return 1;
    }
    reach = static_cast<float>(maxRange_);
  }
  if (d <= reach) {
    FaceTowards(*target);
    if (Attack()) return 1;
    if (status_[kAction] >= status_[kActionMax]) Wander();
    return 1;
  }
  if (!StepTowards(*target, 2)) Wander();
  return 1;
}

void CChara::FaceTowards(const CChara& to) {
  if (m_X > to.m_X) Turn(0);
  else if (m_Y > to.m_Y) Turn(1);
  else if (m_X < to.m_X) Turn(2);
  else if (m_Y < to.m_Y) Turn(3);
}

void CChara::Follow(bool stepped) {
  CChara* leader = summoner ? summoner : g_ControlledChara;
  const bool member = g_ControlledChara && g_ControlledChara != this && party_ && party_ == g_ControlledChara->party_;
  float d = 1.0f;
  bool follows = false;
  if (leader && leader != this && (member || summoner)) {
    d = DistanceTo(leader);
    follows = d > 2.5f && d < 10.5f;
  }
  if (follows) {
    if (StepTowards(*leader, d < 4.5f ? 1 : 2)) return;
  }
  if (stepped) return;
  if (d < 1.0f || (cellLink_ && cellLink_->Next())) {
    Unstick(1);
    return;
  }
  if (RandInt(15) != 0) return;
  Wander();
}

void CChara::Wander() {
  if (RandInt(3) == 0) Turn(Direction(*this) + 1 + RandInt(3));
  TryStep(Direction(*this), 0, 1);
}

void CChara::Unstick(int speedMode) {
  for (int i = 0; i < 4; ++i) {
    if (TryStep(Direction(*this), 0, speedMode)) return;
    Turn(Direction(*this) + 1);
  }
}
