/*
 * Whole-screen copies pass between g_Screen and a fixed array of pictures, which CreateWorkScreens
 * must size before the first save or restore.
 */
#include "foundation/graphics/WorkScreens.h"

#include "foundation/platform/MainWindow.h"

CDib g_WorkScreens[kWorkScreenCount];

namespace {
bool IsSlot(int slot) { return slot >= 0 && slot < kWorkScreenCount; }
}  // namespace

void CreateWorkScreens() {
  for (CDib& picture : g_WorkScreens) picture.Create(kScreenWidth, kScreenHeight);
}

void SaveScreenTo(int slot) {
  // With g_Screen null the call returns silently, and the slot keeps its earlier picture.
  if (!IsSlot(slot) || !g_Screen) return;
  g_Screen->PlainStamp(&g_WorkScreens[slot], 0, 0, 0, 0, kScreenWidth, kScreenHeight);
}

void RestoreScreenFrom(int slot) {
  if (!IsSlot(slot) || !g_Screen) return;
  g_WorkScreens[slot].PlainStamp(g_Screen, 0, 0, 0, 0, kScreenWidth, kScreenHeight);
}
