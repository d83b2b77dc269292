// The controlled character: input, member switching, talking and
// investigating, and the camera that follows it.

#include <algorithm>

#include "foundation/platform/Input.h"
#include "game/kit/GameButton.h"
#include "game/world/Chara.h"
#include "game/world/CharaRef.h"
#include "game/world/MapCharas.h"
#include "game/world/Party.h"
#include "game/world/PlaySettings.h"
#include "game/world/ViewState.h"
#include "scenario/Map.h"
#include "scenario/Scenario.h"

void CChara::PlayerControl() {
  // While commands_ is set the player's input is ignored, and a dead character is not switched
  // away from either.
  if (commands_) return;
  if (status_[kLife] <= 0.0f) {
    if (party_) {
      SwitchPlayerChara(1);
    } else {
      g_ControlledChara = nullptr;
    }
    return;
  }
  const int speedMode = GetButtonInput(kButtonRun) >= 2 ? 2 : 1;
  auto down = [](int button) { return GetButtonInput(button) >= 2; };
  for (int button = 0; button < 4; ++button) {
    // With buttons 0 and 3 both down, 3 wins; otherwise the lower number is tried first.
    if (!down(button) || (button == 0 && down(3))) continue;
    // Subtracting the view direction turns a screen button into a map direction: button 0 in view
    // 1 gives -1 & 3 = 3. If the step fails, the next held button gets its try.
    if (TryStep((button - g_ViewDir) & 3, 1, speedMode)) break;
  }
  if (GetButtonInput(kButtonConfirm) >= 2 || GetPadInput(kPadFirstButton) >= 2) Attack();
}

void CChara::SwitchPlayerChara(int step) {
  if (!party_) return;
  PlayCursorSound();
  // Each member is visited at most once, so a party whose list lacks the
  // controlled character, or in which nobody is alive, still ends.
  CChara* start = g_ControlledChara;
  const int n = party_->CountMembers();
  if (n == 0) {
    // With no members to switch to, a living controlled character keeps control.
    if (!start || !start->IsAlive()) g_ControlledChara = nullptr;
    return;
  }
  // Stays 0 when the controlled character is not in the list, so the search then counts from the
  // first member.
  int i = 0;
  int index = 0;
  for (CCharaRef* e = party_->GetMembers(); e; e = e->Next(), ++index) {
    if (e->GetChara() == start) i = index;
  }
  for (int visited = 1; visited <= n; ++visited) {
    // Adding n after the first remainder keeps the index in 0..n-1 for negative steps: with 3
    // members, i = 0 and step -1, -1 becomes 2. The product is formed in 64 bits so that a large
    // step cannot overflow.
    const int at = ((i + static_cast<long long>(step) * visited) % n + n) % n;
    auto* entry = static_cast<CCharaRef*>(CListNode::GetAt(party_->GetMembers(), at));
    CChara* next = entry ? entry->GetChara() : nullptr;
    if (next && next->IsAlive()) {
      g_ControlledChara = next;
      next->CenterCamera();
      return;
    }
    // Only a dead start gets here, since a living one was chosen above. Coming back to it means
    // further steps would repeat the same members.
    if (next && next == start) break;
  }
  g_ControlledChara = start && start->IsAlive() ? start : nullptr;
}

// Only the press frame (value 2) counts, so holding the button does not trigger again, and the
// character must be neither stepping nor acting. A negative level or direction accepts any;
// otherwise the level may differ by one, so level 4 matches a height of 5.
bool CChara::Investigate(int x, int y, int level, int direction) const {
  if (stepCounter_ != 0 || actionCounter_ >= 0 || GetButtonInput(kButtonConfirm) != 2) return false;
  int fx = 0, fy = 0;
  GetFrontCell(fx, fy);
  if (fx != x || fy != y) return false;
  const long long diff = static_cast<long long>(level) - heightLevel_;
  return (level < 0 || (diff >= -1 && diff <= 1)) && (direction < 0 || direction == m_Variant);
}

bool CChara::SpeakTo(CChara* other, bool turn) {
  if (stepCounter_ != 0 || actionCounter_ >= 0 || GetButtonInput(kButtonConfirm) != 2) return false;
  if (!other || !IsMapChara(other) || !other->IsAlive()) return false;
  int fx = 0, fy = 0;
  GetFrontCell(fx, fy);
  auto near = [this](int level) {
    const long long diff = static_cast<long long>(level) - heightLevel_;
    return diff >= -1 && diff <= 1;
  };
  int ox = 0, oy = 0, ol = 0;
  other->GetCellPos(ox, oy, ol);
  // The other may be met at its m_X, m_Y cell or at the cell GetCellPos gives, each compared with
  // its own level.
  const bool inFront = (other->m_X == fx && other->m_Y == fy && near(other->heightLevel_)) ||
                       (ox == fx && oy == fy && near(ol));
  if (!inFront) return false;
  if (turn) {
    // Two quarter turns make the other face the speaker: direction 3 gives 1.
    other->facingOverride_ = (m_Variant + 2) & 3;
    // One picture with the other turned, so the back buffer shows it.
    if (g_Map) g_Map->Render(g_CameraX, g_CameraY, g_ViewDir, 0);
    // Only a standing, idle character keeps the new direction. A moving one is turned just for the
    // picture above, because clearing the override gives it back its own.
    if (other->stepCounter_ == 0 && other->actionCounter_ < 0) other->m_Variant = other->facingOverride_;
    other->facingOverride_ = -1;
  }
  return true;
}

// Sets only the camera's cell; g_CameraX and g_CameraY do not change until FollowCamera or another
// caller works them out.
void CChara::CenterCamera() const {
  g_CameraCellX = m_X;
  g_CameraCellY = m_Y;
  g_CameraCellLevel = heightLevel_;
}

void CChara::FollowCamera() const {
  const long long m = g_ScrollMargin;
  g_CameraCellLevel = heightLevel_;
  const bool inBox = g_CameraCellX >= m_X - m && g_CameraCellX <= m_X + m && g_CameraCellY >= m_Y - m &&
                     g_CameraCellY <= m_Y + m;
  if (inBox) {
    CenterCameraOnCell(g_CameraCellX, g_CameraCellY, heightLevel_);
    if (stepCounter_ != 0 && stepFrames_ != 0) {
      // Shifts the view by the height still to be covered, 10 per level, and by nothing when the
      // counter equals stepFrames_. Going from height 2 to 3 at count 2 of 8 gives -1 * 6 * 10 / 8
      // = -7.
      const long long slide = (static_cast<long long>(stepOriginHeight_) - heightLevel_) *
                              (stepFrames_ - stepCounter_) * 10 / stepFrames_;
      g_CameraY += static_cast<int>(slide);
    }
    return;
  }
  // Pulls the camera cell to the nearest edge of the box: with margin 3 and the character at 10, a
  // camera at 6 moves to 7.
  const int cx = static_cast<int>(std::clamp<long long>(g_CameraCellX, m_X - m, m_X + m));
  const int cy = static_cast<int>(std::clamp<long long>(g_CameraCellY, m_Y - m, m_Y + m));
  int dx = 0, dy = 0;
  GetScreenOffset(dx, dy, false);
  // The new cell is stored only when the counter equals stepFrames_. Stored earlier, it would pass
  // the box test in the next frame, and the rest of the step would lose the dx, dy offset.
  if (stepCounter_ == stepFrames_) {
    g_CameraCellX = cx;
    g_CameraCellY = cy;
  }
  CenterCameraOnCell(cx, cy, heightLevel_);
  g_CameraX += dx;
  g_CameraY += dy;
}
