/*
 * Runs a small modal window with an event loop of its own, nested inside the caller. The
 * constructor builds the frame and its controls once; DoModal shows them, passes each translated
 * event to the window procedures and redraws. The panel and the edit box both send their messages
 * to this object's WndProc, which ends the dialog only by changing state_. The loop sees that
 * change after the current event, and DoModal then hides the window and gives the owner its input
 * back.
 */
#include "foundation/platform/InputDialog.h"

#include "foundation/core/CString.h"
#include "foundation/platform/FramePresenter.h"
#include "foundation/platform/KeyCodes.h"
#include "foundation/platform/WindowEvents.h"

namespace {

constexpr int kClientWidth = 320;
constexpr int kClientHeight = 70;

std::function<std::optional<std::string>(const char*)> g_Responder;
std::function<void(CInputDialog&)> g_RenderHook;

}  // namespace

CInputDialog::CInputDialog(void*, CWindow* owner, const char* caption, unsigned editStyle)
    : owner_(owner), picture_(kClientWidth, kClientHeight), presenter_(std::make_unique<CFramePresenter>()) {
  // Without a frame no control is created, so DoModal checks for a window before it touches them.
  if (!CreateFrame(caption, kClientWidth, kClientHeight, owner)) return;
  presenter_->Create(GetSdlWindow(), kClientWidth, kClientHeight);
  panel_.CreateChild(WindowClass::Static, "", kStyleVisible, 0, 0, kClientWidth, kClientHeight, this, 0);
  panel_.SetTarget(this);
  prompt_.CreateChild(WindowClass::Static, "", kStyleVisible, 5, 5, 310, 15, &panel_, 0);
  edit_.Create(editStyle, 5, 20, 310, 20, kInputDialogMaxLength, &panel_, nullptr);
  edit_.SetTarget(this);
  cancel_.CreateChild(WindowClass::Button, "キャンセル", kStyleVisible | kStyleTabStop, 110, 45, 100, 20, &panel_,
                      kInputDialogCancelId);
  // The right edge is 215 + 100 = 315, in line with the edit box's 5 + 310.
  confirm_.CreateChild(WindowClass::Button, "決定", kStyleVisible | kStyleTabStop, 215, 45, 100, 20, &panel_,
                       kInputDialogConfirmId);
}

// Members outlive this body, so the controls and the presenter still exist while the window is
// destroyed.
CInputDialog::~CInputDialog() {
  if (IsAttached()) DestroyWindow();
}

bool CInputDialog::DoModal(const char* prompt, CString* result) {
  if (g_Responder) {
    std::optional<std::string> answer = g_Responder(prompt);
    // An empty string still confirms, as does a null result; only nullopt cancels.
    if (answer && result) *result = answer->c_str();
    return answer.has_value();
  }
  if (!GetSdlWindow()) return false;
  if (owner_) owner_->Enable(false);
  prompt_.SetText(prompt);
  edit_.SetText("");
  Show(true);
  edit_.SetFocus();
  Render();

  // Replaces the outcome of an earlier run, which would end the loop at once.
  state_ = 1;
  SDL_Event event;
  // When no event can be had, state_ stays 1, which the final test counts as cancelled.
  while (state_ == 1 && WaitNextEvent(&event)) {
    if (event.type == SDL_QUIT) {
      // The program is asked to end: leave the dialog as cancelled and let
      // the main loop see the request right after.
      SDL_PushEvent(&event);
      // Staying in the loop would fetch the same quit event again.
      break;
    }
    CWindowMessage message;
    if (TranslateEvent(event, &message) && !HandleTabKey(message)) SharedWndProc(message.window, message);
    if (state_ == 1) Render();
  }

  Show(false);
  SetFocus();  // takes the focus from the edit box, which ends text input
  if (state_ == 2 && result) result->TakeEditText(edit_);
  if (owner_) {
    owner_->Enable(true);
    owner_->SetFocus();
  }
  return state_ == 2;
}

std::intptr_t CInputDialog::WndProc(CWindow* window, const CWindowMessage& message) {
  if (window == this) {
    if (message.type == WindowMessage::Close) {
      // The window is kept, so the dialog can be run again.
      state_ = 0;
      return 0;
    }
    return CWindow::WndProc(window, message);
  }
  if (window == &panel_) {
    if (message.type == WindowMessage::Command) {
      if (message.id == kInputDialogCancelId) state_ = 0;
      if (message.id == kInputDialogConfirmId) state_ = 2;
      return 0;
    }
    if (message.type == WindowMessage::KeyDown) return 0;
    return panel_.CallPreviousProc(message);
  }
  if (window == &edit_) {
    if (message.type == WindowMessage::KeyDown && message.key == Vk::kReturn) {
      state_ = 2;
      return 0;
    }
    if (message.type == WindowMessage::KeyDown && message.key == Vk::kEscape) {
      state_ = 0;
      return 0;
    }
    return edit_.CallPreviousProc(message);
  }
  return 0;
}

// The hook comes last and so sees the finished picture.
void CInputDialog::Render() {
  picture_.FillRect(0, 0, kClientWidth, kClientHeight, 0);
  DrawTree(picture_, 0, 0);
  presenter_->Present(picture_);
  if (g_RenderHook) g_RenderHook(*this);
}

void SetInputDialogResponder(std::function<std::optional<std::string>(const char*)> responder) {
  g_Responder = std::move(responder);
}

void SetInputDialogRenderHook(std::function<void(CInputDialog&)> hook) { g_RenderHook = std::move(hook); }
