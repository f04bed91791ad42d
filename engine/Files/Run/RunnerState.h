#pragma once
// The runner's process-wide state is read by the runtime core, so it lives
// with the engine globals beneath it; code above the core may keep this name.

#include "engine/Files/Base/RunnerState.h"
