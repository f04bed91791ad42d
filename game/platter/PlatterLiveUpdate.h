#pragma once
// The live update of the audio configuration: the configuration's source
// file in the project the game was built from, hashed every 60 frames and
// imported again when it has changed.

#include <string>

#include "game/kit/Kit.h"

namespace game {

// The project folder whose configuration source is watched. Empty (the
// default of a build that sets none) leaves the check doing nothing.
std::string& PlatterProjectFolder();

// The check, once a frame from the system update; state holds its timer,
// path and last hash.
void PlatterCheckConfigurationSource(const kit::Value& state);

} // namespace game
