#pragma once
// What an extension library of the game (the Steam stand-in) may use of the
// engine: the runner interface it is handed when loaded, and the value
// layout its functions take and return. Both are headers only, so a library
// that includes this links nothing of the engine; everything else it asks of
// the engine goes through the interface's table.

#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Extension/Extension_RunnerInterface.h"

namespace kit {
// The value an extension's function takes and returns, in the engine's
// layout: plain values are written into it, everything else goes through
// the runner interface's table.
using ExtensionValue = RValue;
// The instances a built-in is called with, which an extension only passes on.
using ExtensionInstance = CInstance;
} // namespace kit
