// Preloaded into a program under measurement (bench/startup.sh): at the first
// presented picture that is not all black, writes to the file named by
// LUMOX_PROBE_OUT, once, the wall-clock time in nanoseconds since the epoch
// and the processor time the process has used so far, in nanoseconds; then
// the same two for the picture presented just before it (0 0 when there was
// none) and how many pictures came before it. The player's title begins with
// an all-black frame (its reveal starts above the screen), so the picture
// before the first lit one is the title's first frame.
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

struct CMoment {
  long long wall = 0;
  long long processor = 0;
};
CMoment g_Before;
int g_PicturesBefore = 0;

long long Nanoseconds(clockid_t clock) {
  timespec time{};
  clock_gettime(clock, &time);
  return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

CMoment Now() { return {Nanoseconds(CLOCK_REALTIME), Nanoseconds(CLOCK_PROCESS_CPUTIME_ID)}; }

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

void Report(const CMoment& now) {
  g_Reported = true;
  const char* path = std::getenv("LUMOX_PROBE_OUT");
  if (path == nullptr) return;
  // Written whole under another name and renamed, so a reader never sees half.
  char temporary[4096];
  std::snprintf(temporary, sizeof temporary, "%s.part", path);
  if (std::FILE* file = std::fopen(temporary, "w")) {
    std::fprintf(file, "%lld %lld %lld %lld %d\n", now.wall, now.processor, g_Before.wall, g_Before.processor,
                 g_PicturesBefore);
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
  if (g_Reported) return;
  const CMoment now = Now();
  if (g_LastPictureLit) {
    Report(now);
  } else {
    g_Before = now;
    ++g_PicturesBefore;
  }
}
