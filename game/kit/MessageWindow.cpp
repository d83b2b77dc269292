/*
 * Runs the game's text windows: text, options and bars are gathered as lines, drawn whole into an
 * off-screen picture, and copied to the screen piece by piece as their waits run out. Each frame
 * of the loops stamps the empty window first, then RevealStep copies what is due. startLine_ is
 * where a loop begins its view, viewLine_ is the line now at the top, and lastLine_ is the newest
 * line noted when a loop ended. After a change to the lines or to viewLine_, DrawContents must run
 * before the next reveal, or the screen shows old text.
 */
#include "game/kit/MessageWindow.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/platform/Display.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/MessagePump.h"
#include "game/kit/GameButton.h"
#include "game/kit/WindowSkin.h"
#include "game/kit/WindowWatch.h"
#include "scenario/Scenario.h"

CMessageWindow g_ScriptWindow;
CMessageWindow g_CompassWindow;

namespace {

OptionFollowHook g_OptionFollow = nullptr;

bool FollowFrame(int value, int followMark, int frame) {
  return g_OptionFollow && g_OptionFollow(value, followMark, frame);
}

constexpr int kMaxTiles = 64;
constexpr int kMaxNumberChars = 10;

// Skin rows of the animated markers.
constexpr int kRowWaitMarker = 3;
constexpr int kRowCursor = 4;
constexpr int kRowCaret = 5;

bool Pressed(int button) { return GetButtonInput(button) == 2; }
bool Held(int button) { return GetButtonInput(button) >= 2; }

// A number typed or stepped: read as 64 bits, so ten digits cannot overflow,
// and kept to the window's bound. Nothing when the text holds no number.
bool ReadNumber(const std::string& text, int* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long long read = std::strtoll(text.c_str(), &end, 10);
  // No digits were read, as with a lone minus sign; value stays as the caller set it. Ten typed
  // digits such as 9999999999 do read, and are cut to 1000000000 below.
  if (end == text.c_str()) return false;
  *value = static_cast<int>(std::clamp<long long>(read, -kInputNumberLimit, kInputNumberLimit));
  return true;
}

// A script may place a window at any tile. Farther off than this many
// pixels it is off the screen either way; the bound leaves room for what is
// added to a position inside the window.
constexpr std::int64_t kFarOff = std::int64_t{1} << 28;

// The product is taken in 64 bits before the cut: tile 2000000000 gives 32000000000, which becomes
// 268435456 and fits an int.
int TilePixel(std::int64_t tile) { return static_cast<int>(std::clamp(kTile * tile, -kFarOff, kFarOff)); }

}  // namespace

void SetOptionFollowHook(OptionFollowHook hook) { g_OptionFollow = hook; }

int CMessageWindow::ScreenX(std::int64_t tiles) const { return TilePixel(x_ + tiles); }

int CMessageWindow::ScreenY(std::int64_t tiles) const { return TilePixel(y_ + tiles); }

void CMessageWindow::Init(int x, int y, int w, int h, int style) {
  x_ = x;
  y_ = y;
  w_ = std::clamp(w, 1, kMaxTiles);
  h_ = std::clamp(h, 1, kMaxTiles);
  translucent_ = (style & kWindowTranslucent) != 0;
  arrows_ = (style & kWindowArrows) != 0;
  align_ = 0;
  indent_ = 0;
  wrap = true;
  background_.Free();
  picture_.Free();
  contents_.Free();
  Clear();
}

// The pictures are made, black, when the window is first drawn rather than
// in Init: every new game sets up the script window, which is often not
// shown before the first map, and clearing three pictures of its size costs
// the title's first picture a millisecond of fresh pages.
// Each is made only while it is missing, so that a picture made once (the
// screen saved under the window) stays when another could not be made.
void CMessageWindow::EnsurePictures() {
  if (background_.GetWidth() == 0) background_.Create(kTile * (w_ + 2), kTile * (h_ + 2));
  if (picture_.GetWidth() == 0) picture_.Create(kTile * (w_ + 2), kTile * (h_ + 2));
  if (contents_.GetWidth() == 0) contents_.Create(kTile * w_, kTile * h_);
}

