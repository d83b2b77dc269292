#include "foundation/platform/MessageBox.h"

#include <SDL.h>
#include <langinfo.h>
#include <locale.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "foundation/core/Format.h"
#include "foundation/core/ProgramCaption.h"
#include "foundation/platform/Cursor.h"
#include "foundation/platform/MainWindow.h"
#include "foundation/platform/ProgramLine.h"
#include "foundation/platform/QuitSignals.h"
#include "foundation/platform/TextConvert.h"

namespace {

IMessageBoxSink* g_Sink = nullptr;
constexpr std::size_t kYesNoBufferSize = 1024;

// The window that has the focus owns the box, as the active window would;
// else the main window. With an owner SDL shows only the owner's kind of
// box, which a quit signal can close; without one it may try a second kind
// once the first was closed.
SDL_Window* ActiveWindow() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
  if (SDL_Window* focus = SDL_GetKeyboardFocus()) return focus;
  return g_MainWindow ? g_MainWindow->GetSdlWindow() : nullptr;
}

// SDL's X11 box takes its locale from the environment (in a child process
// of its own) and draws with the X server's font sets: under a locale
// without UTF-8, such as LANG=C or none at all, a Japanese line comes out
// blank. For as long as the box is shown the environment then names C.UTF-8.
class CBoxLocale {
 public:
  CBoxLocale() {
    if (EnvironmentLocaleIsUtf8()) return;
    if (const char* old = std::getenv("LC_ALL")) {
      old_ = old;
      hadOld_ = true;
    }
    setenv("LC_ALL", "C.UTF-8", 1);
    changed_ = true;
  }
  ~CBoxLocale() {
    if (!changed_) return;
    if (hadOld_) {
      setenv("LC_ALL", old_.c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  }
  CBoxLocale(const CBoxLocale&) = delete;
  CBoxLocale& operator=(const CBoxLocale&) = delete;

 private:
  static bool EnvironmentLocaleIsUtf8() {
    locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (!locale) return false;
    bool utf8 = std::strcmp(nl_langinfo_l(CODESET, locale), "UTF-8") == 0;
    freelocale(locale);
    return utf8;
  }

  std::string old_;
  bool hadOld_ = false;
  bool changed_ = false;
};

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
  // A quit signal ends the box's own process, and the box fails.
  SetSystemBoxOpen(true);
  int shown = -1;
  if (!IsQuitRequested()) {
    CBoxLocale locale;
    shown = SDL_ShowMessageBox(&data, &pressed);
  }
  SetSystemBoxOpen(false);
  if (shown != 0) return false;
  if (yes) *yes = pressed == 1;
  return true;
}

// Shows the box with the program's caption; false when the platform cannot
// show one (no display).
bool ShowSystemBox(const char* text, bool yesNo, bool* yes) {
  SystemBoxRequest request{Cp932ToUtf8(kProgramCaption), Cp932ToUtf8(text), yesNo};
  return g_Presenter ? g_Presenter(request, yes) : ShowSdlBox(request, yes);
}

// Before the box opens, so that a box that waits where nobody sees it has
// already said what it waits for.
void AnnounceBox(const char* text, const std::string& note) {
  std::string line = ProgramLine(text, note);
  if (g_Sink) {
    g_Sink->WriteLine(line);
  } else {
    WriteProgramLine(line);
  }
}

// The cursor is shown while a box is open, so the player can click it even
// though the game hides the cursor. While the program is ending no box may
// hold it up: the line is all, and a question answers No.
void ShowError(const char* text, const std::string& note) {
  AnnounceBox(text, note);
  if (IsQuitRequested()) return;
  ShowCursor(true);
  if (g_Sink) {
    g_Sink->ShowError(text);
  } else {
    ShowSystemBox(text, false, nullptr);
  }
  ShowCursor(false);
}

bool AskYesNo(const char* text) {
  AnnounceBox(text, {});
  if (IsQuitRequested()) return false;
  ShowCursor(true);
  bool yes = false;
  if (g_Sink) {
    yes = g_Sink->AskYesNo(text);
  } else if (!ShowSystemBox(text, true, &yes)) {
    yes = false;  // no box was shown, so nobody said Yes
  }
  ShowCursor(false);
  return yes;
}

thread_local CHeldMessageBoxes* g_Held = nullptr;

// A held box is formatted into a buffer of its own: the shared one belongs
// to the window's thread.
void ShowFormattedError(const std::string& note, const char* fmt, va_list args) {
  if (g_Held) {
    std::string text(kFormatBufferSize, '\0');
    FormatInto(text.data(), text.size(), fmt, args);
    text.resize(std::strlen(text.c_str()));
    g_Held->Add(std::move(text), note);
    return;
  }
  FormatInto(GetFormatBuffer(), kFormatBufferSize, fmt, args);
  ShowError(GetFormatBuffer(), note);
}

}  // namespace

void CHeldMessageBoxes::Show() {
  std::vector<CBox> boxes;
  boxes.swap(boxes_);
  for (const CBox& box : boxes) ShowError(box.text.c_str(), box.note);
}

CHoldMessageBoxes::CHoldMessageBoxes(CHeldMessageBoxes& held) : saved_(g_Held) { g_Held = &held; }

CHoldMessageBoxes::~CHoldMessageBoxes() { g_Held = saved_; }

void ErrorBox(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  ShowFormattedError({}, fmt, args);
  va_end(args);
}

void ErrorBoxWithNote(const std::string& note, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  ShowFormattedError(note, fmt, args);
  va_end(args);
}

bool YesNoBox(const char* fmt, ...) {
  static char buffer[kYesNoBufferSize];
  va_list args;
  va_start(args, fmt);
  FormatInto(buffer, sizeof buffer, fmt, args);
  va_end(args);
  return AskYesNo(buffer);
}

void IMessageBoxSink::WriteLine(const std::string& line) { WriteProgramLine(line); }

void SetMessageBoxSink(IMessageBoxSink* sink) { g_Sink = sink; }

void SetSystemBoxPresenter(SystemBoxPresenter presenter) { g_Presenter = std::move(presenter); }
