// The game cart obj_game: a cartridge placed in a level that breathes while
// it animates, glides to the player once the player comes within reach and
// is collected on contact with a short celebration (the music paused, the
// screen frozen, shaken and grey, the player's collect pose with the cart
// in front and a burst behind). Each cart is named by its zone and placed
// position; collecting it appends that record to the level's found carts,
// which the game manager saves with the level. A cart found on an earlier
// visit is shown faded and cannot be collected again.

#include <cstdint>

#include "game/level/cart/CartNames.h"

namespace game {

namespace level::cart {

const kit::Script& MainUpdateFn = anon_40_1_40_qvl_Object_obj_game_Create_0;
const kit::Script& IniFn = anon_40_2_40_qvl_Object_obj_game_Create_0;
const kit::Script& CartCollectFn = anon_40_3_40_qvl_Object_obj_game_Create_0;
const kit::Script& AlwaysFn = anon_40_4_40_qvl_Object_obj_game_Create_0;
const kit::Script& DyingFn = anon_40_5_40_qvl_Object_obj_game_Create_0;
const kit::Script& OnHitFn = anon_40_6_40_qvl_Object_obj_game_Create_0;
const kit::Script& MatchFn = anon_40_7_40_qvl_Object_obj_game_Create_0;
const kit::Script& FoundStateFn = anon_40_8_40_qvl_Object_obj_game_Create_0;

Var PauseLevelTrack{"PauseLevelTrack"};

// The reach within which the cart starts to glide, and its share of the
// remaining way per update.
constexpr double kReach = 8, kGlide = 0.15;

// The zone and position a found-cart record names, read as the match reads
// them: a struct's members, or a text's first three numbers. Whether the
// record names one at all; a text whose parts are not numbers names none.
bool ReadRecord(const Value& entry, Value& zone, Value& cx, Value& cy)
{
    zone = undefined;
    cx = 0;
    cy = 0;
    if (is_struct(entry).Truth()) {
        zone = entry[subzone];
        cx = entry[x_pos];
        cy = entry[y_pos];
    } else if (is_string(entry).Truth()) {
        const Value parts = string_split(entry, ":"_s);
        if (!(array_length(parts) > 2)) return false;
        bool numbers = true;
        try_catch(
            [&] {
                zone = int64(parts[0]);
                cx = int64(parts[1]);
                cy = int64(parts[2]);
            },
            [&](const Value&) { numbers = false; });
        if (!numbers) return false;
    }
    return !zone.IsUndefined();
}

// The collection, in its order: the stats, the collected look, the music,
// the depths, the burst, the sounds, the player's pose and state, the
// freeze and the shake, the record, the cart on the player, the water
// masks, and the cart dying.
void Collect()
{
    line(1);
    stats_cart();
    line(2);
    sprite_index = kCollectedSprite;
    ispeed = sprite_get_speed(sprite_index);
    line(3);
    static_get(SoundPlayer)[PauseLevelTrack]();
    line(4);
    const Value player = Value(obj_tumbo);
    const Value d = layer_get_depth(player[layer]);
    depth = d - 10;
    line(5);
    const Value burst = instance_create_depth(x, y, d + 100, obj_behind_collect);
    line(6);
    PlatterPlay("tumbo"_s);
    PlatterPlay(kCollectSound);
    line(7);
    player[timr] = 0;
    player[sprite_index] = kCollectPose;
    player[iangle] = 0;
    player[image_angle] = 0;
    line(8);
    enable_grayscale();
    line(9);
    PlatterStop(snd_float_loop);
    PlatterStop(snd_motor_loop);
    line(10);
    player[xscale] = 1;
    player[yscale] = 1;
    player[last_state] = player[state];
    player[state] = tumbo_collect;
    line(11);
    with(obj_tumbo, [] { destroy_hitbox(); });
    line(12);
    const Value manager = Value(QV);
    manager[PushLookat]();
    line(13);
    screenpause(90);
    line(14);
    screenshake(10, 5);
    line(15);
    PlatterPlay("coin"_s);
    line(16);
    const Value record = New(GameCartData);
    record[subzone] = int64(manager[zone_index]);
    record[x_pos] = int64(xstart);
    record[y_pos] = int64(ystart);
    array_push(manager[carts], record);
    line(17);
    x = player[x];
    y = player[y];
    line(18);
    const Value water = manager[water_controls];
    water[AddMask](id);
    water[AddMask](burst);
    water[AddMask](obj_tumbo);
    line(19);
    KillActor();
}

} // namespace level::cart

void Object_obj_game_Create_0()
{
    using namespace level::cart;
    line(1);
    event_inherited();
    line(2);
    start_layer = layer;
    line(3);
    main_update = method(MainUpdateFn);
    AddToUpdateEvents(main_update);
    line(4);
    revive_state = integer(1);
    line(5);
    ini = method(IniFn);
    line(6);
    cart_collect = method(CartCollectFn);
    state = cart_collect;
    line(7);
    AddToAlwaysUpdateEvents(method(AlwaysFn));
    line(8);
    AddToSelfDyingEvents(method(DyingFn));
    line(9);
    carts_array = Array();
    was_found = false;
    attracting = false;
    line(10);
    ispeed = 0.1;
    iindex = choose(0, 1, 2, 3);
    line(11);
    my_hurtbox = noone;
    create_hurtbox(x, y, sprite_index, integer(3));
    line(12);
    i_xscale = 1;
    i_yscale = 1;
    xscale = 1;
    yscale = 1;
    timr2 = 0;
    line(13);
    frequency = random_range(0.09, 0.1);
    amplitude = random_range(0.08, 0.1);
    line(14);
    on_hit = method(OnHitFn);
}

// Draw: the shadow only while the cart was not found before, then the cart.
void Object_obj_game_Draw_0()
{
    using namespace level::cart;
    line(1);
    if (!Value(was_found).Truth()) {
        draw_sprite_ext(sprite_index, iindex, Value(x) + 2, Value(y) + 2, xscale, yscale, image_angle, 0, 0.5);
    }
    line(2);
    draw_sprite_ext(sprite_index, iindex, x, y, xscale, yscale, image_angle, image_blend, image_alpha);
}

// main_update(): the state, then the wobble.
kit::Value Script_anon_40_1_40_qvl_Object_obj_game_Create_0(kit::Args)
{
    using namespace level::cart;
    line(1);
    state();
    line(2);
    timr2 += 1;
    line(3);
    i_xscale = 1 + cos(Value(timr2) * frequency) * amplitude;
    i_yscale = 1 + sin(Value(timr2) * frequency) * amplitude;
    line(4);
    xscale = lerp(xscale, i_xscale, 0.3);
    yscale = lerp(yscale, i_yscale, 0.3);
    return Value();
}

// ini(): the level's found carts; a cart among them is faded and inert.
kit::Value Script_anon_40_2_40_qvl_Object_obj_game_Create_0(kit::Args)
{
    using namespace level::cart;
    line(1);
    carts_array = Value(QV)[carts];
    line(2);
    was_found = array_any(carts_array, method(MatchFn));
    line(3);
    if (Value(was_found).Truth()) {
        state = method(FoundStateFn);
        image_alpha = 0.3;
    }
    return Value();
}

// cart_collect(): nothing without a live player; within reach the glide
// starts, on contact the collection; a gliding cart closes 15 % of the way.
kit::Value Script_anon_40_3_40_qvl_Object_obj_game_Create_0(kit::Args)
{
    using namespace level::cart;
    line(1);
    if (!instance_exists(obj_tumbo).Truth() || Value(obj_tumbo)[death_state] != 0) {
        attracting = false;
        return Value();
    }
    line(2);
    if (collision_circle(x, y, kReach, obj_tumbo, false, true) != noone) attracting = true;
    line(3);
    if (place_meeting(x, y, obj_tumbo).Truth()) Collect();
    line(4);
    if (Value(attracting).Truth()) {
        const Value player = Value(obj_tumbo);
        x = lerp(x, player[x], kGlide);
        y = lerp(y, player[y], kGlide);
    }
    return Value();
}

// The always phase: the animation runs even while the cart is culled.
kit::Value Script_anon_40_4_40_qvl_Object_obj_game_Create_0(kit::Args)
{
    using namespace level::cart;
    line(1);
    animate_actor();
    return Value();
}

// The dying phase, once the collection's pause is over: hidden, back at its
// place on its layer, dead.
kit::Value Script_anon_40_5_40_qvl_Object_obj_game_Create_0(kit::Args)
{
    using namespace level::cart;
    line(1);
    visible = false;
    line(2);
    sprite_index = spr_game_cart;
    line(3);
    x = xstart;
    y = ystart;
    line(4);
    layer = start_layer;
    line(5);
    death_state = integer(DEAD);
    return Value();
}

// on_hit(): a punch takes the hurtbox and nothing else.
kit::Value Script_anon_40_6_40_qvl_Object_obj_game_Create_0(kit::Args)
{
    using namespace level::cart;
    line(1);
    destroy_hurtbox();
    return Value();
}

// The match of one found-cart record against this cart: its zone and its
// placed position.
kit::Value Script_anon_40_7_40_qvl_Object_obj_game_Create_0(kit::Args args)
{
    using namespace level::cart;
    line(1);
    Value zone, cx, cy;
    if (!ReadRecord(args[0], zone, cx, cy)) return false;
    line(2);
    return zone == Value(QV)[zone_index] && cx == xstart && cy == ystart;
}

// The state of a cart found before: nothing.
kit::Value Script_anon_40_8_40_qvl_Object_obj_game_Create_0(kit::Args)
{
    return kit::Value();
}

} // namespace game
