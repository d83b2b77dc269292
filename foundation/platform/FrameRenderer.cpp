#include "foundation/platform/FrameRenderer.h"

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

bool UsesOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  return std::strncmp(info.name, "opengl", 6) == 0;  // "opengl", "opengles", "opengles2"
}

// Asked of the context the OpenGL renderer has just made current.
bool OpenGlIsSoftware() {
  if (!SDL_GL_GetCurrentContext()) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  const unsigned char* name = getString(kGlRenderer);
  return name && IsSoftwareRasteriser(reinterpret_cast<const char*>(name));
}

// Only X11 among SDL's video drivers shows a window's surface without a
// renderer of its own (shared-memory images); elsewhere the software
// renderer's picture would be shown through OpenGL all the same.
bool HasPlainFramebuffer() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

int SoftwareDriverIndex() {
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0) return i;
  }
  return -1;
}

SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
  const int software = SoftwareDriverIndex();
  if (software < 0) return nullptr;
  // Without this the window's surface would itself be shown through an
  // OpenGL texture, the very cost being avoided. A user's own setting of it
  // in the environment wins over ours.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, software, 0);
}

}  // namespace

bool IsSoftwareRasteriser(std::string_view glRendererName) {
  constexpr std::string_view kSoftware[] = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"};
  for (std::string_view name : kSoftware) {
    if (glRendererName.find(name) != std::string_view::npos) return true;
  }
  return false;
}

bool LacksGraphicsDevice(const char* deviceFolder) {
  const std::string folder = deviceFolder;
  if (access((folder + "/nvidiactl").c_str(), F_OK) == 0) return false;
  DIR* dri = opendir((folder + "/dri").c_str());
  if (dri == nullptr) return errno == ENOENT;
  bool found = false;
  while (const dirent* entry = readdir(dri)) {
    found = found || std::strncmp(entry->d_name, "card", 4) == 0 || std::strncmp(entry->d_name, "renderD", 7) == 0;
  }
  closedir(dri);
  return !found;
}

SDL_Renderer* CreateFrameRenderer(SDL_Window* window) {
  const bool mayChoose = !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && HasPlainFramebuffer();
  if (mayChoose && LacksGraphicsDevice("/dev")) {
    if (SDL_Renderer* renderer = CreateSoftwareRenderer(window)) return renderer;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer || !mayChoose || !UsesOpenGl(renderer) || !OpenGlIsSoftware() || SoftwareDriverIndex() < 0) {
    return renderer;
  }
  SDL_DestroyRenderer(renderer);
  renderer = CreateSoftwareRenderer(window);
  return renderer ? renderer : SDL_CreateRenderer(window, -1, 0);
}
