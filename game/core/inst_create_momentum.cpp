// Forced movement: an instance created and thrown with a momentum that
// shrinks by a fixed factor every step. Updateable objects are moved by a
// forced-movement component, the droplet nodes take their own forced speeds,
// anything else plain speeds.

#include "game/core/MovementNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::forced_movement {

namespace {

using namespace kit;
using namespace core::movement;

Var dfactor{"dfactor"}, fhspd{"fhspd"}, fvspd{"fvspd"}, fdamping{"fdamping"},
    AddToForcedMovementEvents{"AddToForcedMovementEvents"};

} // namespace

} // namespace core::forced_movement

// qvl_Script_inst_create_momentum(x, y, depth, obj, dir, spd, dfactor, vars)
kit::Value Script_inst_create_momentum(kit::Args args)
{
    using namespace core::forced_movement;
    const Value atX = args[0], atY = args[1], atDepth = args[2], obj = args[3], dir = args[4], spd = args[5],
                factor = args[6];
    line(1);
    const Value vars = args[7].IsUndefined() ? Struct({}) : args[7];
    line(2);
    const Value momentum = Struct({{hspd, lengthdir_x(spd, dir)}, {vspd, lengthdir_y(spd, dir)}, {dfactor, factor}});
    line(3);
    const Value inst = instance_create_depth(atX, atY, atDepth, obj, vars);
    line(4);
    with(inst, [&] {
        const Value kind = object_index;
        const bool node = kind == Value(obj_water_node) || kind == Value(obj_slime_node);
        if (object_is_ancestor(kind, ROOT_UPDATEABLE) && !node) {
            const Value update = method(anon_40_1_40_qvl_Script_inst_create_momentum);
            AddToForcedMovementEvents(update, momentum);
        } else if (node) {
            fhspd = momentum[hspd];
            fvspd = momentum[vspd];
            fdamping = momentum[dfactor];
        } else {
            hspd = momentum[hspd];
            vspd = momentum[vspd];
        }
    });
    line(5);
    return inst;
}

// The forced-movement update, bound to the thrown instance: moves it by the
// momentum m, then shrinks m. It tests no solids.
kit::Value Script_anon_40_1_40_qvl_Script_inst_create_momentum(kit::Args args)
{
    using namespace core::forced_movement;
    const Value m = args[0];
    line(1);
    x += m[hspd];
    y += m[vspd];
    m[vspd] = m[vspd] * m[dfactor];
    m[hspd] = m[hspd] * m[dfactor];
    return undefined;
}

} // namespace game
