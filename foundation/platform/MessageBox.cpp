#include "foundation/platform/MessageBox.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

#include "foundation/core/Format.h"
#include "foundation/core/ProgramCaption.h"
#include "foundation/platform/Cursor.h"
#include "foundation/platform/TextConvert.h"

namespace {

IMessageBoxSink* g_Sink = nullptr;
constexpr std::size_t kYesNoBufferSize = 1024;

// The window that has the focus owns the box, as the active window would.
SDL_Window* ActiveWindow() {
  return SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetKeyboardFocus() : nullptr;
}

SystemBoxPresenter g_Presenter;

// SDL's own box; false when the platform cannot show one (no display).
bool ShowSdlBox(const SystemBoxRequest& request, bool* yes) {
  const SDL_MessageBoxButtonData okButton[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "OK"}};
  const SDL_MessageBoxButtonData yesNoButtons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"}};
  SDL_MessageBoxData data{};
  data.flags = 0;
  data.window = ActiveWindow();
  data.title = request.caption.c_str();
  data.message = request.text.c_str();
  data.numbuttons = request.yesNo ? 2 : 1;
  data.buttons = request.yesNo ? yesNoButtons : okButton;
  int pressed = 0;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) return false;
  if (yes) *yes = pressed == 1;
  return true;
}

// Shows the box with the program's caption; false when the platform cannot
// show one (no display).
bool ShowSystemBox(const char* text, bool yesNo, bool* yes) {
  SystemBoxRequest request{Cp932ToUtf8(kProgramCaption), Cp932ToUtf8(text), yesNo};
  return g_Presenter ? g_Presenter(request, yes) : ShowSdlBox(request, yes);
}

// Without a display the text still reaches the user on standard error.
void WriteToStandardError(const char* text) {
  std::fprintf(stderr, "%s\n", Cp932ToUtf8(text).c_str());
}

// The cursor is shown while a box is open, so the player can click it even
// though the game hides the cursor.
void ShowError(const char* text) {
  ShowCursor(true);
  if (g_Sink) {
    g_Sink->ShowError(text);
  } else if (!ShowSystemBox(text, false, nullptr)) {
    WriteToStandardError(text);
  }
  ShowCursor(false);
}

bool AskYesNo(const char* text) {
  ShowCursor(true);
  bool yes = false;
  if (g_Sink) {
    yes = g_Sink->AskYesNo(text);
  } else if (!ShowSystemBox(text, true, &yes)) {
    WriteToStandardError(text);
    yes = false;
  }
  ShowCursor(false);
  return yes;
}

}  // namespace

void ErrorBox(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  FormatInto(GetFormatBuffer(), kFormatBufferSize, fmt, args);
  va_end(args);
  ShowError(GetFormatBuffer());
}

bool YesNoBox(const char* fmt, ...) {
  static char buffer[kYesNoBufferSize];
  va_list args;
  va_start(args, fmt);
  FormatInto(buffer, sizeof buffer, fmt, args);
  va_end(args);
  return AskYesNo(buffer);
}

void SetMessageBoxSink(IMessageBoxSink* sink) { g_Sink = sink; }

void SetSystemBoxPresenter(SystemBoxPresenter presenter) { g_Presenter = std::move(presenter); }
