#pragma once
// Everything a game source needs to write its units: values, variables,
// calls, literals, `with`, guarded blocks and the unit entries. Game code includes this, the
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
// Room creation code writes each value form of its statements so:
//
//   1 number, integer        period = 1.3;               emitter_type = integer(1);
//   2 bool, constant string  active = false;             signal_name = "on"_s;
//   3 asset, script, instance  fx_obj = obj_fx;  on_done = spawn_dropped_onions;  partner = instance_ref(100772);
//   4 the instance itself    owner = self;
//   5 infinity               reach = infinity;
//   6 array of constants     counts = ConstArray(5, 1);
//   7 array with references  targets = Array(obj_onion);
//   8 another object's var   y_offset = Value(QV)[cam_h];    (first live instance of QV or a child)
//   9 built-in variable      sprite_index = spr_cage;        (through its setter)
//
// one statement per line, each after line(k). Stores of objects (forms 4,
// 6, 7 and 8's when it is one) run with self on the root stack.
//
// What a statement reads needs no wrapping into a value first:
//
//   if (my_hitbox[is_dead].Truth()) ...      a member tested where it lies
//   if (!list[i][active]) ...                an element's member, negated
//   cam_y = obj_camera[cam_h] + 8;           an object's first live instance's variable
//   if (state[timer] == 0) ...               a member against a script number
//   Value pick = ready ? a[b] : Value(0);    (a conditional's two sides still share a type)
//
// and a local the code only ever treats as a number is declared one, so it
// stays in a register with one kind test per value it meets:
//
//   Number total = 0;                        var total = 0;
//   for (...) total += list[i];              total += list[i];
//   width = total;                           a real when stored
//
// The code manifest (content/code) lists the unit; lh_gamecode writes its
// native entry, its record of the compiled-function table and the
// declaration above. Variables and built-ins are declared once beside the
// code that uses them and bound by slot and index when the game data loads;
// every value is released on every exit, a script error unwinding through
// the unit included; the frame names the unit and the line of the statement.

#include "game/kit/Activation.h"
#include "game/kit/Arrays.h"
#include "game/kit/AssetRef.h"
#include "game/kit/Buffers.h"
#include "game/kit/Calls.h"
#include "game/kit/Colours.h"
#include "game/kit/Curves.h"
#include "game/kit/Grids.h"
#include "game/kit/Literals.h"
#include "game/kit/Maps.h"
#include "game/kit/Number.h"
#include "game/kit/References.h"
#include "game/kit/Scope.h"
#include "game/kit/Structs.h"
#include "game/kit/Surfaces.h"
#include "game/kit/Try.h"
#include "game/kit/Unit.h"
#include "game/kit/Value.h"
#include "game/kit/Variables.h"
#include "game/kit/Vertices.h"
#include "game/kit/With.h"