void CMessageWindow::Clear() {
  animationFrame_ = 0;
  startLine_ = 0;
  viewLine_ = 0;
  optionCount_ = 0;
  lastLine_ = -1;
  // This points into lines_, so it must not outlive the lines cleared below.
  currentOption_ = nullptr;
  lines_.clear();
}

CTextLine* CMessageWindow::EnsureLine() {
  // The width counts bytes of text at 8 pixels each, two to a tile, so a window 20 tiles wide
  // holds 40.
  if (lines_.empty()) lines_.push_back(std::make_unique<CTextLine>(0, kLineText, 2 * w_, indent_, align_));
  return Newest();
}

void CMessageWindow::StartLine(int kind, int indent) {
  if (lines_.empty()) {
    lines_.push_back(std::make_unique<CTextLine>(0, kind, 2 * w_, indent, align_));
    return;
  }
  std::unique_ptr<CTextLine> line = Newest()->NewLine();
  // NewLine carries the old line's kind on and turns an option into its continuation, so the
  // wanted kind is set afterwards.
  line->kind = kind;
  line->indent = indent;
  lines_.push_back(std::move(line));
}

void CMessageWindow::PushString(const char* text, std::uint32_t colour, int wait) {
  EnsureLine();
  // A negative wait would add to the budget in RevealStep instead of using it up, hence the floor
  // of 0.
  AddText(lines_, text ? text : "", colour, std::max(wait, 0), wrap);
}

void CMessageWindow::PushOption(int value) {
  StartLine(kLineOption, 2);
  Newest()->optionIndex = optionCount_++;
  Newest()->value = value;
}

void CMessageWindow::SetAlign(int align) {
  align_ = std::clamp(align, 0, 2);
  if (CTextLine* line = Newest()) line->align = align_;
}

void CMessageWindow::SetIndent(int indent) {
  indent_ = std::clamp(indent, 0, 2 * w_ - 2);
  if (CTextLine* line = Newest()) line->indent = indent_;
}

void CMessageWindow::SetGraph(int length, int align, int style, int value, int maximum) {
  CTextLine* line = EnsureLine();
  auto graph = std::make_unique<CTextGraph>();
  // At least two tiles, since the bar has a left and a right end piece, and at most what the line
  // holds: width 40 with indent 4 gives 18.
  graph->length = std::max(2, std::min(length, (line->width - line->indent) / 2));
  graph->align = align;
  graph->style = style;
  graph->value = value;
  graph->maximum = maximum;
  // Draw divides by maximum, so anything below 1 becomes a full bar of 1 out of 1.
  if (maximum < 1) graph->value = graph->maximum = 1;
  line->graph = std::move(graph);
}

void CMessageWindow::DrawFrameTile(int kind, int part, int px, int py) {
  if (translucent_) {
    g_FrameSkin.AlphaStamp(&picture_, px, py, kTile * (5 + kind), kTile * part, kTile, kTile, 192);
  } else {
    g_FrameSkin.PlainStamp(&picture_, px, py, kTile * (5 + kind), kTile * part, kTile, kTile);
  }
  g_FrameSkin.PlainStamp(&picture_, px, py, kTile * (2 + kind), kTile * part, kTile, kTile);
}

void CMessageWindow::Open() {
  EnsurePictures();
  const int width = kTile * (w_ + 2);
  const int height = kTile * (h_ + 2);
  // Saved before anything of the window is drawn, so Close can put the screen back. The copy also
  // lies under the frame tiles, which lets a translucent window show what is behind it.
  if (g_Screen) g_Screen->PlainStamp(&background_, 0, 0, ScreenX(), ScreenY(), width, height);
  background_.PlainStamp(&picture_, 0, 0, 0, 0, width, height);
  for (int row = 0; row < h_ + 2; ++row) {
    int part = row == 0 ? 0 : row == h_ + 1 ? 2 : 1;
    for (int column = 0; column < w_ + 2; ++column) {
      int kind = column == 0 ? 0 : column == w_ + 1 ? 2 : 1;
      DrawFrameTile(kind, part, kTile * column, kTile * row);
    }
  }
}

void CMessageWindow::Close() {
  EnsurePictures();
  if (g_Screen) {
    // Init drops the saved picture, so it must not run between Open and Close, or a black
    // rectangle is put back.
    background_.PlainStamp(g_Screen, ScreenX(), ScreenY(), 0, 0, background_.GetWidth(), background_.GetHeight());
  }
}

