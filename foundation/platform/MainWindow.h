#pragma once
// The program's 640 x 480 main window. It owns the back buffer g_Screen,
// which all drawing targets, and shows it on request. Escape or the close
// button closes the program through its shutdown; Alt+Enter switches full
// screen when Enter is released; every other key is left to polling.

#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/graphics/Dib.h"
#include "foundation/platform/Window.h"

class CFont;
class CFramePresenter;

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

class CMainWindow : public CWindow {
 public:
  // Opens the window centred on the desktop with the program's caption and
  // makes g_MainWindow and g_Screen point at it and its back buffer. The
  // instance and the command line are not used. When no window can be
  // opened it says so on standard error ("画面を開けません。" and the
  // platform's reason) and IsOpen is false.
  CMainWindow(void* instance, const char* commandLine);
  ~CMainWindow() override;

  // Whether the window exists on the screen.
  bool IsOpen() const { return GetSdlWindow() != nullptr; }

  // Shows the back buffer in the window.
  void Present();

  std::intptr_t WndProc(CWindow* window, const CWindowMessage& message) override;

  // The renderer's read-back of the last presented picture (tests).
  bool ReadPresented(CDib& picture);

 protected:
  void ReleaseFrameResources() override;

 private:
  CDib backBuffer_;
  std::unique_ptr<CFramePresenter> presenter_;
};

extern CMainWindow* g_MainWindow;
// The back buffer of the main window: 640 x 480, no colour key.
extern CDib* g_Screen;
// The 12-pixel font of the dialog's controls; made once, never deleted.
extern CFont* g_UiFont;

// Refuses a second running copy of the program ("二重起動は禁止です。"),
// starts the platform's video (when it cannot: "画面を開けません。" and the
// platform's reason on standard error) and makes g_UiFont. False stops
// start-up.
bool RegisterMainWindowClass(void* instance);
// Nothing to register: the dialog is our own. Always true.
bool RegisterInputDialogClass(void* instance);

// The mouse position in the main window's 640 x 480 picture, also in full
// screen; outside the window it may be negative or beyond 639 / 479. False
// when there is no main window.
bool GetCursorClientPos(int* x, int* y);

// Called with every presented picture (tests, benchmarks). Empty to remove.
void SetPresentHook(std::function<void(const CDib&)> hook);
