#pragma once
// Shows a picture in a top-level window: a renderer (CreateFrameRenderer)
// with a streaming texture of the picture's size in XRGB8888, which holds the
// same bytes as the picture's 0x00RRGGBB pixels. The renderer has no vsync:
// the frame clock paces frames, and a vsync wait here would upset it.
// Platform code only.

#include <SDL.h>

class CDib;

class CFramePresenter {
 public:
  CFramePresenter() = default;
  ~CFramePresenter();
  CFramePresenter(const CFramePresenter&) = delete;
  CFramePresenter& operator=(const CFramePresenter&) = delete;

  // False when the platform gives no renderer; Present then does nothing.
  bool Create(SDL_Window* window, int width, int height);
  void Destroy();
  // Uploads the picture, clears, copies it and shows the result.
  void Present(const CDib& picture);
  SDL_Renderer* GetRenderer() const { return renderer_; }

 private:
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};
