#pragma once
// Everything a game source needs to write its units: values, variables,
// calls, literals, `with` and the unit entries. Game code includes this, the
// asset constants (gen/AssetIds.h) and the table's declarations of the
// game's scripts (gen/CodeUnits.h).

#include "game/kit/AssetRef.h"
#include "game/kit/Calls.h"
#include "game/kit/Literals.h"
#include "game/kit/References.h"
#include "game/kit/Scope.h"
#include "game/kit/Unit.h"
#include "game/kit/Value.h"
#include "game/kit/Variables.h"
#include "game/kit/With.h"
