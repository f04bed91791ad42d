#pragma once
// The build's identity as the crash record names it: the build date as a
// day number (days since 30 December 1899, the fraction the time of day)
// and the build configuration; and the engine runtime's version as the
// game's scripts name it.

#include "game/kit/RuntimeVersion.h"

namespace game::core {

inline constexpr double kBuildDayNumber = 46345.33;
inline constexpr const char* kBuildConfiguration = "Release";
inline constexpr const char* kRuntimeVersion = kit::runtime_version;

} // namespace game::core
