/*
 * Keeps a flag for the current mode and passes real changes to a backend, the main window's unless
 * another is installed. The flag changes only after the backend reports success, so a refusal
 * leaves it as it was.
 */
#include "foundation/platform/FullScreen.h"

#include <SDL.h>

#include "foundation/platform/MainWindow.h"

namespace {

bool g_FullScreen = false;

// The main window; full screen on the desktop's own mode, so the renderer's
// logical size does the scaling.
class CWindowDisplayBackend : public IDisplayBackend {
 public:
  bool EnterFullScreen() override {
    SDL_Window* window = Window();
    return window && SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  }

  bool LeaveFullScreen(int clientWidth, int clientHeight) override {
    SDL_Window* window = Window();
    if (!window || SDL_SetWindowFullscreen(window, 0) != 0) return false;
    // Never kept above other windows: an ordinary window again.
    SDL_SetWindowAlwaysOnTop(window, SDL_FALSE);
    // Size and position are set after full screen is left, so they apply to the ordinary window.
    SDL_SetWindowSize(window, clientWidth, clientHeight);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    return true;
  }

 private:
  // Looked up at each call; without a main window both switches report a refusal.
  static SDL_Window* Window() { return g_MainWindow ? g_MainWindow->GetSdlWindow() : nullptr; }
};

CWindowDisplayBackend g_WindowBackend;
IDisplayBackend* g_Backend = nullptr;

IDisplayBackend& Backend() { return g_Backend ? *g_Backend : g_WindowBackend; }

}  // namespace

bool SetFullScreen(bool on) {
  // Asking for the current mode succeeds without calling the backend.
  if (on == g_FullScreen) return true;
  bool switched = on ? Backend().EnterFullScreen() : Backend().LeaveFullScreen(kScreenWidth, kScreenHeight);
  if (!switched) return false;
  g_FullScreen = on;
  return true;
}

bool IsFullScreen() { return g_FullScreen; }

// The pointer is not owned, so the backend must outlive its use here.
void SetDisplayBackend(IDisplayBackend* backend) { g_Backend = backend; }

void ResetFullScreenState() { g_FullScreen = false; }
