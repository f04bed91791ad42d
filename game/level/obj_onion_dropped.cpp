// The dropped onion obj_onion_dropped: thrown out of a hurt player, it flies,
// falls and bounces without losing speed, can be picked up again after its
// delay, flickers through its last updates and vanishes; inside a wall it
// vanishes at once.

#include "game/level/OnionNames.h"

namespace game {

namespace level::onion_dropped {

using namespace level::onions;

const kit::Script& DroppedUpdateFn = anon_40_1_40_qvl_Object_obj_onion_dropped_Create_0;
const kit::Script& DroppedOnHitFn = anon_40_2_40_qvl_Object_obj_onion_dropped_Create_0;

} // namespace level::onion_dropped

void Object_obj_onion_dropped_PreCreate_0()
{
    using namespace level::onion_dropped;
    line(1);
    event_inherited();
    line(2);
    die_timer = 120;
    wait = 60;
}

void Object_obj_onion_dropped_Create_0()
{
    using namespace level::onion_dropped;
    line(1);
    event_inherited();
    line(2);
    ini_team = integer(3);
    Update = method(DroppedUpdateFn);
    attracting = false;
    ispeed = 0.1;
    iindex = choose(0, 1, 2, 3);
    my_hurtbox = noone;
    i_xscale = 1;
    i_yscale = 1;
    xscale = 1;
    yscale = 1;
    timr2 = 0;
    line(3);
    frequency = random_range(0.09, 0.1);
    amplitude = random_range(0.08, 0.1);
    flicker = false;
    on_hit = method(DroppedOnHitFn);
}

// Draw: faint while flickering.
void Object_obj_onion_dropped_Draw_0()
{
    using namespace level::onion_dropped;
    line(1);
    const double alpha = Value(flicker).Truth() ? 0.25 : 1.0;
    draw_sprite_ext(sprite_index, iindex, x, y, xscale, yscale, image_angle, image_blend, alpha);
}

// Update(): the wall test, the delay, the pick-up, the flicker and the end,
// then animation, the bounce, the wobble and gravity.
kit::Value Script_anon_40_1_40_qvl_Object_obj_onion_dropped_Create_0(kit::Args)
{
    using namespace level::onion_dropped;
    line(1);
    if (!instance_exists(self).Truth()) return Value();
    line(2);
    if (instance_place(x, y, obj_solid) != Value(noone)) {
        instance_destroy();
        return Value();
    }
    line(3);
    const Value waited = wait;
    wait -= 1;
    if (waited <= 0) {
        line(4);
        if (place_meeting(x, y, obj_tumbo).Truth()) {
            PlatterPlay("coin"_s);
            add_onions(1, true);
            instance_create_depth(x, y, depth, obj_impact);
            // What the rest of the update would do to a removed onion shows
            // nowhere, and the expiry must not remove it twice.
            instance_destroy();
            return Value();
        }
        line(5);
        const Value before = die_timer;
        die_timer -= 1;
        if (before < 30 && Value(die_timer) % Value(2) == 0) flicker = !Value(flicker).Truth();
        line(6);
        if (die_timer <= 0 && wait <= 0) {
            instance_destroy();
            return Value();
        }
    }
    line(7);
    animate_actor();
    line(8);
    if (Value(QV)[in_bossfight].get().Truth()) {
        arena_collide_bounce();
    } else {
        collide_bounce();
    }
    line(9);
    timr2 += 1;
    i_xscale = 1 + cos(Value(timr2) * frequency) * amplitude;
    i_yscale = 1 + sin(Value(timr2) * frequency) * amplitude;
    xscale = lerp(xscale, i_xscale, 0.3);
    yscale = lerp(yscale, i_yscale, 0.3);
    line(10);
    if (!place_meeting(x, y, get_solid_types()).Truth()) vspd += 0.2;
    return Value();
}

// on_hit(): no hurtbox, so no attack reaches it; the marker is kept.
kit::Value Script_anon_40_2_40_qvl_Object_obj_onion_dropped_Create_0(kit::Args)
{
    using namespace level::onion_dropped;
    line(1);
    destroy_hurtbox();
    attracting = true;
    return Value();
}

} // namespace game
