// The script window's rows: scripts place and style g_ScriptWindow, fill it
// with text, gauges and choices, and show it. Each showing row opens the
// window for its own run only, so the screen under it comes back afterwards,
// and leaves the text in place: a script clears it before the next page.

#include <cstdint>

#include "builtins/BuiltinBodies.h"
#include "builtins/BuiltinFrame.h"
#include "game/kit/MessageWindow.h"

namespace builtins {

namespace {

// The place, size and style every game-state reset gives the window.
constexpr int kScriptWindowX = 9;
constexpr int kScriptWindowY = 23;
constexpr int kScriptWindowWidth = 20;
constexpr int kScriptWindowHeight = 5;
constexpr int kScriptWindowStyle = kWindowTranslucent | kWindowArrows;

// Opens the window, runs one of its loops and puts the screen back, also
// when the loop leaves by a game-flow exception.
template <typename Loop>
int Shown(Loop loop) {
  struct CCloseOnExit {
    ~CCloseOnExit() { g_ScriptWindow.Close(); }
  };
  g_ScriptWindow.Open();
  CCloseOnExit close;
  return loop();
}

}  // namespace

void InitWindowBody() { g_ScriptWindow.Init(ArgInt(0), ArgInt(1), ArgInt(2), ArgInt(3), ArgInt(4)); }

void ResetWindowBody() {
  g_ScriptWindow.Init(kScriptWindowX, kScriptWindowY, kScriptWindowWidth, kScriptWindowHeight, kScriptWindowStyle);
}

void ClearWindowBody() { g_ScriptWindow.Clear(); }

void SetWindowWrapBody() { g_ScriptWindow.wrap = ArgInt(0) != 0; }

void SetWindowAlignBody() { g_ScriptWindow.SetAlign(ArgInt(0)); }

void SetWindowIndentBody() { g_ScriptWindow.SetIndent(ArgInt(0)); }

void SetWindowGraphBody() { g_ScriptWindow.SetGraph(ArgInt(0), ArgInt(1), ArgInt(2), ArgInt(3), ArgInt(4)); }

void PushOptionBody() { g_ScriptWindow.PushOption(ArgInt(0)); }

// The text is pushed as it stands: it is never a format.
void PushStringBody() {
  const CString text = ArgString(0);
  g_ScriptWindow.PushString(text.GetText(), static_cast<std::uint32_t>(ArgInt(1)), ArgInt(2));
}

void MessageBody() {
  ReturnInt(Shown([] { return g_ScriptWindow.Message(true); }));
}

// The camera stays put: the script window's choices are plain values, not
// characters to look at. The value of the choice ended on goes out only
// when there was a choice; a bad pointer stops the script once the player
// has chosen, through the checked script memory.
void SelectBody() {
  const int first = ArgInt(0), cancel = ArgInt(1);
  const ScriptAddr out = ArgAddr(2);
  int value = 0;
  const int chosen = Shown([&] { return g_ScriptWindow.Select(first, cancel, &value, 0); });
  if (chosen >= 0) WriteOut<std::int32_t>(out, value);
  ReturnInt(chosen);
}

void InputNumberBody() {
  const int initial = ArgInt(0), cancelValue = ArgInt(1);
  ReturnInt(Shown([&] { return g_ScriptWindow.InputNumber(initial, cancelValue); }));
}

}  // namespace builtins
