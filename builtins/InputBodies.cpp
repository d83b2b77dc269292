// Keyboard, pad and mouse input, the mouse cursor and text input.

#include "builtins/BuiltinBodies.h"
#include "builtins/BuiltinFrame.h"
#include "builtins/ScenarioLink.h"
#include "foundation/platform/Cursor.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/InputDialog.h"
#include "foundation/platform/MainWindow.h"

namespace builtins {

namespace {

// The state that the scripts last gave the cursor; start-up hides it.
bool g_CursorShown = false;

}  // namespace

void GetKeyBody() {
  ReturnInt(GetKeyInput(ArgInt(0)));
}

void GetJoyBody() {
  ReturnInt(GetPadInput(ArgInt(0)));
}

// The input layer reads 0 for a button outside 0..35 either way.
void SysButtonBody() {
  ReturnInt(GetButtonInput(ArgInt(0)));
}

void GetAxisBody() {
  ReturnInt(GetPadAxis(ArgInt(0)));
}

// In the 640 x 480 picture's coordinates, also when full screen scales it.
void GetCursorPosBody() {
  int x = 0, y = 0;
  GetCursorClientPos(&x, &y);
  WriteOut<std::int32_t>(ArgAddr(0), x);
  WriteOut<std::int32_t>(ArgAddr(1), y);
}

// Moves the shared display counter only when the scripts' own state
// changes, so repeated calls do not pile up.
void ShowCursorBody() {
  const bool show = ArgInt(0) != 0;
  if (show == g_CursorShown) return;
  g_CursorShown = show;
  ::ShowCursor(show);
}

// The text goes into the script's string variable only on OK; a null
// pointer still shows the dialog and gives its answer.
void InputStringBody() {
  const CString prompt = ArgString(0);
  const ScriptAddr out = ArgAddr(1);
  ::ShowCursor(true);
  CString text;
  bool confirmed = false;
  {
    CInputDialog dialog(nullptr, g_MainWindow, ScenarioCaption(), 0);
    confirmed = dialog.DoModal(prompt.GetText(), &text);
  }
  ::ShowCursor(false);
  if (confirmed && out != 0) AssignStringCell(out, text);
  ReturnInt(confirmed ? 1 : 0);
}

}  // namespace builtins
