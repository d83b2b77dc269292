#pragma once
// The modal one-line text-input dialog that the built-in InputString shows:
// a prompt, an edit box of at most 1,024 bytes, and the buttons "キャンセル"
// and "決定". Enter in the edit box or "決定" confirms; Escape in the edit
// box, "キャンセル" or the close button cancels. While it runs, the owner
// (the main window) takes no input and the game does not advance.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/graphics/Dib.h"
#include "foundation/platform/EditBox.h"
#include "foundation/platform/Window.h"

class CString;
class CFramePresenter;

inline constexpr int kInputDialogCancelId = 100;
inline constexpr int kInputDialogConfirmId = 101;
inline constexpr int kInputDialogMaxLength = 1024;

class CInputDialog : public CWindow {
 public:
  // Creates the dialog hidden, centred on the desktop. The instance is not
  // used; the edit style is 0 (single line) from every caller.
  CInputDialog(void* instance, CWindow* owner, const char* caption, unsigned editStyle);
  ~CInputDialog() override;

  // Shows the prompt and lets the player type until they confirm (true: the
  // result takes the text) or cancel (false: the result is left as it was).
  bool DoModal(const char* prompt, CString* result);

  std::intptr_t WndProc(CWindow* window, const CWindowMessage& message) override;

  // The controls and the drawn picture (tests).
  CWindow& GetPanel() { return panel_; }
  CEditBox& GetEditBox() { return edit_; }
  CWindow& GetCancelButton() { return cancel_; }
  CWindow& GetConfirmButton() { return confirm_; }
  const CDib& GetPicture() const { return picture_; }

 private:
  void Render();

  int state_ = 0;  // 1 running, 2 confirmed, 0 cancelled
  CWindow* owner_ = nullptr;
  CWindow panel_;
  CWindow prompt_;
  CEditBox edit_;
  CWindow cancel_;
  CWindow confirm_;
  CDib picture_;
  std::unique_ptr<CFramePresenter> presenter_;
};

// Answers DoModal at once, without showing anything (tests): the text to
// confirm with, or nothing to cancel. Empty to remove.
void SetInputDialogResponder(std::function<std::optional<std::string>(const char* prompt)> responder);

// Called after the dialog has drawn itself, while it is shown (tests).
void SetInputDialogRenderHook(std::function<void(CInputDialog&)> hook);