void CMessageWindow::DrawContents() {
  EnsurePictures();
  picture_.PlainStamp(&contents_, 0, 0, kTile, kTile, kTile * w_, kTile * h_);
  const int end = std::min(viewLine_ + h_, static_cast<int>(lines_.size()));
  for (int n = std::max(viewLine_, 0); n < end; ++n) lines_[n]->Draw(contents_, kTile * (n - viewLine_));
}

void CMessageWindow::StampPicture() {
  EnsurePictures();
  if (g_Screen) picture_.PlainStamp(g_Screen, ScreenX(), ScreenY(), 0, 0, picture_.GetWidth(), picture_.GetHeight());
}

void CMessageWindow::Render() {
  WatchWindow(*this, false);
  DrawContents();
  StampPicture();
  if (g_Screen) contents_.PlainStamp(g_Screen, ScreenX(1), ScreenY(1), 0, 0, kTile * w_, kTile * h_);
}

// tileX and tileY are screen pixels here. Each call steps the shared eight-frame animation, so a
// second call in a frame would double its speed.
void CMessageWindow::DrawMarker(int row, int tileX, int tileY) {
  if (g_Screen) g_FrameSkin.PlainStamp(g_Screen, tileX, tileY, kTile * animationFrame_, kTile * row, kTile, kTile);
  animationFrame_ = (animationFrame_ + 1) % 8;
}

void CMessageWindow::DrawCursor(int line, int frame) {
  if (!g_Screen) return;
  const int x = ScreenX(1);
  const int y = ScreenY(std::int64_t{1} + line - viewLine_);
  if (g_FrameSkin.GetHeight() < kTile * (kRowCursor + 1)) {
    DrawPlainCursor(x, y);
    return;
  }
  g_FrameSkin.PlainStamp(g_Screen, x, y, kTile * frame, kTile * kRowCursor, kTile, kTile);
}

// A scenario without a skin picture (or with one too small to hold the
// cursor row) would show no cursor at all, and a menu whose choice cannot be
// seen; a small pointer in the text colour takes its place.
void CMessageWindow::DrawPlainCursor(int x, int y) {
  const int colour = static_cast<int>(CScenario::GetTextColor());
  for (int i = 0; i < 5; ++i) g_Screen->FillRect(x + 4 + i, y + 3 + i, 1, 10 - 2 * i, colour);
}

// Spends the frame's budget on the glyphs' remaining waits, from the top visible line down, and
// copies each glyph whose wait has reached 0 from contents_. The waits are used up in the glyphs
// themselves, so shown text costs nothing in later frames. With wait 3 and budget 1 a glyph
// appears on the third call; budget 10 shows three such glyphs in one call and leaves the fourth
// at 2. A result of 0 means call again, even if the last glyph has just appeared.
int CMessageWindow::RevealStep(int budget, int cursorIndex) {
  // The cursor reaches an older line only through option lines: the first
  // text line, counted from the newest, ends the search.
  int cursorFrom = static_cast<int>(lines_.size()) - 1;
  while (cursorFrom > 0 && lines_[cursorFrom]->IsOptionLine()) --cursorFrom;
  const int textX = ScreenX(1);
  const int textY = ScreenY(1);
  EnsurePictures();
  for (int n = 0; n < static_cast<int>(lines_.size()); ++n) {
    CTextLine& line = *lines_[n];
    bool hasCursor = n >= cursorFrom && cursorIndex >= 0 && line.kind == kLineOption && line.optionIndex == cursorIndex;
    // Noted even when the line is out of view or the budget is spent, so that BringViewToOption
    // can scroll to it.
    if (hasCursor) currentOption_ = &line;
    if (n < viewLine_ || n >= viewLine_ + h_ || budget <= 0) continue;
    const int rowY = kTile * (n - viewLine_);
    if (line.graph) {
      if (g_Screen) contents_.PlainStamp(g_Screen, textX, textY + rowY, 0, rowY, kTile * w_, kTile);
    } else {
      int gx = line.TextX();
      for (CTextGlyph& glyph : line.glyphs) {
        if (budget <= 0) break;
        int step = std::min(glyph.wait, budget);
        glyph.wait -= step;
        budget -= step;
        if (glyph.wait > 0) break;
        if (g_Screen) contents_.PlainStamp(g_Screen, textX + gx, textY + rowY, gx, rowY, 8 * glyph.bytes, kTile);
        gx += 8 * glyph.bytes;
      }
    }
    if (budget <= 0) continue;
    if (line.kind == kLineChosen) DrawCursor(n, 0);
    if (hasCursor) {
      DrawCursor(n, animationFrame_);
      animationFrame_ = (animationFrame_ + 1) % 8;
    }
  }
  return budget;
}

