#include "foundation/platform/FrameRenderer.h"

#include <cstring>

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

}  // namespace

bool IsSoftwareRasteriser(std::string_view glRendererName) {
  constexpr std::string_view kSoftware[] = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"};
  for (std::string_view name : kSoftware) {
    if (glRendererName.find(name) != std::string_view::npos) return true;
  }
  return false;
}

SDL_Renderer* CreateFrameRenderer(SDL_Window* window) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer || SDL_GetHint(SDL_HINT_RENDER_DRIVER) || !HasPlainFramebuffer() || !UsesOpenGl(renderer) ||
      !OpenGlIsSoftware()) {
    return renderer;
  }
  int software = SoftwareDriverIndex();
  if (software < 0) return renderer;
  SDL_DestroyRenderer(renderer);
  // Without this the window's surface would itself be shown through an
  // OpenGL texture, the very cost being avoided. A user's own setting of it
  // in the environment wins over ours.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  renderer = SDL_CreateRenderer(window, software, 0);
  return renderer ? renderer : SDL_CreateRenderer(window, -1, 0);
}
