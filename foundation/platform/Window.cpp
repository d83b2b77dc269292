/*
 * Keeps a tree of windows in which only the frames own an SDL window; a control is just a
 * rectangle with links inside its frame. A message goes through SendMessage to SharedWndProc,
 * which picks the target or the window itself, and the base WndProc passes it on to ClassProc,
 * where a button turns a press into a Command for its parent. Focus and mouse capture are stored
 * on the frame, while the Tab order is a circular list shared with owned frames. A window has to
 * be attached before its Create message is sent, because SharedWndProc drops messages to detached
 * windows.
 */
#include "foundation/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "foundation/platform/KeyCodes.h"
#include "foundation/platform/TextConvert.h"

namespace {

// Every top-level window, so that an event can find its wrapper by the
// platform's window id.
std::vector<CWindow*> g_Frames;

void Unregister(CWindow* frame) { g_Frames.erase(std::remove(g_Frames.begin(), g_Frames.end(), frame), g_Frames.end()); }

// Mouse coordinates are relative to the window, so its size is enough; with a width of 80, x = 79
// is inside and x = 80 is not.
bool Inside(const CWindowMessage& message, const CWindow* window) {
  return message.x >= 0 && message.y >= 0 && message.x < window->GetWidth() && message.y < window->GetHeight();
}

}  // namespace

CWindow::CWindow() = default;

CWindow::~CWindow() {
  Detach();
  // Children are not owned and not deleted. They lose their links here, so that their own later
  // Detach does not follow parent_ into a destroyed object.
  for (CWindow* child = firstChild_; child;) {
    CWindow* next = child->nextSibling_;
    child->parent_ = nullptr;
    child->nextSibling_ = nullptr;
    child = next;
  }
  if (sdlWindow_) {
    Unregister(this);
    SDL_DestroyWindow(sdlWindow_);
  }
}

bool CWindow::CreateFrame(const char* caption, int width, int height, CWindow* owner) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  std::string title = Cp932ToUtf8(caption);
  sdlWindow_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_HIDDEN);
  if (!sdlWindow_) return false;
  // Not every video driver can keep a window above its owner; the owner's
  // input is dropped while it is disabled either way.
  if (owner && owner->sdlWindow_) SDL_SetWindowModalFor(sdlWindow_, owner->sdlWindow_);
  g_Frames.push_back(this);
  class_ = WindowClass::Frame;
  text_ = caption;
  width_ = width;
  height_ = height;
  // Has to be set before Attach, which starts a new ring only for a window with neither parent nor
  // owner.
  frameOwner_ = owner;
  Attach();
  SendMessage(WindowMessage::Create);
  return true;
}

bool CWindow::CreateChild(WindowClass windowClass, const char* text, unsigned style, int x, int y, int width,
                          int height, CWindow* parent, int id) {
  // A wrapper that is used again first leaves its old parent's child list and the old ring.
  Detach();
  class_ = windowClass;
  text_ = text ? text : "";
  style_ = style;
  x_ = x;
  y_ = y;
  width_ = width;
  height_ = height;
  parent_ = parent;
  id_ = id;
  visible_ = (style & kStyleVisible) != 0;
  Attach();
  if (parent) {
    // New children go to the head, so the list runs newest first; ChildAt relies on this to find
    // the topmost of overlapping controls.
    nextSibling_ = parent->firstChild_;
    parent->firstChild_ = this;
  }
  SendMessage(WindowMessage::Create);
  return true;
}

void CWindow::Attach() {
  attached_ = true;
  if (!SystemParent()) {
    ringNext_ = ringPrevious_ = this;
  } else if (style_ & kStyleTabStop) {
    JoinTabRing();
  }
}

void CWindow::Detach() {
  if (!attached_) return;
  LeaveTabRing();
  // GetFrame climbs the parent links, so focus and capture must be cleared before UnlinkFromParent
  // cuts them; otherwise the frame would keep pointing at this window.
  if (CWindow* frame = GetFrame(); frame && frame != this) {
    if (frame->focus_ == this) frame->focus_ = nullptr;
    if (frame->capture_ == this) frame->capture_ = nullptr;
  }
  UnlinkFromParent();
  attached_ = false;
}