void CMessageWindow::DrawArrows() {
  if (!arrows_ || !g_Screen) return;
  const bool upLit = viewLine_ > 0;
  const bool downLit = viewLine_ + h_ <= NewestNumber();
  g_FrameSkin.PlainStamp(g_Screen, ScreenX(w_ - 1), ScreenY(), 0, kTile * (upLit ? 2 : 1), kTile, kTile);
  g_FrameSkin.PlainStamp(g_Screen, ScreenX(w_), ScreenY(), kTile, kTile * (downLit ? 2 : 1), kTile, kTile);
}

// Moves one line a frame while the button is held. startLine_ stays, so the next loop does not
// begin at the scrolled place.
void CMessageWindow::ScrollWithButtons() {
  if (!arrows_) return;
  if (Held(kButtonScrollUp) && viewLine_ > 0) {
    --viewLine_;
    DrawContents();
  } else if (Held(kButtonScrollDown) && viewLine_ + h_ <= NewestNumber()) {
    ++viewLine_;
    DrawContents();
  }
}

void CMessageWindow::DrawCaret() {
  CTextLine* line = Newest();
  if (!line || line->number < viewLine_ || line->number >= viewLine_ + h_) return;
  DrawMarker(kRowCaret, ScreenX(1) + line->TextX() + 8 * line->used,
             ScreenY(std::int64_t{1} + line->number - viewLine_));
}

int CMessageWindow::Budget() const { return Held(kButtonFastText) ? 10 : 1; }

void CMessageWindow::EndFrame() {
  SyncFrame();
  FlipScreen();
}

int CMessageWindow::Message(bool follow) {
  WatchWindow(*this, true);
  animationFrame_ = 0;
  viewLine_ = startLine_;
  optionCount_ = 0;
  bool drawn = false;
  bool shown = false;
  int result = 0;
  for (;;) {
    PeekAllMessage();
    if (!drawn) {
      DrawContents();
      drawn = true;
    }
    // shown is set only by a pass that had revealed all the text in view, so a press while text is
    // still appearing does not close the window.
    if (shown && Pressed(kButtonConfirm)) {
      PlayConfirmSound();
      result = 1;
      break;
    }
    if (shown && Pressed(kButtonCancel)) {
      PlayCancelSound();
      result = 0;
      break;
    }
    StampPicture();
    shown = false;
    if (RevealStep(Budget(), -1) <= 0) {
      EndFrame();
      continue;
    }
    if (NewestNumber() >= startLine_ + h_) {
      if (follow) {
        ++startLine_;
        ++viewLine_;
        drawn = false;
      } else {
        startLine_ = NewestNumber() - h_ + 1;
      }
      EndFrame();
      continue;
    }
    shown = true;
    DrawArrows();
    DrawMarker(kRowWaitMarker, ScreenX(w_), ScreenY(h_ + 1));
    ScrollWithButtons();
    EndFrame();
  }
  if (!lines_.empty()) lastLine_ = NewestNumber();
  PeekAllMessage();
  return result;
}

void CMessageWindow::BringViewToOption() {
  const int number = currentOption_->number;
  if (number < viewLine_) viewLine_ = number;
  else if (number >= viewLine_ + h_) viewLine_ = number - h_ + 1;
  // Show the option's continuation lines too, as far as its first line stays.
  for (int k = number - viewLine_, n = number + 1; k > 0 && n <= NewestNumber(); --k, ++n) {
    if (lines_[n]->kind != kLineOptionMore || n < viewLine_ + h_) break;
    ++viewLine_;
  }
}

