// Preloaded into a program under measurement (bench/startup.sh): at the first
// presented picture that is not all black, writes to the file named by
// LUMOX_PROBE_OUT, once, the wall-clock time in nanoseconds since the epoch
// and the processor time the process has used so far, in nanoseconds.
// Frames reach the window through SDL_UpdateTexture then SDL_RenderPresent
// (foundation/platform/FramePresenter.cpp), so those two are watched.

#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

bool g_Reported = false;
bool g_LastPictureLit = false;

template <class Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool AnyLitPixel(const SDL_Rect* rect, const void* pixels, int pitch, SDL_Texture* texture) {
  int width = 0;
  int height = 0;
  if (rect != nullptr) {
    width = rect->w;
    height = rect->h;
  } else if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) {
    return false;
  }
  const auto* row = static_cast<const unsigned char*>(pixels);
  for (int y = 0; y < height; ++y, row += pitch) {
    const auto* pixel = reinterpret_cast<const Uint32*>(row);
    for (int x = 0; x < width; ++x) {
      if ((pixel[x] & 0xFFFFFFu) != 0) return true;
    }
  }
  return false;
}

void Report() {
  g_Reported = true;
  timespec now{};
  timespec used{};
  clock_gettime(CLOCK_REALTIME, &now);
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
  const char* path = std::getenv("LUMOX_PROBE_OUT");
  if (path == nullptr) return;
  // Written whole under another name and renamed, so a reader never sees half.
  char temporary[4096];
  std::snprintf(temporary, sizeof temporary, "%s.part", path);
  if (std::FILE* file = std::fopen(temporary, "w")) {
    std::fprintf(file, "%lld %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                 static_cast<long long>(used.tv_sec) * 1000000000LL + used.tv_nsec);
    std::fclose(file);
    std::rename(temporary, path);
  }
}

}  // namespace

extern "C" int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
  static auto real = Next<int (*)(SDL_Texture*, const SDL_Rect*, const void*, int)>("SDL_UpdateTexture");
  if (!g_Reported && pixels != nullptr) g_LastPictureLit = AnyLitPixel(rect, pixels, pitch, texture);
  return real(texture, rect, pixels, pitch);
}

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  static auto real = Next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  real(renderer);
  if (!g_Reported && g_LastPictureLit) Report();
}
