/*
 * Runs the two assignment pages through one shared loop, which differs per page only in its texts,
 * its input reader and the map it fills. Each frame the reader turns input into a Step, and the
 * loop stores a code, goes back one button or leaves. Codes gather in a local array and reach the
 * live map only after the last button, so leaving part-way changes nothing. Nothing compares codes
 * with each other, so several buttons may share one key.
 */
#include "game/ui/KeyAssignPage.h"

#include <array>
#include <cstdint>
#include <string>

#include "foundation/core/Format.h"
#include "foundation/platform/Display.h"
#include "foundation/platform/FrameClock.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/InputSettings.h"
#include "foundation/platform/KeyCodes.h"
#include "foundation/platform/MessagePump.h"
#include "game/kit/GameButton.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/WindowWatch.h"
#include "scenario/Scenario.h"

namespace {

using Codes = std::array<std::int32_t, kGameButtonCount>;

constexpr int kPageWidth = 20;
constexpr int kPageHeight = 10;
constexpr int kShortcutSlots = 10;
// Buttons fall into three runs: 0 to 15 have fixed names, 16 to 25 are the common shortcuts and 26
// to 35 the personal ones. The name and caption functions below rely on this order.
constexpr int kFirstCommonShortcut = 16;
constexpr int kFirstPersonalShortcut = 26;

// The input state that counts as one step. Acting on the release keeps a key held over many frames
// from assigning several buttons.
constexpr int kReleased = 1;

// The buttons as the pages name them, with the caption of each default key.
struct ButtonText {
  const char* name;
  const char* key;
};
constexpr ButtonText kFixedButtons[kFirstCommonShortcut] = {
    {"フィールド移動 (左上)", "←"}, {"フィールド移動 (右上)", "↑"}, {"フィールド移動 (右下)", "→"},
    {"フィールド移動 (左下)", "↓"}, {"項目選択 (上)", "↑"},         {"項目選択 (下)", "↓"},
    {"コマンド・攻撃", "Z"},        {"キャンセル・メニュー", "X"},  {"画面回転 (左)", "A"},
    {"画面回転 (右)", "S"},         {"メンバー切り替え (上)", "D"}, {"メンバー切り替え (下)", "C"},
    {"フィールド走行", "Ctrl"},     {"スクロール (上)", "PageUp"},  {"スクロール (下)", "PageDown"},
    {"メッセージ早送り", "Ctrl"},
};

std::string ButtonName(int button) {
  if (button < kFirstCommonShortcut) return kFixedButtons[button].name;
  if (button < kFirstPersonalShortcut) {
    return FormatText("共通ホットキー%d/%d", button - kFirstCommonShortcut + 1, kShortcutSlots);
  }
  return FormatText("個別ホットキー%d/%d", button - kFirstPersonalShortcut + 1, kShortcutSlots);
}

std::string DefaultKeyCaption(int button) {
  if (button < kFirstCommonShortcut) return kFixedButtons[button].key;
  if (button < kFirstPersonalShortcut) return FormatText("F%d", button - kFirstCommonShortcut + 1);
  // The remainder turns the tenth slot into the 0 key: button 35 gives 10 % 10 = 0, while button
  // 26 gives 1.
  return FormatText("%d", (button - kFirstPersonalShortcut + 1) % kShortcutSlots);
}

bool Released(int key) { return GetKeyInput(key) == kReleased; }

// What the player did in one frame of a page.
struct Step {
  enum Kind { kNothing, kBack, kLeave, kAssign } kind = kNothing;
  // Meaningful only with kAssign; -1 stands for no assignment and comes only from the pad page.
  std::int32_t code = 0;
};

// The left and right mouse buttons steer the page, so they are tested first and can't be assigned;
// the scan ignores the middle one too. If several keys are released in one frame, the lowest code
// wins.
Step ReadKeyboard() {
  if (Released(Vk::kLeftButton)) return {Step::kBack};
  if (Released(Vk::kRightButton)) return {Step::kLeave};
  for (int key = 0; key < kKeyCodeCount; ++key) {
    if (key == Vk::kLeftButton || key == Vk::kRightButton || key == Vk::kMiddleButton) continue;
    if (Released(key)) return {Step::kAssign, key};
  }
  return {};
}

// Steering comes from the keyboard here, which leaves every pad code free to be assigned.
Step ReadPad() {
  if (Released(Vk::kBack)) return {Step::kBack};
  if (Released(Vk::kDelete)) return {Step::kLeave};
  if (Released(Vk::kSpace)) return {Step::kAssign, -1};
  for (int code = 0; code < kPadCodeCount; ++code) {
    if (GetPadInput(code) == kReleased) return {Step::kAssign, code};
  }
  return {};
}

struct PageTexts {
  const char* title;  // "%d/%d": the button's number and the count
  const char* ask;    // "%s": the button's name
  bool showDefault;
  const char* note;
  const char* done;
};

constexpr PageTexts kKeyboardTexts = {
    "キーボード設定 (%d/%d)\n", "「%s」に割り当てるキーを押してください。\n", true,
    "※マウス左クリックで一つ前の項目に戻ります。右クリックで設定を取り消します。",
    "キーボードの設定が完了しました。"};
constexpr PageTexts kPadTexts = {
    "ゲームパッド設定 (%d/%d)\n", "「%s」に割り当てるボタンを押してください。\n\n", false,
    "※BackSpace キーで一つ前の項目に戻ります。Del キーで設定を取り消します。Space キーで「割り当てなし」にします。",
    "ゲームパッドの設定が完了しました。"};

void ShowButton(CMessageWindow& page, const PageTexts& texts, int button) {
  const std::uint32_t colour = CScenario::GetTextColor();
  page.Clear();
  page.PushString(FormatText(texts.title, button + 1, kGameButtonCount), colour, 0);
  // Names and captions are the program's own, but go through "%s" all the same.
  page.PushString(FormatText(texts.ask, ButtonName(button).c_str()), colour, 0);
  if (texts.showDefault) {
    page.PushString(FormatText("デフォルト: %s\n\n", DefaultKeyCaption(button).c_str()), colour, 0);
  }
  // Pushed as it stands, without formatting, so the note needs no escaping of percent signs.
  page.PushString(texts.note, colour, 0);
  // The page waits in a loop of its own, not in one of the window's.
  WatchWindow(page, true);
}

// The page was chosen with button 6; its press must not count as the first
// assignment, so the page starts once the button is up.
void WaitForConfirmUp() {
  for (;;) {
    PeekAllMessage();
    if (GetButtonInput(kButtonConfirm) < 2) return;
    SyncFrame();
  }
}

// Runs the page's loop; true with every button's code collected, false when
// the player left it.
bool CollectCodes(CMessageWindow& page, const PageTexts& texts, Step (*read)(), Codes& codes) {
  WaitForConfirmUp();
  int button = 0;
  ShowButton(page, texts, button);
  for (;;) {
    PeekAllMessage();
    const Step step = read();
    switch (step.kind) {
      case Step::kBack:
        PlayCancelSound();
        // Going back from the first button leaves the page. From a later one, the codes already
        // stored stay in the array but are overwritten on the way forward again.
        if (button == 0) return false;
        ShowButton(page, texts, --button);
        break;
      case Step::kLeave:
        PlayCancelSound();
        return false;
      case Step::kAssign:
        PlayConfirmSound();
        codes[static_cast<std::size_t>(button)] = step.code;
        // Tested before the next redraw, so ShowButton never gets an index past the last button.
        if (++button == kGameButtonCount) return true;
        ShowButton(page, texts, button);
        break;
      case Step::kNothing:
        break;
    }
    page.Render();
    SyncFrame();
    FlipScreen();
  }
}

// Code is the map's own element type, deduced from the argument, so both maps can share this
// function; the array reference makes a map of another length fail to compile.
template <class Code>
void RunAssignPage(int x, int y, const PageTexts& texts, Step (*read)(), Code (&map)[kGameButtonCount]) {
  CMessageWindow page;
  page.Init(x, y, kPageWidth, kPageHeight, kWindowTranslucent);
  page.Open();
  Codes codes{};
  if (CollectCodes(page, texts, read, codes)) {
    // The only write to the live map, reached once all codes are collected.
    for (int i = 0; i < kGameButtonCount; ++i) map[i] = static_cast<Code>(codes[static_cast<std::size_t>(i)]);
    page.Clear();
    page.PushString(texts.done, CScenario::GetTextColor(), 0);
    page.Message(true);
  }
  page.Close();
}

}  // namespace

void RunKeyboardPage(int x, int y) { RunAssignPage(x, y, kKeyboardTexts, ReadKeyboard, g_KeyMap); }

void RunPadPage(int x, int y) { RunAssignPage(x, y, kPadTexts, ReadPad, g_PadMap); }
