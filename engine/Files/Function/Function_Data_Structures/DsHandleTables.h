#pragma once
// The data-structure handle tables live beneath the core, which resolves
// handles in values and JSON; the built-ins reach them from here.
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
