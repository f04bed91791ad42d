// obj_slime_pool: a harmful, sticky pool. A hitbox over its body (less half
// a tile at the top) hurts without going away, and while the small player
// is in it the pool drags the player after all of a step's movement: two
// thirds of the player's own movement are taken back, the pool's own
// movement is added, the fall slows towards a sink and the animation runs
// faster. The hitbox follows the pool up and down.

#include "game/level/pools/PoolNames.h"

namespace game {

namespace level::pools::slime_pool {

const kit::Script& OnHitFn = anon_40_417_40_qvl_Object_obj_slime_pool_Create_0;
const kit::Script& DragFn = anon_40_121_40_qvl_Object_obj_slime_pool_Step_1;

// How much of its own movement the player loses in a step, as the divisor
// of the correction; the sink the fall is drawn towards and how fast.
constexpr double kDragDivisor = 1.5, kSinkSpeed = 0.5, kSinkStep = 0.3, kAnimScale = 1.4;
// How far below the pool's own mask the player is looked for.
constexpr double kReach = 10;

} // namespace level::pools::slime_pool

void Object_obj_slime_pool_Create_0()
{
    using namespace level::pools;
    line(1);
    image_alpha = 0.5;
    line(2);
    const Value t = TileToDist(1);
    const Value height = sprite_height;
    const Value h = height - t / 2;
    line(3);
    xscale = image_xscale;
    line(4);
    // A pool placed without a sprite has no body: its hitbox gets no height
    // rather than a scale made of a division by nothing.
    yscale = height == 0 ? Value(0) : h / height * image_yscale;
    line(5);
    create_hitbox(x, Value(y) + t / 4, sprite_index, 0, 90, 1);
    const Value box = my_hitbox;
    box[destroy_on_hit] = false;
    line(6);
    on_hit = method(slime_pool::OnHitFn);
}

// on_hit: the pool ignores being hit.
kit::Value Script_anon_40_417_40_qvl_Object_obj_slime_pool_Create_0(kit::Args)
{
    return kit::Value();
}

// Begin Step: the drag is queued for the manager's post-movement phase of
// this step, which the hit-stop empties without running.
void Object_obj_slime_pool_Step_1()
{
    using namespace level::pools;
    line(1);
    array_push(Value(QV)[post_move_update_cbs], method(slime_pool::DragFn));
}

// The drag, after everything else of the step has moved the player.
kit::Value Script_anon_40_121_40_qvl_Object_obj_slime_pool_Step_1(kit::Args)
{
    using namespace level::pools;
    using namespace level::pools::slime_pool;
    line(1);
    Value dx = Value(x) - xprevious;
    Value dy = Value(y) - yprevious;
    line(2);
    const Value p = instance_place(x, Value(y) + kReach, obj_tumbo);
    if (p == noone) return Value();
    with(p, [&] {
        line(3);
        if (Value(is_swole).Truth() || death_state != 0 || Value(state) == Value(tumbo_state_spawn)) return;
        line(4);
        const Value hs = hspd, vs = vspd;
        line(5);
        hspd = dx;
        vspd = dy;
        line(6);
        dx = Value(x) - xprevious;
        dy = Value(y) - yprevious;
        line(7);
        hspd = Value(hspd) - dx / kDragDivisor;
        vspd = Value(vspd) - dy / kDragDivisor;
        line(8);
        collide();
        line(9);
        hspd = hs;
        vspd = approach(vs, kSinkSpeed, kSinkStep);
        line(10);
        anim_scale = kAnimScale;
    });
    return Value();
}

// End Step: the hitbox follows the pool's vertical movement only.
void Object_obj_slime_pool_Step_2()
{
    using namespace level::pools;
    line(1);
    if (instance_exists(my_hitbox).Truth()) {
        const Value box = my_hitbox;
        box[y] = Value(box[y]) + (Value(y) - yprevious);
    }
}

// Room Start: back to where the room placed it.
void Object_obj_slime_pool_Other_4()
{
    using namespace level::pools;
    line(1);
    x = xstart;
    y = ystart;
}

} // namespace game
