#pragma once
// The one window of the game's user interface: a frame of 16-pixel tiles from
// the window skin over the picture on the screen, holding lines of text,
// options and gauge bars. A window is filled (PushString, PushOption,
// SetGraph), opened (the screen under it saved, the frame drawn), run by one
// of its loops (Message, Select, InputNumber) or drawn once (Render), and
// closed (the saved screen put back). The loops reveal text glyph by glyph,
// scroll long texts, play the confirm, cancel and cursor sounds and keep the
// frame clock themselves. Each loop and Render show the window to the test
// watch (WindowWatch.h) first.

#include <cstdint>

#include "foundation/graphics/Dib.h"
#include "game/kit/TextLine.h"

// Style bits of Init.
inline constexpr int kWindowTranslucent = 1;
inline constexpr int kWindowArrows = 2;

// The largest number InputNumber takes or gives, either sign.
inline constexpr int kInputNumberLimit = 1000000000;

// A script's tile position for a menu, whose windows open a few tiles beside
// it, kept to a range where those sums still fit an int. A window that far
// off lies off the screen either way.
inline int MenuTile(int tile) { return tile < -(1 << 24) ? -(1 << 24) : tile > (1 << 24) ? 1 << 24 : tile; }

class CMessageWindow {
 public:
  CMessageWindow() = default;
  CMessageWindow(const CMessageWindow&) = delete;
  CMessageWindow& operator=(const CMessageWindow&) = delete;

  // Position and inner size in tiles (the frame lies around it); the sizes
  // are kept to 1..64 tiles so the pictures always match the geometry.
  void Init(int x, int y, int w, int h, int style);
  void Clear();

  void PushString(const char* text, std::uint32_t colour, int wait);
  void PushOption(int value);
  void SetAlign(int align);
  void SetIndent(int indent);
  void SetGraph(int length, int align, int style, int value, int maximum);
  bool wrap = true;

  void Open();
  void Render();
  void Close();

  // Shows the text until confirm (1) or cancel (0); with follow, text below
  // the window scrolls into view line by line as it is revealed.
  int Message(bool follow);
  // Lets the player choose an option; cancelling (cancelIndex 0 or more and
  // below the option count) gives cancelIndex. -1 when there are no options.
  int Select(int initial, int cancelIndex, int* outValue, int followMark);
  // Reads a number of up to 10 characters; cancel gives cancelValue.
  int InputNumber(int initial, int cancelValue);

  // For tests and the built-ins that look at the text.
  const CTextLines& Lines() const { return lines_; }
  // The window's picture (frame and inner area), for what is drawn into it
  // besides text, such as an item's icon.
  CDib& Picture() {
    EnsurePictures();
    return picture_;
  }
  int GetViewLine() const { return viewLine_; }
  int GetStartLine() const { return startLine_; }
  int GetLastLine() const { return lastLine_; }
  int GetX() const { return x_; }
  int GetY() const { return y_; }
  int GetWidth() const { return w_; }
  int GetHeight() const { return h_; }
  int GetStyle() const { return (translucent_ ? kWindowTranslucent : 0) | (arrows_ ? kWindowArrows : 0); }
  // The screen pixel of the window's tile column (row) plus tiles; a window
  // placed far off the screen gives a pixel far off it.
  int ScreenX(std::int64_t tiles = 0) const;
  int ScreenY(std::int64_t tiles = 0) const;

 private:
  CTextLine* Newest() const { return lines_.empty() ? nullptr : lines_.back().get(); }
  int NewestNumber() const { return lines_.empty() ? -1 : lines_.back()->number; }
  CTextLine* EnsureLine();
  void StartLine(int kind, int indent);

  // The frame, background and text pictures, black, once they are needed.
  void EnsurePictures();
  void DrawFrameTile(int kind, int part, int px, int py);
  // The text area picture: the frame's inner area with every visible line.
  void DrawContents();
  // Stamps the window picture onto the screen.
  void StampPicture();
  // One frame of revealing; above 0 when everything in view is shown.
  int RevealStep(int budget, int cursorIndex);
  void DrawCursor(int line, int frame);
  void DrawPlainCursor(int x, int y);
  void DrawArrows();
  void DrawMarker(int row, int tileX, int tileY);
  void DrawCaret();
  // Scrolls the view with buttons 13 and 14 (when the window has arrows).
  void ScrollWithButtons();
  int Budget() const;
  void EndFrame();
  void BringViewToOption();

  int x_ = 0, y_ = 0, w_ = 1, h_ = 1;
  bool translucent_ = false;
  bool arrows_ = false;
  int animationFrame_ = 0;
  int startLine_ = 0;
  int viewLine_ = 0;
  int lastLine_ = -1;
  int optionCount_ = 0;
  int align_ = 0;
  int indent_ = 0;
  CDib background_;
  CDib picture_;
  CDib contents_;
  CTextLines lines_;
  CTextLine* currentOption_ = nullptr;
};

// Select's following of the character an option stands for (followMark not
// 0): the world moves the camera there and redraws the map under the window,
// one frame of the glide a call, and gives false when there is nothing to
// follow. The world installs it, since the window knows no character; until
// then nothing is followed.
using OptionFollowHook = bool (*)(int value, int followMark, int frame);
void SetOptionFollowHook(OptionFollowHook hook);

// The scripts' window (tiles (9, 23), 20 x 5, translucent with arrows, set by
// every game-state reset) and the compass window (tiles (0, 26), 4 x 2).
extern CMessageWindow g_ScriptWindow;
extern CMessageWindow g_CompassWindow;
