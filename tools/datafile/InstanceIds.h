#pragma once
// The last instance id a data file's header gives. The engine numbers the
// instances that scripts and run-time rooms make from it upwards, so it must
// lie at or above every id the data places (room instances and UI-layer
// instances): a smaller one would hand a made instance the id of a placed
// one.

#include <cstdint>

struct GameDataProject;

// The header's last instance id for the project: the one it gives, raised
// to its highest placed instance id when that is larger.
int32_t GameDataProject_LastInstanceId(const GameDataProject& project);
