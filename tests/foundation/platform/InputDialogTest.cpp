#include "foundation/platform/InputDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "PlatformRig.h"
#include "foundation/core/CString.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/WindowEvents.h"

namespace {

// Thrown when the dialog waits for an event that the script does not have.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the event script ran out") {}
};

class InputDialogTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_TRUE(RegisterMainWindowClass(nullptr));
    ASSERT_TRUE(RegisterInputDialogClass(nullptr));
    main_ = std::make_unique<CMainWindow>(nullptr, "");
    dialog_ = std::make_unique<CInputDialog>(nullptr, main_.get(), "質問", 0);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SetWaitEventHook([this](SDL_Event* event) {
      if (beforeEvent_) beforeEvent_();
      if (SDL_PollEvent(event)) return true;
      throw ScriptExhausted();
    });
  }
  void TearDown() override {
    dialog_.reset();
    main_.reset();
    PlatformTest::TearDown();
  }
  Uint32 DialogId() { return dialog_->GetSdlWindowId(); }
  Uint32 MainId() { return main_->GetSdlWindowId(); }

  std::unique_ptr<CMainWindow> main_;
  std::unique_ptr<CInputDialog> dialog_;
  std::function<void()> beforeEvent_;
};

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST_F(InputDialogTest, EventScriptsGiveTheirResults) {
  const int cancelX = 160, confirmX = 265, buttonY = 55;
  const struct {
    const char* name;
    std::function<void(Uint32 id)> script;
    bool result;
    std::string text;  // the result string afterwards (it starts as "old")
  } cases[] = {
      {"typed text and Return", [](Uint32 id) { PushText(id, "abc"); PushKey(id, SDL_SCANCODE_RETURN, true); },
       true, "abc"},
      {"Return on the empty box", [](Uint32 id) { PushKey(id, SDL_SCANCODE_KP_ENTER, true); }, true, ""},
      {"Escape", [](Uint32 id) { PushText(id, "x"); PushKey(id, SDL_SCANCODE_ESCAPE, true); }, false, "old"},
      {"click on the confirm button", [&](Uint32 id) { PushText(id, "ok"); PushClick(id, confirmX, buttonY); },
       true, "ok"},
      {"click on the cancel button", [&](Uint32 id) { PushClick(id, cancelX, buttonY); }, false, "old"},
      {"press on a button, release outside, then Return",
       [&](Uint32 id) {
         PushMouseButton(id, SDL_BUTTON_LEFT, true, confirmX, buttonY);
         PushMouseButton(id, SDL_BUTTON_LEFT, false, 20, 30);
         PushClick(id, 20, 30);  // back into the edit box
         PushKey(id, SDL_SCANCODE_RETURN, true);
       },
       true, ""},
      {"the dialog's close button", [](Uint32 id) { PushWindowEvent(id, SDL_WINDOWEVENT_CLOSE); }, false, "old"},
      {"Tab to the confirm button, then Space",
       [](Uint32 id) {
         PushText(id, "t");
         PushKeyPress(id, SDL_SCANCODE_TAB);
         PushKeyPress(id, SDL_SCANCODE_TAB);
         PushKeyPress(id, SDL_SCANCODE_SPACE);
       },
       true, "t"},
      {"Return and Escape do nothing on a button",
       [](Uint32 id) {
         PushKeyPress(id, SDL_SCANCODE_TAB);
         PushKeyPress(id, SDL_SCANCODE_RETURN);
         PushKeyPress(id, SDL_SCANCODE_ESCAPE);
         PushKeyPress(id, SDL_SCANCODE_SPACE);  // on "キャンセル"
       },
       false, "old"},
      {"Japanese", [](Uint32 id) { PushText(id, Utf8(u8"日本")); PushKey(id, SDL_SCANCODE_RETURN, true); }, true,
       "\x93\xFA\x96\x7B"},
      {"wave dash", [](Uint32 id) { PushText(id, "\xE3\x80\x9C"); PushKey(id, SDL_SCANCODE_RETURN, true); }, true,
       "\x81\x60"},
      {"a character without a Shift-JIS form is dropped",
       [](Uint32 id) { PushText(id, "a\xF0\x9F\x98\x80" "b"); PushKey(id, SDL_SCANCODE_RETURN, true); }, true, "ab"},
      {"1,030 characters keep 1,024 bytes",
       [](Uint32 id) { PushText(id, std::string(1030, 'q')); PushKey(id, SDL_SCANCODE_RETURN, true); }, true,
       std::string(1024, 'q')},
      {"a double-byte character that would cross the limit is refused whole",
       [](Uint32 id) { PushText(id, Repeat(Utf8(u8"日"), 513)); PushKey(id, SDL_SCANCODE_RETURN, true); }, true,
       Repeat("\x93\xFA", 512)},
      {"Backspace deletes a whole character",
       [](Uint32 id) {
         PushText(id, Utf8(u8"a日"));
         PushKeyPress(id, SDL_SCANCODE_BACKSPACE);
         PushKey(id, SDL_SCANCODE_RETURN, true);
       },
       true, "a"},
      {"editing keys move by characters",
       [](Uint32 id) {
         PushText(id, Utf8(u8"日本語"));
         PushKeyPress(id, SDL_SCANCODE_LEFT);
         PushKeyPress(id, SDL_SCANCODE_LEFT);
         PushKeyPress(id, SDL_SCANCODE_DELETE);  // 本
         PushKeyPress(id, SDL_SCANCODE_HOME);
         PushText(id, "x");
         PushKeyPress(id, SDL_SCANCODE_END);
         PushText(id, "y");
         PushKey(id, SDL_SCANCODE_RETURN, true);
       },
       true, "x\x93\xFA\x8C\xEAy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    c.script(DialogId());
    CString result("old");
    EXPECT_EQ(dialog_->DoModal("名前を入力してください", &result), c.result);
    EXPECT_EQ(std::string(result.GetText()), c.text);
    EXPECT_EQ(result.GetLength(), static_cast<int>(c.text.size()));
  }
}

TEST_F(InputDialogTest, TabCyclesTheControlsAndShiftTabGoesBack) {
  CWindow* edit = &dialog_->GetEditBox();
  CWindow* cancel = &dialog_->GetCancelButton();
  CWindow* confirm = &dialog_->GetConfirmButton();
  std::vector<CWindow*> focus;
  beforeEvent_ = [&] { focus.push_back(dialog_->GetFocusedChild()); };
  for (int i = 0; i < 3; ++i) PushKeyPress(DialogId(), SDL_SCANCODE_TAB);
  for (int i = 0; i < 3; ++i) PushKeyPress(DialogId(), SDL_SCANCODE_TAB, KMOD_LSHIFT);
  PushKeyPress(DialogId(), SDL_SCANCODE_ESCAPE);
  CString result;
  dialog_->DoModal("", &result);
  // Focus before each event: after every key-down / key-up pair.
  std::vector<CWindow*> afterPairs;
  for (std::size_t i = 0; i < focus.size(); i += 2) afterPairs.push_back(focus[i]);
  EXPECT_EQ(afterPairs, (std::vector<CWindow*>{edit, cancel, confirm, edit, confirm, cancel, edit}));
}

TEST_F(InputDialogTest, MainWindowIgnoresInputWhileTheDialogRunsAndGetsTheFocusBack) {
  PushKey(MainId(), SDL_SCANCODE_ESCAPE, true);
  PushWindowEvent(MainId(), SDL_WINDOWEVENT_CLOSE);
  PushText(DialogId(), "ok");
  PushKey(DialogId(), SDL_SCANCODE_RETURN, true);
  CString result;
  EXPECT_NO_THROW(EXPECT_TRUE(dialog_->DoModal("", &result)));
  EXPECT_STREQ(result.GetText(), "ok");
  EXPECT_TRUE(main_->IsEnabled());
  EXPECT_TRUE(main_->HasFocus());
  EXPECT_FALSE(dialog_->IsVisible());
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(InputDialogTest, QuitEndsTheDialogAsCancelAndStaysQueued) {
  PushText(DialogId(), "abc");
  PushQuit();
  CString result("old");
  EXPECT_FALSE(dialog_->DoModal("", &result));
  EXPECT_STREQ(result.GetText(), "old");
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
}

TEST_F(InputDialogTest, TextInputIsOnOnlyWhileTheEditBoxHasTheFocus) {
  std::vector<bool> active;
  beforeEvent_ = [&] { active.push_back(SDL_IsTextInputActive()); };
  PushKeyPress(DialogId(), SDL_SCANCODE_TAB);
  PushWindowEvent(DialogId(), SDL_WINDOWEVENT_CLOSE);
  CString result;
  EXPECT_FALSE(SDL_IsTextInputActive());
  dialog_->DoModal("", &result);
  EXPECT_EQ(active, (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(InputDialogTest, ResponderAnswersWithoutShowingTheDialog) {
  SetInputDialogResponder([](const char*) { return std::optional<std::string>("答え"); });
  CString result;
  EXPECT_TRUE(dialog_->DoModal("", &result));
  EXPECT_STREQ(result.GetText(), "答え");
  SetInputDialogResponder([](const char*) { return std::nullopt; });
  EXPECT_FALSE(dialog_->DoModal("", &result));
  EXPECT_STREQ(result.GetText(), "答え");
  SetInputDialogResponder({});
}

}  // namespace
