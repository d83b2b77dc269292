/*
 * Turns script slot numbers into pictures and keeps the DrawText font. The font is replaced by
 * freeing the old one first, so one exists at a time.
 */
#include "builtins/BitmapSlots.h"

#include "foundation/platform/Font.h"
#include "foundation/platform/FontFactory.h"
#include "foundation/platform/MainWindow.h"
#include "scenario/Scenario.h"

CDib g_BitmapSlots[kBitmapSlotCount];
IGlyphSource* g_TextFont = nullptr;

CDib* GetOwnSlot(int slot) {
  return slot >= 0 && slot < kBitmapSlotCount ? &g_BitmapSlots[slot] : nullptr;
}

CDib* GetDrawSlot(int slot) { return slot == kScreenSlot ? g_Screen : GetOwnSlot(slot); }

namespace {
// Fixed pitch of the modern family, as the default text font asks.
constexpr int kFixedPitchModern = 0x31;
}  // namespace

void ResetTextFont() {
  FreeTextFont();
  g_TextFont = MakeFont({16, kFontWeightNormal, false, kFixedPitchModern,
                        g_Scenario ? g_Scenario->m_FontName.GetText() : nullptr});
}

void FreeTextFont() {
  delete g_TextFont;
  // Clearing the pointer lets a repeated call delete null, which does nothing.
  g_TextFont = nullptr;
}
