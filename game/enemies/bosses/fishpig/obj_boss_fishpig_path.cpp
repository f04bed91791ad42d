// The fishpig boss's ride along its paths: start_path loads path number
// path_state and puts the boss at its first point; follow_path_state rides
// it at a speed set by how far the player is behind, stopped by triggered
// blocks in its way, and hands over to the path's section at its end.

#include "game/core/TileToDist.h"
#include "game/enemies/bosses/fishpig/FishpigNames.h"
#include "game/kit/Maths.h"
#include "game/kit/Paths.h"
#include "game/kit/Sprites.h"

namespace game {

namespace enemies::bosses::fishpig {

// The camera's normal size, and its steps back to it (16:9).
constexpr double kCamH = 216, kCamW = 384, kCamStep = 4;
// Path speed: full 5 pixels a frame, zero with the player kHoldTiles
// behind, backwards beyond.
constexpr double kHoldTiles = 8.5, kMaxSpeed = 5;
// The boss enters its section within this distance of the path's end.
constexpr double kEndWindow = 3;

} // namespace enemies::bosses::fishpig

using namespace enemies::bosses::fishpig;

// start_path(): path number path_state from its first point. A name that
// names no path is an error that names it.
kit::Value Script_anon_40_20_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    const Value name = string_of("fishpig_path_{0}"_s, path_state);
    current_path = asset_get_index(name);
    if (current_path < 0) show_error("start_path: there is no path named "_s + name, true);
    line(2);
    path_len = path_get_length(current_path);
    line(3);
    dist_traveled = 0;
    line(4);
    const Value path = current_path;
    x = kit::path_get_x(path, 0);
    y = kit::path_get_y(path, 0);
    line(5);
    state = follow_path_state;
    return kit::Value();
}

// follow_path_state(): the ride.
kit::Value Script_anon_40_5_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    // The camera's height and the player's x are each read once: nothing
    // in between changes them, and the height written is the one compared.
    const Value qv = QV;
    const Value h_before = qv[cam_h];
    const Value h_after = approach(h_before, kCamH, kCamStep);
    qv[cam_h] = h_after;
    qv[cam_w] = approach(qv[cam_w], kCamW, kCamStep * 16 / 9);
    qv[should_draw_water] = h_after == h_before;
    line(2);
    const Value player = obj_tumbo;
    const Value lead = Value(player[x]) - x;
    const Value d = kit::floor(lead / 8);
    xscale = d == 0 ? Value(1) : kit::sign(d);
    line(3);
    const Value s = kit::clamp(lead / core::tile_distance(Value(1)) + kHoldTiles, -kMaxSpeed, kMaxSpeed);
    line(4);
    // A path of no length has only its first point.
    const Value at = path_len > 0 ? (Value(dist_traveled) + s) / path_len : Value(0);
    const Value path = current_path;
    const kit::PathSample point = kit::path_get_xy(path, at);
    const Value &px = point.x, &py = point.y;
    line(5);
    // The place before the move and the speeds are kept as read and
    // written: nothing until the move below changes them, so reading them
    // back would give the same values.
    const Value x0 = x, y0 = y;
    const Value hs = px - x0, vs = py - y0;
    hspd = hs;
    vspd = vs;
    xprevious = x0;
    yprevious = y0;
    line(6);
    // The solids' object keeps a mask of its own: a solid taken out of the
    // way has its mask swapped with its sprite, and both come back.
    bool blocked = false;
    Value lifted, masks;
    lifted = Array();
    masks = Array();
    const Value me = id;
    with(obj_destructible_triggered_multiblock, [&] {
        const Value solid = my_solid;
        if (!IsLive(solid) || solid[sprite_index] != Value(spr_solid)) return;
        with(me, [&] {
            if (place_meeting(x, y, solid).Truth()) {
                array_push(lifted, solid);
                array_push(masks, solid[mask_index].get());
                solid[sprite_index] = spr_empty_mask;
                solid[mask_index] = spr_empty_mask;
            } else if (place_meeting(Value(x) + hs, Value(y) + vs, solid).Truth()) {
                blocked = true;
            }
        });
    });
    line(7);
    if (blocked) {
        hspd = 0;
        vspd = 0;
    }
    line(8);
    collide(undefined, undefined);
    line(9);
    const int32_t n = lifted.ArrayLength();
    for (int32_t i = 0; i < n; ++i) {
        const Value solid = lifted[i];
        solid[sprite_index] = spr_solid;
        solid[mask_index] = masks[i];
    }
    line(10);
    // The move never touches the place it started from (the boss is no
    // one-way platform, the only kind the move parks and puts back).
    dist_traveled += kit::point_distance(x0, y0, x, y) * kit::sign(s);
    line(11);
    if (kit::abs(Value(dist_traveled) - path_len) < kEndWindow) state = Value(waiting_states)[Value(path_state) - 1];
    line(12);
    dist_traveled = kit::clamp(dist_traveled, 0, path_len);
    line(13);
    sway();
    update_bboxes();
    line(14);
    sprite_index = spr_fishpig_ride;
    ispeed = kit::sprite_get_speed(spr_fishpig_ride);
    return kit::Value();
}

} // namespace game