void CWindow::UnlinkFromParent() {
  if (!parent_) return;
  // Walks the pointers that lead to each child rather than the children, so the first child is
  // removed in the same way as a later one.
  for (CWindow** link = &parent_->firstChild_; *link; link = &(*link)->nextSibling_) {
    if (*link == this) {
      *link = nextSibling_;
      break;
    }
  }
  nextSibling_ = nullptr;
  parent_ = nullptr;
}

void CWindow::DestroyWindow() {
  // Children first, so that none outlives the window it is drawn in.
  while (firstChild_) {
    CWindow* child = firstChild_;
    child->DestroyWindow();
    // The Destroy message normally ends in Detach, which unlinks the child. One that is still
    // first is unlinked here, as the loop would not end otherwise.
    if (firstChild_ == child) child->UnlinkFromParent();
  }
  SDL_Window* platformWindow = sdlWindow_;
  SharedWndProc(this, CWindowMessage{WindowMessage::Destroy, this});
  if (platformWindow) {
    Unregister(this);
    sdlWindow_ = nullptr;
    SDL_DestroyWindow(platformWindow);
  }
}

std::intptr_t CWindow::SendMessage(const CWindowMessage& message) {
  CWindowMessage copy = message;
  copy.window = this;
  return SharedWndProc(this, copy);
}

std::intptr_t CWindow::SendMessage(WindowMessage type) { return SendMessage(CWindowMessage{type, this}); }

// Follows parents but not frame owners, so a dialog stays usable while its owner is disabled.
bool CWindow::IsEnabledChain() const {
  for (const CWindow* w = this; w; w = w->parent_) {
    if (!w->enabled_) return false;
  }
  return true;
}

void CWindow::Show(bool show) {
  visible_ = show;
  if (!sdlWindow_) return;
  if (show) {
    SDL_ShowWindow(sdlWindow_);
    SDL_RaiseWindow(sdlWindow_);
  } else {
    SDL_HideWindow(sdlWindow_);
  }
}

CWindow* CWindow::GetFrame() {
  CWindow* w = this;
  while (w && !w->sdlWindow_) w = w->parent_;
  return w;
}

// Sums the offsets up to the frame, whose own position is left out: a control at (10, 20) in a
// parent at (100, 50) gives (110, 70).
void CWindow::GetFramePos(int* x, int* y) const {
  *x = *y = 0;
  for (const CWindow* w = this; w && !w->sdlWindow_; w = w->parent_) {
    *x += w->x_;
    *y += w->y_;
  }
}

std::uint32_t CWindow::GetSdlWindowId() const { return sdlWindow_ ? SDL_GetWindowID(sdlWindow_) : 0; }

void CWindow::SetFocus() {
  CWindow* frame = GetFrame();
  if (!frame) return;
  // A null focus_ stands for the frame itself. It is changed before the messages go out, so a
  // KillFocus handler that calls HasFocus already sees the new state.
  CWindow* newFocus = frame == this ? nullptr : this;
  if (frame == this && visible_) SDL_RaiseWindow(sdlWindow_);
  CWindow* old = frame->focus_;
  if (old == newFocus) return;
  frame->focus_ = newFocus;
  if (old) old->SendMessage(WindowMessage::KillFocus);
  SendMessage(WindowMessage::SetFocus);
}

bool CWindow::HasFocus() const {
  CWindow* frame = const_cast<CWindow*>(this)->GetFrame();
  if (!frame) return false;
  return frame == this ? frame->focus_ == nullptr : frame->focus_ == this;
}

void CWindow::SetText(const char* text) {
  text_ = text ? text : "";
  if (sdlWindow_) SDL_SetWindowTitle(sdlWindow_, Cp932ToUtf8(text_).c_str());
}

void CWindow::JoinTabRing() {
  LeaveTabRing();
  CWindow* root = this;
  while (root->SystemParent()) root = root->SystemParent();
  if (root == this || !root->ringNext_) {
    ringNext_ = ringPrevious_ = this;
    return;
  }
  // Inserts directly after the root. Adding A and then B to root R gives R, B, A along ringNext_,
  // so creation order is found along ringPrevious_, the way plain Tab goes.
  ringNext_ = root->ringNext_;
  ringPrevious_ = root;
  root->ringNext_->ringPrevious_ = this;
  root->ringNext_ = this;
}

void CWindow::LeaveTabRing() {
  if (!ringNext_) return;
  ringPrevious_->ringNext_ = ringNext_;
  ringNext_->ringPrevious_ = ringPrevious_;
  ringNext_ = ringPrevious_ = nullptr;
}

