#pragma once
// The asset tables are the core's, which names assets in values' text forms;
// the asset owners and the asset built-ins reach them from here.
#include "engine/Files/Code/Registry/Asset_Registry.h"
