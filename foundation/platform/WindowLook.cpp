/*
 * Paints windows onto a CDib from filled rectangles and text. DrawTree paints a window first and
 * its children over it, handing each its position on the surface, and Draw chooses the look from
 * the class and the pushed and focus state. The helpers in look do the edges, focus mark and text,
 * and the text width used for centring comes from the same font that draws it.
 */
#include "foundation/platform/WindowLook.h"

#include <vector>

#include "foundation/graphics/Dib.h"
#include "foundation/platform/Font.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/TextWidth.h"
#include "foundation/platform/Window.h"

namespace look {

// Two nested one-pixel frames make the edge. The bottom and right lines are drawn after the top
// and left ones of the same frame, so they own the corners where the two meet.
void DrawEdge(CDib& surface, int x, int y, int w, int h, bool raised) {
  const int outerTopLeft = raised ? kLight : kShadow;
  const int outerBottomRight = raised ? kDarkShadow : kLight;
  const int innerTopLeft = raised ? kFace : kDarkShadow;
  const int innerBottomRight = raised ? kShadow : kFace;
  surface.FillRect(x, y, w, 1, outerTopLeft);
  surface.FillRect(x, y, 1, h, outerTopLeft);
  surface.FillRect(x, y + h - 1, w, 1, outerBottomRight);
  surface.FillRect(x + w - 1, y, 1, h, outerBottomRight);
  surface.FillRect(x + 1, y + 1, w - 2, 1, innerTopLeft);
  surface.FillRect(x + 1, y + 1, 1, h - 2, innerTopLeft);
  surface.FillRect(x + 1, y + h - 2, w - 2, 1, innerBottomRight);
  surface.FillRect(x + w - 2, y + 1, 1, h - 2, innerBottomRight);
}

void DrawFocusMark(CDib& surface, int x, int y, int w, int h) {
  // Marks every second pixel, counted from the start of each side: a width of 10 gives offsets 0,
  // 2, 4, 6 and 8.
  for (int i = 0; i < w; i += 2) {
    surface.FillRect(x + i, y, 1, 1, kFocusMark);
    surface.FillRect(x + i, y + h - 1, 1, 1, kFocusMark);
  }
  for (int j = 0; j < h; j += 2) {
    surface.FillRect(x, y + j, 1, 1, kFocusMark);
    surface.FillRect(x + w - 1, y + j, 1, 1, kFocusMark);
  }
}

void DrawUiText(CDib& surface, int x, int y, const char* text, int colour) {
  surface.DrawText(x, y, text, g_UiFont, colour, 256);
}

int UiTextWidth(const char* text, int length) { return MeasureTextWidth(g_UiFont, text, length); }

}  // namespace look

void CWindow::DrawTree(CDib& surface, int x, int y) {
  // Returning here hides the whole subtree, whatever the children's own flags say.
  if (!visible_) return;
  Draw(surface, x, y);
  // The child list is newest first; draw the oldest first, as created.
  std::vector<CWindow*> children;
  for (CWindow* c = firstChild_; c; c = c->nextSibling_) children.push_back(c);
  for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->DrawTree(surface, x + (*it)->x_, y + (*it)->y_);
}

void CWindow::Draw(CDib& surface, int x, int y) {
  switch (class_) {
    case WindowClass::Frame:
      surface.FillRect(x, y, width_, height_, look::kFace);
      break;
    case WindowClass::Static:
      surface.FillRect(x, y, width_, height_, look::kFace);
      look::DrawUiText(surface, x, y, text_.c_str());
      break;
    case WindowClass::Button: {
      surface.FillRect(x, y, width_, height_, look::kButtonFace);
      look::DrawEdge(surface, x, y, width_, height_, !pushed_);
      int textWidth = look::UiTextWidth(text_.c_str(), static_cast<int>(text_.size()));
      int shift = pushed_ ? 1 : 0;
      // A text 48 wide in a button 80 wide starts 16 pixels in, or 17 while pushed, when it also
      // moves down by one.
      look::DrawUiText(surface, x + (width_ - textWidth) / 2 + shift, y + (height_ - look::kLineHeight) / 2 + shift,
                       text_.c_str());
      // The inset of 3 keeps the mark clear of the two-pixel edge.
      if (HasFocus()) look::DrawFocusMark(surface, x + 3, y + 3, width_ - 6, height_ - 6);
      break;
    }
    // Nothing is painted for an edit box at this level; Draw is virtual, so a derived class can
    // supply its look.
    case WindowClass::Edit:
      break;
  }
}
