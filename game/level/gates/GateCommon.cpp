/*
 * Supplies the steps button-driven gates share, from reading the button's signal to switching
 * solids; a gate must have set its tick and reset before its Begin Step queues them.
 */
#include "game/level/gates/GateCommon.h"

namespace game::level::gates {

namespace {
constexpr double kSolidsDepth = -1000;
} // namespace

Value SolidsLayer()
{
    return layer_exists("solids"_s).Truth() ? layer_get_id("solids"_s) : layer_create(kSolidsDepth, "solids"_s);
}

bool SignalOn()
{
    // Short-circuiting keeps a missing or destroyed button from reaching the bus lookup.
    if (Value(button_inst) == noone || !instance_exists(button_inst).Truth()) return false;
    return static_get(Signals)[GetBus](button_inst)[GetSignalStatus](trigger).Truth();
}

void QueueTickAndRespawnReset()
{
    const Value manager = Value(QV);
    array_push(manager[main_update_cbs], tick);
    if (instance_exists(obj_tumbo).Truth() && Value(obj_tumbo)[death_state] == REZ) {
        array_push(manager[player_respawn_cbs], reset);
    }
}

void SwitchSolid(const Value& solid, bool on)
{
    if (on) {
        instance_activate_object(solid);
    } else {
        // A deactivated solid drops out of collisions and instance_exists, so the gate must keep
        // its id to switch it back on.
        instance_deactivate_object(solid);
    }
}

bool OriginInView()
{
    const Value manager = Value(QV);
    const Value cx = manager[cam_x], cy = manager[cam_y];
    return point_in_rectangle(x, y, cx, cy, cx + manager[cam_w], cy + manager[cam_h]).Truth();
}

} // namespace game::level::gates
