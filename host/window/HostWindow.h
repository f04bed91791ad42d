#pragma once
// The SDL window system (lh_host_window).
//
// HostWindow_CreateSystem(false) starts SDL's video subsystem (the driver
// SDL_VIDEODRIVER names, else SDL's choice); when that fails it returns null
// with the reason in *error. HostWindow_CreateSystem(true) gives the headless
// system: SDL's video is never started, the window's rectangle, caption and
// state are only kept, there is one display of HostWindow_HeadlessDisplay
// size, the clipboard lives in memory, message boxes are written to standard
// error, and the pump delivers only posted messages. Its desktop cursor is
// where the last posted mouse message (or a warp) put it, over the window's
// rectangle, so the desktop and window views of a posted mouse agree.
//
// While a (non-headless) window is open the system installs the error box of
// host/os/MessageBox.h; destroying the window or the system takes it away.
// One system at a time: the video subsystem is stopped when it is destroyed.

#include <memory>
#include <string>

#include "host/window/WindowSystem.h"

constexpr int32_t HostWindow_HeadlessDisplayW = 1920;
constexpr int32_t HostWindow_HeadlessDisplayH = 1080;
constexpr int32_t HostWindow_HeadlessRefreshRate = 60;

std::unique_ptr<HostWindowSystem> HostWindow_CreateSystem(bool headless, std::string* error = nullptr);
