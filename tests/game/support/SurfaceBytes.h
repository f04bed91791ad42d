#pragma once
// What a surface holds, read back as game code reads it (buffer_get_surface
// into a new buffer): RGBA bytes, row by row from the top. Run with game
// code's scope set (a test's RunOn); empty when the surface cannot be read.

#include <string>

#include "game/kit/Kit.h"

namespace game_test {

std::string SurfaceBytes(const kit::Value& surface);

} // namespace game_test
