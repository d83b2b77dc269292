#pragma once
// The look of the dialog's controls: a light face, raised buttons, a sunken
// white edit box, text in the 12-pixel control font.

class CDib;

namespace look {
inline constexpr int kFace = 0xF0F0F0;
inline constexpr int kButtonFace = 0xE1E1E1;
inline constexpr int kText = 0x000000;
inline constexpr int kWhite = 0xFFFFFF;
inline constexpr int kLight = 0xFFFFFF;
inline constexpr int kShadow = 0xA0A0A0;
inline constexpr int kDarkShadow = 0x696969;
inline constexpr int kFocusMark = 0x000000;

// The height of a text line of the control font.
inline constexpr int kLineHeight = 12;

// A two-pixel edge: raised (light top-left) or sunken (dark top-left).
void DrawEdge(CDib& surface, int x, int y, int w, int h, bool raised);
// A dotted rectangle, the focus mark of a button.
void DrawFocusMark(CDib& surface, int x, int y, int w, int h);
// Text in the control font, its top at y.
void DrawUiText(CDib& surface, int x, int y, const char* text, int colour = kText);
// The width of the text in the control font.
int UiTextWidth(const char* text, int length);
}  // namespace look
