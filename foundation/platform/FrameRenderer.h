#pragma once
// Chooses the renderer that shows a window's frames. Platform code only.

#include <SDL.h>

#include <string_view>

// The platform's preferred renderer for the window, except where that is an
// OpenGL renderer drawn by a software rasteriser (a virtual X server, a
// machine without a graphics driver) under X11: there SDL's own software
// renderer, over the window system's plain framebuffer, shows the same
// pixels for a fraction of the work. On a machine without any graphics
// device that is known beforehand, and no OpenGL renderer is made at all
// (nor its libraries loaded); elsewhere the OpenGL renderer is made and
// asked. A renderer the user named (SDL_RENDER_DRIVER) is kept as it is.
// Null when the platform gives none.
SDL_Renderer* CreateFrameRenderer(SDL_Window* window);

// True when the name an OpenGL driver gives as its renderer names one that
// rasterises on the processor.
bool IsSoftwareRasteriser(std::string_view glRendererName);

// True when the device folder (/dev) holds no device that OpenGL could draw
// through in hardware: no direct rendering node (dri/card*, dri/renderD*)
// and no node of NVIDIA's own driver (nvidiactl). A folder that cannot be
// read counts as holding one.
bool LacksGraphicsDevice(const char* deviceFolder);