int CMessageWindow::Select(int initial, int cancelIndex, int* outValue, int followMark) {
  if (optionCount_ == 0) {
    Message(true);
    return -1;
  }
  WatchWindow(*this, true);
  // An index past the options turns cancelling off, as a negative one does.
  if (cancelIndex >= optionCount_) cancelIndex = -1;
  int cursor = std::clamp(initial, 0, optionCount_ - 1);
  animationFrame_ = 0;
  viewLine_ = startLine_;
  currentOption_ = nullptr;
  bool moved = true;
  bool drawn = false;
  bool shown = false;
  bool shownOnce = false;
  int upRepeat = 0;
  int downRepeat = 0;
  int followed = 0;
  bool hasFollowed = false;
  for (;;) {
    PeekAllMessage();
    if (!drawn) {
      DrawContents();
      drawn = true;
    }
    // The glide runs when the value under the cursor changes. hasFollowed is needed because any
    // number, 0 included, can be an option's value.
    if (followMark != 0 && currentOption_ && (!hasFollowed || currentOption_->value != followed)) {
      followed = currentOption_->value;
      hasFollowed = true;
      // The camera glides over three frames; without a world nothing moves.
      for (int frame = 1; frame <= 3 && FollowFrame(followed, followMark, frame); ++frame) {
        // The hook redraws the map, so the screen under the window is saved afresh; with the old
        // copy Close would put back the map from before the glide.
        Open();
        StampPicture();
        RevealStep(1, cursor);
        DrawArrows();
        EndFrame();
      }
    }
    if (shown && currentOption_ && Pressed(kButtonConfirm)) {
      PlayConfirmSound();
      break;
    }
    if (shown && currentOption_ && cancelIndex >= 0 && Pressed(kButtonCancel)) {
      PlayCancelSound();
      // One more reveal moves currentOption_ to the cancel option, so outValue and the chosen mark
      // below belong to it rather than to the option the cursor left.
      cursor = cancelIndex;
      StampPicture();
      RevealStep(Budget(), cursor);
      EndFrame();
      break;
    }
    StampPicture();
    shown = false;
    // No cursor until the text has been fully revealed once; until then currentOption_ stays null
    // and neither confirm nor cancel works.
    if (RevealStep(Budget(), shownOnce ? cursor : -1) <= 0) {
      EndFrame();
      continue;
    }
    if (NewestNumber() >= startLine_ + h_) {
      const int below = viewLine_ + h_;
      if (below <= NewestNumber() && lines_[below]->IsOptionLine() && startLine_ > lastLine_) {
        startLine_ = NewestNumber() - h_ + 1;
      } else {
        ++startLine_;
        ++viewLine_;
        drawn = false;
      }
      EndFrame();
      continue;
    }
    shown = shownOnce = true;
    // Done once after a move, not every frame, or the scroll buttons could never take the view
    // away from the option.
    if (moved && currentOption_) {
      moved = false;
      const int before = viewLine_;
      BringViewToOption();
      if (viewLine_ != before) DrawContents();
    }
    DrawArrows();
    ScrollWithButtons();
    int step = 0;
    if (IsTriggeredWithRepeat(true, kButtonUp, &upRepeat)) step = -1;
    else if (IsTriggeredWithRepeat(true, kButtonDown, &downRepeat)) step = 1;
    if (step != 0) {
      cursor = (cursor + step + optionCount_) % optionCount_;
      PlayCursorSound();
      moved = true;
      // Null until the next RevealStep finds the new option, so a confirm in between cannot take
      // the old one.
      currentOption_ = nullptr;
      if (cursor == 0) {
        // Back at the first option the view returns to where the previous loop ended, to show the
        // text above the options again; BringViewToOption then corrects it if the option is out of
        // view.
        viewLine_ = std::max(lastLine_, 0);
        DrawContents();
      }
    }
    EndFrame();
  }
  lastLine_ = NewestNumber();
  if (currentOption_) {
    // The changed kind takes the line out of later cursor searches and makes RevealStep draw a
    // still pointer on it.
    currentOption_->kind = kLineChosen;
    if (outValue) *outValue = currentOption_->value;
  }
  StartLine(kLineText, 0);
  optionCount_ = 0;
  PeekAllMessage();
  return cursor;
}

