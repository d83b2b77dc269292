#include "foundation/platform/InputDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "PlatformRig.h"
#include "foundation/core/CString.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/TextConvert.h"
#include "foundation/platform/WindowEvents.h"
#include "foundation/platform/WindowLook.h"

namespace {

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

// The input method's composition, as the platform reports it while the
// player composes: the text so far and the cursor inside it.
void PushComposition(Uint32 windowId, const std::string& utf8, int cursor) {
  SDL_Event event{};
  event.type = SDL_TEXTEDITING;
  event.edit.windowID = windowId;
  std::memcpy(event.edit.text, utf8.data(), std::min<std::size_t>(utf8.size(), SDL_TEXTEDITINGEVENT_TEXT_SIZE - 1));
  event.edit.start = cursor;
  event.edit.length = 0;
  SDL_PushEvent(&event);
}

// What the edit box held and drew after each event.
struct CEditSnapshot {
  std::string text;         // Shift-JIS
  std::string composition;  // Shift-JIS
  int underlineStart = 0;   // the underline row's dark run in the dialog's picture, -1 for none
  int underlineEnd = 0;
  CEditBox::CInputMethodArea area;
};

// The edit box is at (5, 20) in the dialog, 2 pixels of edge, then a line of
// text centred in its 16-pixel inside; the underline is the row below it.
constexpr int kEditInsideX = 7;
constexpr int kUnderlineY = 22 + (16 - look::kLineHeight) / 2 + look::kLineHeight;

// The first run of text-coloured pixels on the underline row inside the edit
// box, as [start, end) in the dialog's picture.
void FindUnderline(const CDib& picture, int* start, int* end) {
  *start = *end = -1;
  for (int x = kEditInsideX; x < kEditInsideX + 306; ++x) {
    const bool dark = (picture.Pixels()[kUnderlineY * picture.GetWidth() + x] & 0xFFFFFF) == look::kText;
    if (dark && *start < 0) *start = x;
    if (!dark && *start >= 0) {
      *end = x;
      return;
    }
  }
}

class InputMethodTest : public InputDialogTest {
 protected:
  void SetUp() override {
    InputDialogTest::SetUp();
    SetInputDialogRenderHook([this](CInputDialog& dialog) {
      CEditSnapshot shot;
      int length = 0;
      char* text = dialog.GetEditBox().GetText(&length);
      shot.text.assign(text, length);
      delete[] text;
      shot.composition = dialog.GetEditBox().GetComposition();
      FindUnderline(dialog.GetPicture(), &shot.underlineStart, &shot.underlineEnd);
      shot.area = dialog.GetEditBox().GetInputMethodArea();
      shots_.push_back(shot);
    });
  }
  void TearDown() override {
    SetInputDialogRenderHook({});
    InputDialogTest::TearDown();
  }
  int Width(const std::string& sjis) { return look::UiTextWidth(sjis.c_str(), static_cast<int>(sjis.size())); }

