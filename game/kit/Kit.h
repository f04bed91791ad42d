#pragma once
// Everything a game source needs to write its units: values, variables,
// calls, literals, `with` and the unit entries. Game code includes this, the
// asset constants (gen/AssetIds.h) and the table's declarations of the
// game's scripts (gen/CodeUnits.h), and writes each unit as its Part gives
// it, statement by statement:
//
//   namespace game {
//   namespace {
//   using namespace kit;
//   Var hspd{"hspd"}, vspd{"vspd"}, dash_timer{"dash_timer"}, dash_timer_max{"dash_timer_max"};
//   Var state{"state"}, my_hitbox{"my_hitbox"}, is_dead{"is_dead"}, x{"x"}, y{"y"};
//   Builtin instance_place{"instance_place"};
//   } // namespace
//
//   Value Script_actor_state_dash(Args)          // qvl_Script_actor_state_dash
//   {
//       line(1);
//       Value g = instance_place(x, y, obj_geyser);
//       if (g != noone) dash_timer = dash_timer_max;
//       ...
//       Value hit = false;
//       with(my_hitbox, [&] { hit = is_dead; });
//       if (hit) {
//           destroy_hitbox();
//           state = actor_state_normal;          // a script as a value
//           return undefined;
//       }
//       ...
//   }
//   }
//
// The code manifest (content/code) lists the unit; lh_gamecode writes its
// native entry, its record of the compiled-function table and the
// declaration above. Variables and built-ins are declared once beside the
// code that uses them and bound by slot and index when the game data loads;
// every value is released on every exit, a script error unwinding through
// the unit included; the frame names the unit and the line of the statement.

#include "game/kit/AssetRef.h"
#include "game/kit/Calls.h"
#include "game/kit/Literals.h"
#include "game/kit/References.h"
#include "game/kit/Scope.h"
#include "game/kit/Unit.h"
#include "game/kit/Value.h"
#include "game/kit/Variables.h"
#include "game/kit/With.h"
