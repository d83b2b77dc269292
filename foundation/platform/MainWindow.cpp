#include "foundation/platform/MainWindow.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/core/PrefaultMemory.h"
#include "foundation/core/ProgramCaption.h"
#include "foundation/platform/Font.h"
#include "foundation/platform/FramePresenter.h"
#include "foundation/platform/FullScreen.h"
#include "foundation/platform/HeldStandardError.h"
#include "foundation/platform/Input.h"
#include "foundation/platform/InstanceLock.h"
#include "foundation/platform/KeyCodes.h"
#include "foundation/platform/MessageBox.h"
#include "foundation/platform/ProgramLine.h"
#include "foundation/platform/ShutdownEntry.h"

CMainWindow* g_MainWindow = nullptr;
CDib* g_Screen = nullptr;
CFont* g_UiFont = nullptr;

namespace {

std::function<void(const CDib&)> g_PresentHook;

// The font of the controls: 12 pixels, normal weight, variable pitch, no face.
constexpr int kUiFontHeight = 12;
constexpr int kUiFontPitchAndFamily = 0x32;

constexpr const char* kNoDisplayText = "画面を開けません。";

// Without a window the program would run unseen; the reason goes where the
// user can read it, since no box can be shown either.
void ReportNoDisplay() { WriteProgramLine(ProgramLine(kNoDisplayText, SDL_GetError())); }

// The refusal's line tells a user at a terminal what the box cannot: the rule
// and the file that the running copy holds.
std::string DoubleStartNote() {
  std::string note = "One copy of the player may run per user at a time";
  std::string lock = InstanceLockPath();
  if (!lock.empty()) note += "; the running one holds the lock " + lock;
  return note + ".";
}

// SDL tries each display driver in turn, and the libraries of those that are
// not there may complain on standard error on their own; when none opens, the
// user reads one line of ours with SDL's reason instead.
bool StartVideo() {
  CHeldStandardError probeNoise;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  probeNoise.Drop();
  return false;
}

// Drivers that draw nowhere. SDL falls back to them when no display can be
// reached, and the program would then run unseen; they are used only when
// asked for by name (the tests ask for the dummy one).
bool DrawsNowhere(const char* driver) {
  return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
         std::strcmp(driver, "evdev") == 0;
}

// The video drivers to try, in SDL's order, as a list for its hint.
std::string DisplayDrivers() {
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (!name || DrawsNowhere(name)) continue;
    if (!list.empty()) list += ',';
    list += name;
  }
  return list;
}

// The program's icon: a small picture of its own, drawn here so that it
// needs no file: a blue diamond, the shape of a map cell, on transparency.
void SetProgramIcon(SDL_Window* window) {
  constexpr int kSize = 32;
  static std::uint32_t pixels[kSize * kSize];
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      int d = std::abs(2 * x - kSize + 1) / 2 + std::abs(2 * y - kSize + 1);
      std::uint32_t colour = d < kSize - 2 ? 0xFF3060C0u : d < kSize ? 0xFFFFFFFFu : 0x00000000u;
      pixels[y * kSize + x] = colour;
    }
  }
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, kSize, kSize, 32, kSize * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

CMainWindow::CMainWindow(void*, const char*)
    : backBuffer_(kScreenWidth, kScreenHeight), presenter_(std::make_unique<CFramePresenter>()) {
  g_MainWindow = this;
  g_Screen = &backBuffer_;
  if (!CreateFrame(kProgramCaption, kScreenWidth, kScreenHeight, nullptr)) {
    ReportNoDisplay();
    return;
  }
  SetProgramIcon(GetSdlWindow());
  presenter_->Create(GetSdlWindow(), kScreenWidth, kScreenHeight);
  Show(true);
  // The back buffer is presented at once and drawn over in every frame, so
  // all of its pages are needed. Mapped in one call now, while the display
  // maps the window, they are not each faulted in by the first present's
  // read (as zero pages) and then faulted again by the first drawing.
  PrefaultForWriting(backBuffer_.Pixels(), std::size_t{kScreenWidth} * kScreenHeight * sizeof(std::uint32_t));
}

CMainWindow::~CMainWindow() {
  presenter_->Destroy();
  if (g_MainWindow == this) g_MainWindow = nullptr;
  if (g_Screen == &backBuffer_) g_Screen = nullptr;
}

void CMainWindow::ReleaseFrameResources() { presenter_->Destroy(); }

void CMainWindow::Present() {
  presenter_->Present(backBuffer_);
  if (g_PresentHook) g_PresentHook(backBuffer_);
}

bool CMainWindow::ReadPresented(CDib& picture) {
  SDL_Renderer* renderer = presenter_->GetRenderer();
  if (!renderer || !picture.Create(kScreenWidth, kScreenHeight)) return false;
  return SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, picture.Pixels(), kScreenWidth * 4) == 0;
}

std::intptr_t CMainWindow::WndProc(CWindow* window, const CWindowMessage& message) {
  if (window != this) return 0;
  switch (message.type) {
    case WindowMessage::Destroy:
      RunShutdownEntry();
      return 0;
    case WindowMessage::Paint:
      Present();
      return 0;
    case WindowMessage::KeyDown:
      // The game reads keys by polling; only Escape means something here.
      if (message.key == Vk::kEscape) SendMessage(WindowMessage::Close);
      return 0;
    case WindowMessage::SysKeyUp:
      if (message.key == Vk::kReturn) SetFullScreen(!IsFullScreen());
      return 0;
    case WindowMessage::TextInput:
    case WindowMessage::TextEditing:
      return 0;
    default:
      return CWindow::WndProc(window, message);
  }
}

bool RegisterMainWindowClass(void*) {
  if (!AcquireInstanceLock()) {
    ErrorBoxWithNote(DoubleStartNote(), "二重起動は禁止です。");
    return false;
  }
  if (!SDL_GetHint(SDL_HINT_VIDEODRIVER)) SDL_SetHint(SDL_HINT_VIDEODRIVER, DisplayDrivers().c_str());
  if (!StartVideo()) {
    ReportNoDisplay();
    return false;
  }
  // The input method stays off except while the dialog's edit box has the focus.
  SDL_StopTextInput();
  InitKeyboard();
  if (!g_UiFont) g_UiFont = new CFont(kUiFontHeight, kFontWeightNormal, false, kUiFontPitchAndFamily, nullptr);
  return true;
}

bool RegisterInputDialogClass(void*) { return true; }

bool GetCursorClientPos(int* x, int* y) {
  if (!g_MainWindow || !g_MainWindow->GetSdlWindow()) return false;
  int globalX, globalY, windowX, windowY;
  SDL_GetGlobalMouseState(&globalX, &globalY);
  SDL_GetWindowPosition(g_MainWindow->GetSdlWindow(), &windowX, &windowY);
  float logicalX = static_cast<float>(globalX - windowX);
  float logicalY = static_cast<float>(globalY - windowY);
  // Through the renderer's logical size, so full screen still gives picture pixels.
  if (SDL_Renderer* renderer = SDL_GetRenderer(g_MainWindow->GetSdlWindow())) {
    SDL_RenderWindowToLogical(renderer, globalX - windowX, globalY - windowY, &logicalX, &logicalY);
  }
  *x = static_cast<int>(std::floor(logicalX));
  *y = static_cast<int>(std::floor(logicalY));
  return true;
}

void SetPresentHook(std::function<void(const CDib&)> hook) { g_PresentHook = std::move(hook); }
