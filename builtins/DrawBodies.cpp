// Shapes, text, whole-picture effects and the kept screen.

#include <algorithm>

#include "builtins/BitmapSlots.h"
#include "builtins/BuiltinBodies.h"
#include "builtins/BuiltinFrame.h"
#include "foundation/graphics/ScreenTransition.h"
#include "foundation/graphics/WorkScreens.h"
#include "foundation/platform/Font.h"

namespace builtins {

namespace {

// (slot, a, b, c, d, colour) handed to the picture's shape of the same name.
template <typename Method>
void Shape(Method method) {
  if (CDib* picture = GetDrawSlot(ArgInt(0))) (picture->*method)(ArgInt(1), ArgInt(2), ArgInt(3), ArgInt(4), ArgInt(5));
}

// The work surface that BackupScreen shares with transitions and fades.
constexpr int kBackupWorkScreen = 2;

// Glyph bitmaps grow with the square of the height; a script gets at most
// this many pixels.
constexpr int kMaxFontHeight = 256;

}  // namespace

void DrawRectBody() { Shape(&CDib::DrawRect); }
void FillRectBody() { Shape(&CDib::FillRect); }
void DrawLineBody() { Shape(&CDib::DrawLine); }
void BoldLineBody() { Shape(&CDib::BoldLine); }

// The new font is made first; the old one goes only when the new one has a
// face, so DrawText always has a font once it had one.
void SetBitmapFontBody() {
  const CString face = ArgString(0);
  const int height = std::clamp(ArgInt(1), 1, kMaxFontHeight);
  const int style = ArgInt(2);
  auto* font = new CFont(height, (style & 1) ? kFontWeightBold : kFontWeightNormal, (style & 2) != 0, 0,
                         face.GetLength() > 0 ? face.GetText() : nullptr);
  if (!font->IsUsable()) {
    delete font;
    return;
  }
  delete g_TextFont;
  g_TextFont = font;
}

void DrawTextBody() {
  CDib* picture = GetDrawSlot(ArgInt(0));
  if (picture == nullptr || g_TextFont == nullptr) return;
  const CString text = ArgString(3);
  picture->DrawText(ArgInt(1), ArgInt(2), text.GetText(), g_TextFont, ArgInt(4), ArgInt(5));
}

void EffectNegaBody() {
  if (CDib* picture = GetDrawSlot(ArgInt(0))) picture->EffectNega();
}

void EffectMonotoneBody() {
  if (CDib* picture = GetDrawSlot(ArgInt(0))) picture->EffectMonotone(ArgInt(1));
}

void EffectDarknessBody() {
  if (CDib* picture = GetDrawSlot(ArgInt(0))) picture->EffectDarkness(ArgInt(1));
}

void EffectLightnessBody() {
  if (CDib* picture = GetDrawSlot(ArgInt(0))) picture->EffectLightness(ArgInt(1));
}

void BackupScreenBody() {
  SaveScreenTo(kBackupWorkScreen);
}

void RestoreScreenBody() {
  RestoreScreenFrom(kBackupWorkScreen);
}

void TransitAnimBody() {
  ScreenTransition(ArgInt(0), ArgInt(1));
}

}  // namespace builtins
