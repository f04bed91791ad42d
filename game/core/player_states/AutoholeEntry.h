#pragma once
// The autohole below a dive, as both forms' ground pounds meet it: whether a
// live swole block covers it, and the entry into the form's automatic dig.

#include "game/core/player_states/PoundDashNames.h"

namespace game::core::player_pound_dash::ground_pound {

// An autohole is blocked while a live swole block covers its box.
inline bool AutoholeBlocked(const Value& a)
{
    const Value left = a[bbox_left], right = a[bbox_right], top = a[bbox_top], bottom = a[bbox_bottom];
    bool blocked = false;
    with(obj_destructible_block_swumbo, [&] {
        if (death_state == 0 && bbox_right > left && bbox_left < right && bbox_bottom > top && bbox_top < bottom) {
            blocked = true;
        }
    });
    return blocked;
}

// The autohole that leads down was entered from above: the underground view
// when the hole asks for it, then the fall into the form's dig state.
inline void EnterAutohole(const Value& a, const Value& dig_state)
{
    a[entered] = true;
    if (a[toggle_layer].get().Truth()) {
        layer_set_visible("Tiles_1"_s, false);
        layer_set_visible("TilesUnderground"_s, true);
        if (layer_exists("dig_vignette"_s).Truth()) layer_set_visible("dig_vignette"_s, true);
        instance_deactivate_layer(layer_get_id("Instances"_s));
        instance_activate_layer(layer_get_id("UndergroundInstances"_s));
    }
    hspd = 0;
    vspd = 4;
    x = (a[bbox_left] + a[bbox_right]) * 0.5;
    y = a[bbox_bottom];
    state = dig_state;
    static_get(DebrisTypes)[fx::debris::ImpactDebris][fx::debris::CreateAt](x, y, depth - 1);
}

} // namespace game::core::player_pound_dash::ground_pound
