#pragma once
// The console's output hook is the core's (Code/Error/ConsoleOutputHook.h);
// the debug overlay above it keeps this name.

#include "engine/Files/Code/Error/ConsoleOutputHook.h"
