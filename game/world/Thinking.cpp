// The thought of a computer-controlled character, once a frame: choose the
// nearest enemy in sight, now and then cast a magic, attack in any of the
// four directions, and by the template's behaviour number approach, keep a
// distance, flee or stand; party members follow the controlled character and
// summoned creatures their summoner. The only state kept between frames is
// the target.

#include "foundation/core/Random.h"
#include "game/world/Chara.h"
#include "game/world/CharaRef.h"
#include "game/world/LearnedEntries.h"
#include "game/world/MagicCast.h"
#include "game/world/MapCharas.h"
#include "game/world/WorldCalls.h"
#include "scenario/CharaData.h"
#include "scenario/MagicData.h"

namespace {

int Direction(const CChara& c) { return c.m_Variant & 3; }

// Sight + 0.5, or 0 for a sight of 0 or less.
float SightLimit(int sight) { return sight > 0 ? static_cast<float>(sight) + 0.5f : 0.0f; }

}  // namespace

// The mask lets callers pass a plain sum: from facing 3, Turn(4) gives 0. The higher bits of
// m_Variant are kept.
void CChara::Turn(int direction) { m_Variant = (m_Variant & ~3) | (direction & 3); }

void CChara::ThinkAI() {
  NoteCharaCall("ThinkAI", this);
  if (IsStepping() || IsActing() || status_[kLife] <= 0.0f || frozen_ || commands_ || !data_) return;
  const int sight = data_->m_SightRange;
  const int behaviour = data_->m_Behaviour;
  ChooseTarget(sight);
  // Behaviours 3 and 5 neither cast nor strike here.
  if (behaviour != 3 && behaviour != 5) {
    if (target && TryMagic(behaviour)) return;
    if (AttackAround()) return;
  }
  // Behaviours above 3 do not walk: 4 has had its chance to cast or strike, while 5 ends here with
  // only a target chosen.
  if (behaviour > 3) return;
  bool stepped = false;
  if (target) {
    int result = ChaseTarget(sight, behaviour, stepped);
    if (result == 1) return;
  }
  // Reached without a target, or when the chase returned 0. The flag tells Follow that this
  // frame's step may already be used up.
  Follow(stepped);
}

// The present target is the first candidate, and a rival must be strictly nearer, so equal
// distances do not make the choice flicker. A candidate out of sight leaves the target unchanged;
// ChaseTarget is what drops a lost one.
void CChara::ChooseTarget(int sight) {
  CChara* candidate = target;
  float best = candidate ? DistanceTo(candidate) : 0.0f;
  for (CCharaRef* e = g_MapCharas; e; e = e->Next()) {
    CChara* c = e->GetChara();
    if (!c || c == this || !c->IsAlive() || GetRelationTo(c) != 2) continue;
    const float d = DistanceTo(c);
    if (!candidate || d < best) {
      candidate = c;
      best = d;
    }
  }
  if (candidate && best <= SightLimit(sight)) target = candidate;
}

bool CChara::TryMagic(int behaviour) {
  // One chance in 10 for behaviour 1, one in 40 for the others, drawn before the magic list is
  // looked at.
  if (RandInt(behaviour == 1 ? 10 : 40) != 0) return false;
  const int n = CListNode::Count(magic_);
  if (n <= 0) return false;
  auto* entry = static_cast<CMagicEntry*>(CListNode::GetAt(magic_, RandInt(n)));
  CMagicData* magic = entry ? entry->GetMagic() : nullptr;
  if (!magic) return false;
  const int kind = magic->GetKind();
  if (kind == 0) return false;
  // Kind 3 waits until life is at half or below: 60 of 100 refuses, 50 of 100 passes.
  if (kind == 3 && status_[kLife] > status_[kLifeMax] / 2.0f) return false;
  if (kind == 5 && summoned) return false;
  // Life must stay above 0 after the cost, while magic may reach exactly 0: a cost of 5 is refused
  // at life 5 but accepted at magic 5.
  if (!(status_[kLife] - static_cast<float>(magic->m_LifeCost) > 0.0f)) return false;
  if (status_[kMagic] - static_cast<float>(magic->m_MagicCost) < 0.0f) return false;
  // The flag is tested after the pick, so the draws stay the same.
  if (GetAilmentFlag(kCannotUseMagic)) return false;
  return ExecuteMagic(*magic, -1, -1, this, level_, status_[kMagicPower], false) != 0;
}