bool CWindow::CanTakeFocus() const {
  for (const CWindow* w = this; w; w = w->parent_) {
    if (!w->visible_) return false;
  }
  // Requiring a parent keeps frames out of the walk, although the root frame is a member of the
  // ring.
  return parent_ && IsEnabledChain();
}

template <CWindow* CWindow::*Link>
void CWindow::FocusRingWalk() {
  // Ends after one full turn, leaving the focus where it was if no other member can take it.
  for (CWindow* w = this->*Link; w && w != this; w = w->*Link) {
    if (w->CanTakeFocus()) {
      w->SetFocus();
      return;
    }
  }
}

void CWindow::FocusRingNext() { FocusRingWalk<&CWindow::ringNext_>(); }
void CWindow::FocusRingPrevious() { FocusRingWalk<&CWindow::ringPrevious_>(); }

CWindow* CWindow::ChildAt(int x, int y) {
  for (CWindow* c = firstChild_; c; c = c->nextSibling_) {
    if (c->visible_ && x >= c->x_ && y >= c->y_ && x < c->x_ + c->width_ && y < c->y_ + c->height_) {
      return c->ChildAt(x - c->x_, y - c->y_);
    }
  }
  return this;
}

std::intptr_t CWindow::WndProc(CWindow* window, const CWindowMessage& message) {
  return window->CallPreviousProc(message);
}

std::intptr_t CWindow::ClassProc(const CWindowMessage& message) {
  switch (class_) {
    case WindowClass::Frame:
      // Closing a window destroys it.
      if (message.type == WindowMessage::Close) DestroyWindow();
      return 0;
    case WindowClass::Button:
      return ButtonProc(message);
    case WindowClass::Static:
    case WindowClass::Edit:
      break;
  }
  return 0;
}

// A push button is pressed by a click (press and release inside it) or by
// Space while it has the focus, and then tells its parent.
std::intptr_t CWindow::ButtonProc(const CWindowMessage& message) {
  bool click = false;
  switch (message.type) {
    case WindowMessage::MouseDown:
      if (message.key != Vk::kLeftButton) break;
      pushed_ = true;
      SetFocus();
      // The capture brings the release here even when the pointer has left the button; Inside then
      // rejects it, so dragging off cancels the click.
      if (CWindow* frame = GetFrame()) frame->capture_ = this;
      break;
    case WindowMessage::MouseUp:
      if (message.key != Vk::kLeftButton) break;
      click = pushed_ && Inside(message, this);
      pushed_ = false;
      break;
    case WindowMessage::KeyDown:
      if (message.key == Vk::kSpace) pushed_ = true;
      break;
    case WindowMessage::KeyUp:
      if (message.key != Vk::kSpace) break;
      click = pushed_;
      pushed_ = false;
      break;
    case WindowMessage::KillFocus:
      // Losing the focus cancels a held Space, so its release does not count as a click.
      pushed_ = false;
      break;
    default:
      break;
  }
  // Sent last, with pushed_ already reset; no member is used after the parent's handler has run.
  if (click && parent_) {
    CWindowMessage command{WindowMessage::Command, parent_};
    command.id = id_;
    parent_->SendMessage(command);
  }
  return 0;
}

std::intptr_t SharedWndProc(CWindow* window, const CWindowMessage& message) {
  if (!window || !window->IsAttached()) return 0;
  CWindow* receiver = window;
  // A target redirects the window's messages to another wrapper.
  if (CWindow* target = window->GetTargetForDispatch()) receiver = target;
  // The receiver is given the original window, so a target that falls back on the base WndProc
  // still gets that window's class behaviour. Detaching comes afterwards, while the handler can
  // still reach parent and frame.
  std::intptr_t result = receiver->WndProc(window, message);
  if (message.type == WindowMessage::Destroy) window->Detach();
  return result;
}

bool HandleTabKey(const CWindowMessage& message) {
  if (message.type != WindowMessage::KeyDown || message.key != Vk::kTab) return false;
  CWindow* window = message.window;
  if (!window || !window->GetRingNext()) return false;
  if (message.mods & kModShift) {
    window->FocusRingNext();
  } else {
    window->FocusRingPrevious();
  }
  return true;
}

CWindow* FindFrame(std::uint32_t windowId) {
  for (CWindow* frame : g_Frames) {
    if (frame->GetSdlWindowId() == windowId) return frame;
  }
  return nullptr;
}
