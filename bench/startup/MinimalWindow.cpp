// The anchor of the start-up benchmark (bench/startup.sh): the least a
// program built with the project does to show a picture: open a window of
// the player's size as the player does, present one picture through the
// player's own presenter (the same renderer choice), and end.

#include <SDL.h>

#include "foundation/graphics/Dib.h"
#include "foundation/platform/FramePresenter.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr std::uint32_t kGrey = 0x808080;
// Long enough for the server to show the picture before the window goes.
constexpr Uint32 kLingerMs = 200;

}  // namespace

int main() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, SDL_WINDOW_HIDDEN);
  if (window == nullptr) return 1;
  CFramePresenter presenter;
  if (!presenter.Create(window, kWidth, kHeight)) return 1;
  SDL_ShowWindow(window);
  CDib picture(kWidth, kHeight);
  picture.FillRect(0, 0, kWidth, kHeight, static_cast<int>(kGrey));
  presenter.Present(picture);
  SDL_Delay(kLingerMs);
  presenter.Destroy();
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
