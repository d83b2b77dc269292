/*
 * Owns one renderer and one streaming texture, made together by Create and released together by
 * Destroy. Present uploads a picture into that texture and shows it, and does nothing while there
 * is no texture.
 */
#include "foundation/platform/FramePresenter.h"

#include "foundation/graphics/Dib.h"
#include "foundation/platform/FrameRenderer.h"

CFramePresenter::~CFramePresenter() { Destroy(); }

bool CFramePresenter::Create(SDL_Window* window, int width, int height) {
  Destroy();
  if (!window) return false;
  renderer_ = CreateFrameRenderer(window);
  if (!renderer_) return false;
  // The picture keeps its size in full screen too; only the window changes.
  SDL_RenderSetLogicalSize(renderer_, width, height);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!texture_) {
    Destroy();
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

void CFramePresenter::Destroy() {
  // The texture goes first: destroying a renderer also frees its textures, so the reverse order
  // would free it twice.
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
}

void CFramePresenter::Present(const CDib& picture) {
  // The upload reads height_ rows of width_ * 4 bytes, 2560 a row for a width of 640, so another
  // size is skipped.
  if (!texture_ || !picture.HasSize(width_, height_)) return;
  SDL_UpdateTexture(texture_, nullptr, picture.Pixels(), width_ * 4);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}