bool CChara::AttackAround() {
  const int facing = Direction(*this);
  // Tries the present facing first. A successful attack keeps the direction it was made in; after
  // four failures the old facing is restored.
  for (int i = 0; i < 4; ++i) {
    if (Attack()) return true;
    Turn(Direction(*this) + 1);
  }
  Turn(facing);
  return false;
}

bool CChara::StepAway(const CChara& from) {
  // The x axis is tried first and y only when that step is refused. At x 3 with the other at x 5,
  // direction 0 leads on to smaller x.
  if (TryStep(m_X <= from.m_X ? 0 : 2, 0, 2)) return true;
  return TryStep(m_Y <= from.m_Y ? 1 : 3, 0, 2);
}

bool CChara::StepTowards(const CChara& to, int speedMode) {
  // When both axes differ, a coin picks one, so the path mixes x and y steps; when one already
  // matches, the other is taken.
  if (m_Y != to.m_Y && (RandInt(2) == 0 || m_X == to.m_X)) return TryStep(m_Y > to.m_Y ? 1 : 3, 0, speedMode);
  return TryStep(m_X > to.m_X ? 0 : 2, 0, speedMode);
}

// 1 when the think ends; 0 to go on with following.
int CChara::ChaseTarget(int sight, int behaviour, bool& stepped) {
  const bool shared = cellLink_ && cellLink_->Next();
  const bool onLeader = g_ControlledChara && g_ControlledChara != this && party_ &&
                        party_ == g_ControlledChara->party_ && DistanceTo(g_ControlledChara) < 1.0f;
  const bool onSummoner = summoner && DistanceTo(summoner) < 1.0f;
  // A character sharing its cell, or standing on its leader or summoner, first moves off, and that
  // ends the thought before any pursuit.
  if (shared || onLeader || onSummoner) {
    Unstick(2);
    return 1;
  }
  const float d = DistanceTo(target);
  // With a sight of 5 the target is lost beyond 5.5, and following may take over in the same
  // frame.
  if (d > SightLimit(sight)) {
    target = nullptr;
    return 0;
  }
  const float s = static_cast<float>(sight);
  // Behaviours 2 and 3 back off at any distance in sight; 1 does so only when crowded, with a
  // sight of 10 at less than 4.
  if (behaviour == 2 || behaviour == 3 || (behaviour == 1 && 0.4f * s > d)) {
    stepped = StepAway(*target);
    return 0;
  }
  float reach = behaviour == 1 ? 0.6f * s : 1.0f;
  // A character with a range of its own aims for the outer half of it. With range 2 to 6 the
  // middle is 4: at 1.5 it retreats, at 3 a coin decides. Near the edge of sight it holds its
  // ground, since a step back could lose the target.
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
    // An attack that fails with a full action gauge was not held up by the gauge, so the character
    // tries another spot; otherwise it waits.
    if (status_[kAction] >= status_[kActionMax]) Wander();
    return 1;
  }
  if (!StepTowards(*target, 2)) Wander();
  return 1;
}

void CChara::FaceTowards(const CChara& to) {
  // An x difference wins over y, and on the same cell the facing stays.
  if (m_X > to.m_X) Turn(0);
  else if (m_Y > to.m_Y) Turn(1);
  else if (m_X < to.m_X) Turn(2);
  else if (m_Y < to.m_Y) Turn(3);
}

void CChara::Follow(bool stepped) {
  CChara* leader = summoner ? summoner : g_ControlledChara;
  const bool member = g_ControlledChara && g_ControlledChara != this && party_ && party_ == g_ControlledChara->party_;
  // The default of 1 keeps a character without a leader out of the crowding test below.
  float d = 1.0f;
  bool follows = false;
  if (leader && leader != this && (member || summoner)) {
    d = DistanceTo(leader);
    // Nearer than this is close enough, and farther is given up. Inside the band, speed mode 2
    // takes over from 1 at a distance of 4.5.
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
  // Adds 1 to 3 quarter turns, so a turn does change the facing.
  if (RandInt(3) == 0) Turn(Direction(*this) + 1 + RandInt(3));
  TryStep(Direction(*this), 0, 1);
}

void CChara::Unstick(int speedMode) {
  // Takes the first free direction, starting with the present one; if all four are blocked, the
  // four turns end at the old facing.
  for (int i = 0; i < 4; ++i) {
    if (TryStep(Direction(*this), 0, speedMode)) return;
    Turn(Direction(*this) + 1);
  }
}