  std::vector<CEditSnapshot> shots_;
};

// Composing "にほんご" shows it underlined at the caret without touching the
// text; the commit "日本語" replaces it with plain text, and the dialog
// returns what was committed.
TEST_F(InputMethodTest, CompositionIsShownUnderlinedAndTheCommitBecomesText) {
  PushComposition(DialogId(), Utf8(u8"に"), 1);
  PushComposition(DialogId(), Utf8(u8"にほんご"), 4);
  PushText(DialogId(), Utf8(u8"日本語"));
  PushComposition(DialogId(), "", 0);
  PushKey(DialogId(), SDL_SCANCODE_RETURN, true);
  CString result;
  ASSERT_TRUE(dialog_->DoModal("名前", &result));
  EXPECT_STREQ(result.GetText(), "日本語");

  // The first picture is the empty box; then one per event.
  ASSERT_GE(shots_.size(), 4u);
  const int textLeft = kEditInsideX + 1;  // one pixel of padding
  const CEditSnapshot& composing = shots_[2];
  EXPECT_EQ(composing.text, "");
  EXPECT_EQ(composing.composition, "にほんご");
  ASSERT_GT(Width("にほんご"), 0);
  // The underline spans the composition; the caret's foot follows it.
  EXPECT_EQ(composing.underlineStart, textLeft);
  EXPECT_EQ(composing.underlineEnd, textLeft + Width("にほんご") + 1);
  EXPECT_EQ(shots_[1].underlineEnd, textLeft + Width("に") + 1);

  const CEditSnapshot& committed = shots_[3];
  EXPECT_EQ(committed.text, "日本語");
  EXPECT_EQ(committed.composition, "");
  // Only the caret's foot is left on the underline row, behind the text.
  EXPECT_EQ(committed.underlineStart, textLeft + Width("日本語"));
  EXPECT_EQ(committed.underlineEnd, committed.underlineStart + 1);
}

// Composing in the middle of the text draws the composition at the caret
// and the rest of the text behind it; the commit goes in at the caret.
TEST_F(InputMethodTest, CompositionSitsAtTheCaretInsideTheText) {
  PushText(DialogId(), "ab");
  PushKeyPress(DialogId(), SDL_SCANCODE_LEFT);
  PushComposition(DialogId(), Utf8(u8"かな"), 2);
  PushText(DialogId(), Utf8(u8"仮名"));
  PushKey(DialogId(), SDL_SCANCODE_RETURN, true);
  CString result;
  ASSERT_TRUE(dialog_->DoModal("", &result));
  EXPECT_STREQ(result.GetText(), "a仮名b");
  auto composing = std::find_if(shots_.begin(), shots_.end(), [](const CEditSnapshot& s) { return !s.composition.empty(); });
  ASSERT_NE(composing, shots_.end());
  EXPECT_EQ(composing->text, "ab");
  EXPECT_EQ(composing->underlineStart, kEditInsideX + 1 + Width("a"));
  EXPECT_EQ(composing->underlineEnd, kEditInsideX + 1 + Width("a") + Width("かな") + 1);
}

// A composition that the player abandons (the platform sends an empty one),
// or that is left when the focus moves away, never reaches the text.
TEST_F(InputMethodTest, AbandonedCompositionLeavesNoText) {
  const struct {
    const char* name;
    std::function<void(Uint32 id)> script;
  } cases[] = {
      {"an empty composition ends it", [](Uint32 id) {
         PushComposition(id, Utf8(u8"にほん"), 3);
         PushComposition(id, "", 0);
         PushKey(id, SDL_SCANCODE_RETURN, true);
       }},
      {"Tab away and confirm with the button", [](Uint32 id) {
         PushComposition(id, Utf8(u8"にほん"), 3);
         PushKeyPress(id, SDL_SCANCODE_TAB);
         PushKeyPress(id, SDL_SCANCODE_TAB);
         PushKeyPress(id, SDL_SCANCODE_SPACE);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    shots_.clear();
    c.script(DialogId());
    CString result("old");
    EXPECT_TRUE(dialog_->DoModal("", &result));
    EXPECT_STREQ(result.GetText(), "");
    ASSERT_FALSE(shots_.empty());
    EXPECT_EQ(shots_.back().composition, "");
    EXPECT_EQ(dialog_->GetEditBox().GetComposition(), "");
  }
}

// A composition longer than the platform's event buffer arrives as a copy
// of its own (when the box asks for it) and shows whole.
TEST_F(InputMethodTest, LongCompositionShowsWhole) {
  const std::string longText = Utf8(u8"きょうはとてもいいてんきですね");  // 15 characters, 45 bytes
  bool extendedAsked = false;
  beforeEvent_ = [&] {
    extendedAsked = extendedAsked || SDL_GetHintBoolean(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, SDL_FALSE);
  };
  SDL_Event event{};
  event.type = SDL_TEXTEDITING_EXT;
  event.editExt.windowID = DialogId();
  event.editExt.text = SDL_strdup(longText.c_str());
  event.editExt.start = 15;
  SDL_PushEvent(&event);
  PushKey(DialogId(), SDL_SCANCODE_ESCAPE, true);
  CString result;
  dialog_->DoModal("", &result);
  EXPECT_TRUE(extendedAsked);
  ASSERT_GE(shots_.size(), 2u);
  EXPECT_EQ(shots_[1].composition, Utf8ToCp932(longText));
}

// The input method is told where the caret is, in the dialog window's
// coordinates, each time the text or the caret changes, so that its
// candidate list opens beside the text being composed.
TEST_F(InputMethodTest, CandidateAreaFollowsTheCaret) {
  PushText(DialogId(), Utf8(u8"日本"));
  PushKeyPress(DialogId(), SDL_SCANCODE_LEFT);
  PushComposition(DialogId(), Utf8(u8"ご"), 1);
  PushKey(DialogId(), SDL_SCANCODE_ESCAPE, true);
  CString result;
  dialog_->DoModal("", &result);
  // Box at (5, 20), 20 tall; text from 2 pixels of edge and 1 of padding.
  const int textLeft = 5 + 2 + 1;
  ASSERT_GE(shots_.size(), 4u);
  const CEditBox::CInputMethodArea& atStart = shots_[0].area;
  EXPECT_EQ(atStart.x, textLeft);
  EXPECT_EQ(atStart.y, 20);
  EXPECT_EQ(atStart.height, 20);
  EXPECT_EQ(shots_[1].area.x, textLeft + Width("日本"));
  EXPECT_EQ(shots_[3].area.x, textLeft + Width("日"));  // left of 本, where ご is composed
  EXPECT_EQ(shots_[3].area.y, 20);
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
