#include "game/world/ScreenHooks.h"

#include "game/world/Chara.h"
#include "game/world/WorldCalls.h"

namespace {

StatusScreenHook g_StatusScreen = nullptr;

}  // namespace

void SetStatusScreenHook(StatusScreenHook hook) { g_StatusScreen = hook; }

void CChara::ShowStatus(int x, int y) {
  // Tests watch the level-up's status screen through the call hook.
  NoteCharaCall("ShowStatus", this);
  if (g_StatusScreen) g_StatusScreen(*this, x, y);
}
