#pragma once
// Chooses the renderer that shows a window's frames. Platform code only.

#include <SDL.h>

#include <string_view>

// The platform's preferred renderer for the window, except where that is an
// OpenGL renderer drawn by a software rasteriser (a virtual X server, a
// machine without a graphics driver) under X11: there SDL's own software
// renderer, over the window system's plain framebuffer, shows the same
// pixels for a fraction of the work. A renderer the user named
// (SDL_RENDER_DRIVER) is kept as it is. Null when the platform gives none.
SDL_Renderer* CreateFrameRenderer(SDL_Window* window);

// True when the name an OpenGL driver gives as its renderer names one that
// rasterises on the processor.
bool IsSoftwareRasteriser(std::string_view glRendererName);
