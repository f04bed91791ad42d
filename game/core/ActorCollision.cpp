// The standard movers of actors: collide (one axis after the other, stopped
// flush against the first solid, round colliders passed over their top,
// one-way platforms parked for the call), the player's pop-out of solids it
// already overlaps, and collide_no_grav's pixel walk with reflection.

#include <cmath>

#include "game/core/MovementNames.h"
#include "game/core/ObjectTypeTags.h"
#include "game/core/OneWayPlatforms.h"
#include "game/kit/Collision.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::actor_collision {

namespace {

using namespace kit;
using namespace core::movement;

Var outs{"outs"};

constexpr int32_t kOutCount = 13;

// Steps axis by one pixel towards its speed while the next pixel is free of
// targets, then reflects the speed. The walk ends at the first blocked pixel,
// which a blocker at least a pixel wide puts within |speed| + 1 steps; the
// bound keeps a thinner one from walking the instance out of the room.
void WalkAndReflect(const Var& axis, const Var& speed, const Value& targets, bool horizontal)
{
    const Value step = sign(speed);
    const int64_t bound = static_cast<int64_t>(ceil(abs(speed)).Real()) + 1;
    for (int64_t n = 0; n < bound; ++n) {
        const Value ahead = horizontal ? place_meeting(Value(x) + step, y, targets)
                                       : place_meeting(x, Value(y) + step, targets);
        if (ahead) break;
        axis += step;
    }
    speed = -Value(speed);
}

bool Numeric(const Value& v)
{
    const uint32_t kind = v.Kind();
    return kind == KIND_NUMBER || kind == KIND_INT32 || kind == KIND_INT64 || kind == KIND_BOOL;
}

} // namespace

} // namespace core::actor_collision

// qvl_Script_collide(walls, ground)
kit::Value Script_collide(kit::Args args)
{
    using namespace core::actor_collision;
    line(1);
    Value given_walls = args[0], given_ground = args[1];
    const HeldOrInPlace walls_held = given_walls.IsUndefined() ? core::wall_types()
                                                               : HeldOrInPlace(static_cast<Value&&>(given_walls));
    const HeldOrInPlace ground_held = given_ground.IsUndefined() ? core::ground_types()
                                                                 : HeldOrInPlace(static_cast<Value&&>(given_ground));
    const Value &walls = walls_held, &ground = ground_held;
    line(2);
    {
        // Every query of this call lies within the mover's box grown by the
        // pop-out's reach and twice its speeds (the move and the flush
        // correction on the first axis). Speeds that are no numbers leave
        // the reach open; the move then fails as the script's would.
        const Value h = hspd, v = vspd;
        if (Numeric(h) && Numeric(v)) {
            const double dh = 2 * std::fabs(h.Real()) + 8, dv = 2 * std::fabs(v.Real()) + 8;
            const SelfBox box = self_bbox();
            const core::OneWayReach reach{box.left - dh, box.top - dv, box.right + dh, box.bottom + dv};
            core::OneWayDisplace(&reach);
        } else {
            core::OneWayDisplace(nullptr);
        }
    }
    // The platforms go back however the move ends: a script error raised in
    // between must not leave them parked above the room.
    try_finally(
        [&] {
            line(3);
            collide_pop_out(walls, ground);
            line(4);
            const Value blocker = instance_place(Value(x) + hspd, y, walls);
            line(5);
            Value round = false;
            if (blocker != noone) round = asset_has_tags(blocker[object_index], "col:round"_s);
            line(6);
            if (blocker != noone) {
                const bool over = round && abs(point_direction(blocker[x], blocker[y], x, y) - Value(90)) < Value(60);
                if (!over) {
                    x += distance_to_object(blocker);
                    in_collision = true;
                    hspd = 0;
                }
            }
            line(7);
            x += hspd;
            line(8);
            const Value below = instance_place(x, Value(y) + vspd, ground);
            line(9);
            if (below != noone) {
                const bool beside = round && abs(point_direction(blocker[x], blocker[y], x, y)) <= Value(30);
                if (!beside) {
                    y += distance_to_object(below);
                    in_collision = true;
                    vspd = 0;
                }
            }
            line(10);
            y += vspd;
        },
        [&] {
            line(11);
            core::OneWayReturn();
        });
    return undefined;
}

// qvl_Script_collide_pop_out(walls, ground)
kit::Value Script_collide_pop_out(kit::Args args)
{
    using namespace core::actor_collision;
    const Value walls = args[0], ground = args[1];
    line(1);
    const Value s = statics([](const Value& s) {
        s[outs] = Array(ConstArray(0, -1), ConstArray(-1, 0), ConstArray(1, 0), ConstArray(0, 1), ConstArray(-1, -1),
                        ConstArray(1, -1), ConstArray(0, -2), ConstArray(-2, 0), ConstArray(2, 0), ConstArray(0, -3),
                        ConstArray(-3, 0), ConstArray(3, 0), ConstArray(0, -4));
    });
    line(2);
    if (Value(object_index) != Value(obj_tumbo)) return undefined;
    const Value current = state;
    if (current == Value(actor_state_ground_pound) || current == Value(tumbo_state_dead)) return undefined;
    line(3);
    if (!place_meeting(x, y, walls) && !place_meeting(x, y, ground)) return undefined;
    line(4);
    const Value list = s[outs];
    for (int32_t i = 0; i < kOutCount; ++i) {
        const Value out = list[i];
        const Value dx = out[0], dy = out[1];
        const Value tx = Value(x) + dx, ty = Value(y) + dy;
        if (!place_meeting(tx, ty, walls) && !place_meeting(tx, ty, ground)) {
            x += dx;
            y += dy;
            break;
        }
    }
    return undefined;
}

kit::Value Script_collide_no_grav(kit::Args)
{
    using namespace core::actor_collision;
    line(1);
    const Value ground = game::get_ground_types(), walls = game::get_wall_types();
    line(2);
    if (place_meeting(Value(x) + hspd, y, walls)) WalkAndReflect(x, hspd, walls, true);
    x += hspd;
    line(3);
    if (place_meeting(x, Value(y) + vspd, ground)) WalkAndReflect(y, vspd, ground, false);
    y += vspd;
    return undefined;
}

} // namespace game
