#pragma once
// The compiled-function table lives in the core, which binds and runs its
// records; the script table and the loaders reach it from here.
#include "engine/Files/Code/Compiled/CompiledGame.h"