int CMessageWindow::InputNumber(int initial, int cancelValue) {
  WatchWindow(*this, true);
  EnsureLine();
  CTextLine* line = Newest();
  // These mark where the prompt on this line ends; every change cuts back to them and adds the
  // whole number again. Wrapping is off for the number, so what is drawn of it stays on this line.
  const std::size_t glyphMark = line->glyphs.size();
  const int usedMark = line->used;
  initial = std::clamp(initial, -kInputNumberLimit, kInputNumberLimit);
  cancelValue = std::clamp(cancelValue, -kInputNumberLimit, kInputNumberLimit);
  const std::uint32_t colour = CScenario::GetTextColor();
  std::string buffer = initial != 0 ? std::to_string(initial) : std::string();
  AddText(lines_, buffer.c_str(), colour, 0, false);

  animationFrame_ = 0;
  viewLine_ = startLine_;
  optionCount_ = 0;
  bool drawn = false;
  bool ready = false;
  bool waitRelease = false;
  bool cancelled = false;
  int upRepeat = 0, downRepeat = 0, backRepeat = 0;
  for (;;) {
    PeekAllMessage();
    if (!drawn) {
      DrawContents();
      drawn = true;
    }
    // Stepping that lands on 0 sets this, and input goes on only after both buttons are let go, so
    // a held button stops at 0.
    if (waitRelease) {
      if (GetButtonInput(kButtonUp) < 2 && GetButtonInput(kButtonDown) < 2) {
        waitRelease = false;
      } else {
        StampPicture();
        RevealStep(1, -1);
        DrawArrows();
        DrawCaret();
        EndFrame();
        continue;
      }
    }
    bool changed = false;
    if (ready) {
      if (Pressed(kButtonConfirm) || GetKeyInput(13) == 2) {
        PlayConfirmSound();
        break;
      }
      if (Pressed(kButtonCancel)) {
        PlayCancelSound();
        cancelled = true;
        break;
      }
      bool up = IsTriggeredWithRepeat(true, kButtonUp, &upRepeat);
      bool down = IsTriggeredWithRepeat(true, kButtonDown, &downRepeat);
      if (up || down) {
        int value = 0;
        // An empty field or a lone minus leaves value at 0, so stepping up from it gives 1.
        ReadNumber(buffer, &value);
        value = std::clamp(value + (up ? 1 : 0) - (down ? 1 : 0), -kInputNumberLimit, kInputNumberLimit);
        buffer = std::to_string(value);
        changed = true;
        if (value == 0) waitRelease = true;
      }
      if (static_cast<int>(buffer.size()) < kMaxNumberChars) {
        if (buffer.empty() && (GetKeyInput(0xBD) == 2 || GetKeyInput(0x6D) == 2)) {
          buffer.assign(1, '-');
          changed = true;
        }
        for (int digit = 0; digit < 10; ++digit) {
          if (GetKeyInput(0x30 + digit) == 2 || GetKeyInput(0x60 + digit) == 2) {
            buffer.push_back(static_cast<char>('0' + digit));
            changed = true;
            break;
          }
        }
      }
      if (!buffer.empty() && IsTriggeredWithRepeat(false, 8, &backRepeat)) {
        buffer.pop_back();
        changed = true;
      } else if (!buffer.empty() && GetKeyInput(0x2E) == 2) {
        buffer.clear();
        changed = true;
      }
    }
    if (changed) {
      line = Newest();
      line->glyphs.resize(std::min(glyphMark, line->glyphs.size()));
      line->used = usedMark;
      AddText(lines_, buffer.c_str(), colour, 0, false);
      viewLine_ = std::max(viewLine_, NewestNumber() - h_ + 1);
      DrawContents();
    }
    StampPicture();
    if (RevealStep(Budget(), -1) <= 0) {
      EndFrame();
      continue;
    }
    if (NewestNumber() >= startLine_ + h_) {
      ++startLine_;
      ++viewLine_;
      drawn = false;
      EndFrame();
      continue;
    }
    ready = true;
    DrawArrows();
    DrawCaret();
    ScrollWithButtons();
    EndFrame();
  }
  int result = cancelValue;
  // A field without a number leaves result at cancelValue, the same as cancelling.
  if (!cancelled) ReadNumber(buffer, &result);
  StartLine(kLineText, indent_);
  lastLine_ = NewestNumber();
  PeekAllMessage();
  return result;
}
