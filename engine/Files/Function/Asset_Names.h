#pragma once
// The names of assets are looked up in the core's asset tables; the asset
// built-ins and the owners reach them from here.
#include "engine/Files/Code/Registry/Asset_Names.h"
