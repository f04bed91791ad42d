// The onion stack obj_onion_stack: a placed pickup worth 500 onions. It
// wobbles in place until the player comes near or strikes it, then flies to
// the player; touching the player pays out, plays the coin, shows the big
// sparkle and, in a level still being played, brings out Swumbo.

#include "game/level/onions/CollectibleOnionNames.h"

namespace game {

namespace level::onion_stack {

using namespace level::collect_onions;

const kit::Script& UpdateFn = anon_40_1_40_qvl_Object_obj_onion_stack_Create_0;
const kit::Script& OnHitFn = anon_40_2_40_qvl_Object_obj_onion_stack_Create_0;

// What the stack is worth, how near the player draws it, and the flight's
// share of the remaining distance per update.
constexpr double kWorth = 500;
constexpr double kPullRadius = 24;
constexpr double kFlight = 0.15;

} // namespace level::onion_stack

void Object_obj_onion_stack_Create_0()
{
    using namespace level::onion_stack;
    line(1);
    event_inherited();
    line(2);
    ini_team = integer(3);
    line(3);
    AddToUpdateEvents(method(UpdateFn));
    line(4);
    attracting = false;
    ispeed = 0.1;
    iindex = choose(0, 1, 2, 3);
    my_hurtbox = noone;
    xscale = 1;
    yscale = 1;
    line(5);
    create_hurtbox(x, y, sprite_index, 3);
    line(6);
    i_xscale = 1;
    i_yscale = 1;
    timr2 = 0;
    frequency = random_range(0.09, 0.1);
    amplitude = random_range(0.08, 0.1);
    on_hit = method(OnHitFn);
}

// Draw: a black shadow 2 pixels right and below at half alpha, then the stack.
void Object_obj_onion_stack_Draw_0()
{
    using namespace level::onion_stack;
    line(1);
    draw_sprite_ext(sprite_index, iindex, Value(x) + 2, Value(y) + 2, xscale, yscale, image_angle, 0, 0.5);
    line(2);
    draw_sprite_ext(sprite_index, iindex, x, y, xscale, yscale, image_angle, image_blend, image_alpha);
}

// The main phase: the frame, the pull, the payout on touch, the flight and
// the wobble.
kit::Value Script_anon_40_1_40_qvl_Object_obj_onion_stack_Create_0(kit::Args)
{
    using namespace level::onion_stack;
    line(1);
    animate_actor();
    line(2);
    if (collision_circle(x, y, kPullRadius, obj_tumbo, false, true) != noone) attracting = true;
    line(3);
    if (place_meeting(x, y, obj_tumbo).Truth()) {
        PlatterPlay("coin"_s);
        add_onions(kWorth, false);
        if (!Value(QV)[level_complete].get().Truth()) enter_swumbo();
        instance_create_layer(x, y, "decals"_s, obj_onion_collect_big);
        instance_destroy();
    }
    line(4);
    // A stack drawn to the player follows it; with no player it waits.
    if (Value(attracting).Truth() && instance_exists(obj_tumbo).Truth()) {
        const Value player = Value(obj_tumbo);
        x = lerp(x, player[x], kFlight);
        y = lerp(y, player[y], kFlight);
    }
    line(5);
    timr2 += 1;
    i_xscale = 1 + cos(Value(timr2) * frequency) * amplitude;
    i_yscale = 1 + sin(Value(timr2) * frequency) * amplitude;
    xscale = lerp(xscale, i_xscale, 0.3);
    yscale = lerp(yscale, i_yscale, 0.3);
    return Value();
}

// on_hit(dir): struck by anyone, the stack flies to the player, once.
kit::Value Script_anon_40_2_40_qvl_Object_obj_onion_stack_Create_0(kit::Args)
{
    using namespace level::onion_stack;
    line(1);
    destroy_hurtbox();
    line(2);
    attracting = true;
    return Value();
}

} // namespace game
