#pragma once
// The OpenGL graphics system (lh_host_gfx).
//
// Devices are OpenGL 3.3 core contexts made through SDL, with every GL entry
// point found by SDL_GL_GetProcAddress. On a window they render to its
// framebuffer. Without one (headless runs, where the window system never
// starts SDL's video) the system starts SDL's "offscreen" video driver
// (EGL; Mesa's llvmpipe renders without any display) and renders to a
// hidden surface; that video start lasts until the system is destroyed.

#include <memory>

#include "host/gfx/GfxDevice.h"

std::unique_ptr<HostGfxSystem> HostGfx_CreateSystem();
