#pragma once
// The version text of the engine runtime the game is built with.

#include "engine/Files/Run/RunnerVersion.h"

namespace kit {

inline constexpr const char* runtime_version = Runner_VersionText;

} // namespace kit
