// The frames of the message window's choice that follow the character an
// option stands for: the camera glides there over three frames while the map
// is redrawn under the window.

#include <cstdint>

#include "foundation/platform/MessagePump.h"
#include "game/world/Chara.h"
#include "game/world/CharaHandles.h"
#include "game/world/Effects.h"
#include "game/world/MapCharas.h"
#include "game/world/ViewState.h"
#include "game/world/WorldCalls.h"
#include "game/world/WorldNumbers.h"
#include "scenario/Map.h"

namespace {

// Where the glide started, taken at its first frame.
int g_FollowFromX = 0;
int g_FollowFromY = 0;

}  // namespace

bool FollowOptionFrame(int value, int followMark, int frame) {
  CChara* chara = value == 0 ? g_DistanceRef : FindCharaByHandle(static_cast<std::uint32_t>(value));
  if (!chara) return false;
  if (frame <= 1) {
    g_FollowFromX = g_CameraX;
    g_FollowFromY = g_CameraY;
  }
  // The target: the character's cell centred, 120 px right of the centre
  // so the window does not hide it.
  CenterCameraOnCell(chara->m_X, chara->m_Y, chara->GetHeightLevel());
  const std::int64_t toX = static_cast<std::int64_t>(g_CameraX) + 120;
  const std::int64_t toY = g_CameraY;
  const std::int64_t k = frame;
  g_CameraX = ClampToInt(((3 - k) * g_FollowFromX + k * toX) / 3);
  g_CameraY = ClampToInt(((3 - k) * g_FollowFromY + k * toY) / 3);
  PeekAllMessage();
  chara->highlight = followMark;
  if (g_Map) g_Map->Render(g_CameraX, g_CameraY, g_ViewDir, 0);
  DrawParticles(0);
  DrawPopupTexts(0);
  return true;
}
