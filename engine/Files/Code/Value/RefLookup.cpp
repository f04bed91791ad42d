#include "engine/Files/Code/Value/RefLookup.h"

namespace {

bool NoSuchRef(int32_t, int32_t) { return false; }

} // namespace

// Constant-initialised, so the start-up fill finds it ready whatever order
// the program's initialisers run in.
constinit RefLookupTable g_RefLookup{NoSuchRef};
