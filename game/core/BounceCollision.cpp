// Bouncing movers: collide_bounce reflects the speed of an axis that meets a
// wall or ground, scaled by a bounce factor, and reports what it met; the
// arena form closes the camera's rectangle with four colliders for the call.

#include "game/core/MovementNames.h"
#include "game/core/OneWayPlatforms.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::bounce_collision {

namespace {

using namespace kit;
using namespace core::movement;

Var old_hspd{"old_hspd"}, old_vspd{"old_vspd"}, old_x{"old_x"}, old_y{"old_y"}, x_contact{"x_contact"},
    y_contact{"y_contact"}, xinst{"xinst"}, yinst{"yinst"}, cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"},
    cam_h{"cam_h"};

// One axis of the bounce: the reflection of an overlap at the start, or the
// walk to the contact and the reflection of the walked speed. The walk ends
// at the first blocked pixel, which a blocker at least a pixel wide puts
// within ceil(|speed|) steps; the bound keeps a thinner one from walking
// the instance away.
struct Axis {
    const Var& position;
    const Var& speed;
    bool horizontal;
};

void Bounce(const Axis& axis, const Value& targets, Value& inst, const Value& bounce, bool& collided, Value& contact)
{
    if (inst != Value(noone)) {
        axis.speed = -Value(axis.speed) * bounce;
        collided = true;
        contact = axis.position;
    } else {
        auto meets = [&](const Value& by) {
            return axis.horizontal ? place_meeting(Value(x) + by, y, targets).Truth()
                                   : place_meeting(x, Value(y) + by, targets).Truth();
        };
        const Value s = axis.speed;
        if (!meets(s)) {
            axis.position += axis.speed;
            return;
        }
        inst = axis.horizontal ? instance_place(Value(x) + s, y, targets) : instance_place(x, Value(y) + s, targets);
        Value r = s;
        if (core::floor(abs(s)) > Value(0)) {
            const Value step = sign(s);
            const int64_t bound = static_cast<int64_t>(ceil(abs(s)).Real()) + 1;
            for (int64_t n = 0; n < bound && !meets(step); ++n) {
                axis.position += step;
                r = s + step;
            }
        }
        contact = Value(axis.position) + (s - r);
        axis.speed = -r * bounce;
        collided = true;
    }
    axis.position += axis.speed;
}

} // namespace

} // namespace core::bounce_collision

// qvl_Script_collide_bounce(bounce_x, bounce_y)
kit::Value Script_collide_bounce(kit::Args args)
{
    using namespace core::bounce_collision;
    const Value bounceX = args.opt(0, 1);
    const Value bounceY = args.opt(1, bounceX);
    line(1);
    game::oneway_displace();
    Value result;
    // The platforms go back however the move ends.
    try_finally(
        [&] {
            line(2);
            const Value ground = game::get_ground_types(), walls = game::get_wall_types();
            line(3);
            game::collide_pop_out(walls, ground);
            line(4);
            bool collideX = false, collideY = false;
            const Value oldH = hspd, oldV = vspd, oldX = x, oldY = y;
            Value xContact = -infinity, yContact = -infinity;
            Value xInst = instance_place(x, y, walls), yInst = instance_place(x, y, ground);
            line(5);
            Bounce({x, hspd, true}, walls, xInst, bounceX, collideX, xContact);
            line(6);
            Bounce({y, vspd, false}, ground, yInst, bounceY, collideY, yContact);
            line(8);
            result = Struct({{collide_x, collideX},
                             {collide_y, collideY},
                             {old_hspd, oldH},
                             {old_vspd, oldV},
                             {old_x, oldX},
                             {old_y, oldY},
                             {x_contact, xContact},
                             {y_contact, yContact},
                             {xinst, xInst},
                             {yinst, yInst}});
        },
        [&] {
            line(7);
            core::OneWayReturn();
        });
    return result;
}

// qvl_Script_arena_collide_bounce(bounce_x, bounce_y, margin_x, margin_y)
kit::Value Script_arena_collide_bounce(kit::Args args)
{
    using namespace core::bounce_collision;
    line(1);
    const Value bounceX = args.opt(0, 1), bounceY = args.opt(1, 1), marginX = args.opt(2, 0),
                marginY = args.opt(3, 0);
    line(2);
    if (!layer_exists("arena_colliders"_s)) layer_create(10000, "arena_colliders"_s);
    line(3);
    const Value qv = QV;
    const Value halfW = qv[cam_w] * Value(0.5) + marginX, halfH = qv[cam_h] * Value(0.5) + marginY;
    const Value cx = qv[cam_x] + halfW, cy = qv[cam_y] + halfH;
    line(4);
    const Value top = instance_create_layer(cx, cy - halfH, "arena_colliders"_s, obj_solid);
    top[image_xscale] = 40;
    const Value bottom = instance_create_layer(cx, cy + halfH, "arena_colliders"_s, obj_solid);
    bottom[image_xscale] = 40;
    const Value left = instance_create_layer(cx - halfW, cy, "arena_colliders"_s, obj_solid);
    left[image_yscale] = 40;
    const Value right = instance_create_layer(cx + halfW, cy, "arena_colliders"_s, obj_solid);
    right[image_yscale] = 40;
    Value result;
    // The colliders live for this call only, however it ends.
    try_finally(
        [&] {
            line(5);
            result = game::collide_bounce(bounceX, bounceY);
        },
        [&] {
            line(6);
            instance_destroy(top);
            instance_destroy(bottom);
            instance_destroy(left);
            instance_destroy(right);
        });
    line(7);
    return result;
}

} // namespace game
