// The onion pickup obj_onion: collected by touch or by a player's hit, it
// pops, flies into the player, plays the coin sound, leaves a sparkle on
// "decals" and books its amount by kind. A placed onion is only deactivated
// and comes back with the next respawn; a spawned one is destroyed. Outside
// the padded view it does no per-frame work at all.

#include <cmath>

#include "game/level/OnionNames.h"
#include "game/kit/FirstInstance.h"
#include "game/kit/Maths.h"

namespace game {

namespace level::onion {

using namespace level::onions;

const kit::Script& MainUpdateFn = anon_40_1_40_qvl_Object_obj_onion_Create_0;
const kit::Script& DyingUpdateFn = anon_40_2_40_qvl_Object_obj_onion_Create_0;
const kit::Script& DeathHandlerFn = anon_40_3_40_qvl_Object_obj_onion_Create_0;
const kit::Script& WobbleFn = anon_40_4_40_qvl_Object_obj_onion_Create_0;
const kit::Script& CollectOnionFn = anon_40_5_40_qvl_Object_obj_onion_Create_0;
const kit::Script& IniFn = anon_40_6_40_qvl_Object_obj_onion_Create_0;
const kit::Script& OnHitFn = anon_40_7_40_qvl_Object_obj_onion_Create_0;

// Whether the onion may skip the frame: only an alive onion, with the player
// alive in a level still being played, and outside the padded view. Any
// failed condition keeps the onion running, so the player's phases (the
// respawn among them) reach every onion.
bool Culled()
{
    if (!Value(ran_first_step).Truth() || death_state != 0 || Value(attracting).Truth()) return false;
    if (!instance_exists(obj_tumbo).Truth() || Value(obj_tumbo)[death_state] != 0) return false;
    const Value manager = first_instance_of(QV);
    if (!manager[in_level].get().Truth() || manager[level_complete].get().Truth()) return false;
    const Value pad = cull_padding;
    const Value left = manager[cam_x] - pad[x], top = manager[cam_y] - pad[y];
    const Value right = manager[cam_x] + manager[cam_w] + pad[x];
    const Value bottom = manager[cam_y] + manager[cam_h] + pad[y];
    return !kit::point_in_rectangle(x, y, left, top, right, bottom).Truth();
}

} // namespace level::onion

void Object_obj_onion_PreCreate_0()
{
    using namespace level::onion;
    line(1);
    event_inherited();
    line(2);
    spawned = false;
    combo_payout = false;
}

void Object_obj_onion_Create_0()
{
    using namespace level::onion;
    line(1);
    event_inherited();
    line(2);
    ini_team = integer(3);
    onion_amount = 1;
    line(3);
    AddToUpdateEvents(method(MainUpdateFn));
    AddToSelfDyingEvents(method(DyingUpdateFn));
    AddToSelfDeathEvents(method(DeathHandlerFn));
    AddToAlwaysUpdateEvents(method(WobbleFn));
    line(4);
    CollectOnion = method(CollectOnionFn);
    parent_ini = ini;
    tile_size = TileToDist(1);
    line(5);
    const Value rest = gum_default;
    rest[x_orig] = 0;
    rest[y_orig] = 0;
    line(6);
    ini = method(IniFn);
    attracting = false;
    offscr = false;
    frequency = Value(ispeed) * kPi * 2 / image_number;
    xscale = 1;
    yscale = 1;
    timr2 = 0;
    line(7);
    amplitude = random_range(0.08, 0.1);
    t_start = Value(iindex) * 2 / kPi;
    start_index = iindex;
    period_seconds = 2;
    on_hit = method(OnHitFn);
}

// Begin Step: the culling test, then the parent's phase runner unless culled.
void Object_obj_onion_Step_1()
{
    using namespace level::onion;
    line(1);
    offscr = Culled();
    line(2);
    if (!Value(offscr).Truth()) event_inherited();
}

// Step: the squash springs, unless culled.
void Object_obj_onion_Step_0()
{
    using namespace level::onion;
    line(1);
    if (!Value(offscr).Truth()) event_inherited();
}

// Draw: the parent's shadowed sprite, unless culled.
void Object_obj_onion_Draw_0()
{
    using namespace level::onion;
    line(1);
    if (!Value(offscr).Truth()) event_inherited();
}

// Clean Up: an onion removed on its way to the player still counts, once;
// an instance whose Create never ran has nothing to clean.
void Object_obj_onion_CleanUp_0()
{
    using namespace level::onion;
    line(1);
    const Value state_now = struct_get_from_hash(self, death_state);
    if (state_now.IsUndefined()) return;
    line(2);
    if (state_now == DYING) add_onions(onion_amount, spawned, combo_payout);
    line(3);
    event_inherited();
}

// The main phase: collected when the player's box comes within 24 pixels.
kit::Value Script_anon_40_1_40_qvl_Object_obj_onion_Create_0(kit::Args)
{
    using namespace level::onion;
    line(1);
    if (distance_to_object(obj_tumbo) < 24) CollectOnion();
    return Value();
}

// The flight: dead once it touches the player, and 15 % closer every frame.
// With no player to fly to, the onion waits where it is.
kit::Value Script_anon_40_2_40_qvl_Object_obj_onion_Create_0(kit::Args)
{
    using namespace level::onion;
    line(1);
    if (distance_to_object(obj_tumbo) < 2) KillActor();
    line(2);
    if (!instance_exists(obj_tumbo).Truth()) return Value();
    const Value player = Value(obj_tumbo);
    x = lerp(x, player[x], 0.15);
    y = lerp(y, player[y], 0.15);
    return Value();
}

// The arrival: the pop (or Swumbo at the onion cap), the sound, the sparkle,
// the count, and the onion gone or asleep until the next respawn.
kit::Value Script_anon_40_3_40_qvl_Object_obj_onion_Create_0(kit::Args)
{
    using namespace level::onion;
    line(1);
    const Value manager = Value(QV);
    if (manager[data][onions] < 499) {
        with(obj_tumbo, [] {
            xgum = 1.5;
            ygum = 1.5;
        });
        xgum = 2;
        ygum = 2;
        AddGummy(1, 1, 3);
    } else if (!manager[level_complete].get().Truth()) {
        enter_swumbo();
    }
    line(2);
    PlatterPlay("coin"_s);
    line(3);
    instance_create_layer(x, y, "decals"_s, obj_onion_collect);
    line(4);
    add_onions(onion_amount, spawned, combo_payout);
    line(5);
    if (Value(spawned).Truth()) {
        instance_destroy();
    } else {
        DeactivateActor();
    }
    return Value();
}

// The wobble: frame and squash from the clock all onions share.
kit::Value Script_anon_40_4_40_qvl_Object_obj_onion_Create_0(kit::Args)
{
    using namespace level::onion;
    line(1);
    timr2 = Value(current_time) * 0.06;
    line(2);
    Value frame = Value(start_index) + Value(timr2) * ispeed;
    frame %= image_number;
    iindex = frame;
    line(3);
    const Value phase = Value(t_start) + Value(timr2) * frequency;
    const Value c = cos(phase);
    xgum = 1 + c * amplitude;
    ygum = 1 - c * amplitude;
    return Value();
}

// CollectOnion(): the pop queued, no more hits, and off to the player.
kit::Value Script_anon_40_5_40_qvl_Object_obj_onion_Create_0(kit::Args)
{
    using namespace level::onion;
    line(1);
    AddGummy(2.5, 2.5, 2);
    AddGummy(1, 1, 5);
    line(2);
    destroy_hurtbox();
    line(3);
    KillActor();
    return Value();
}

// ini(): the parent's, then drawn at scale 1 with the hurtbox nudged, and a
// frame by position so that rows of onions ripple.
kit::Value Script_anon_40_6_40_qvl_Object_obj_onion_Create_0(kit::Args)
{
    using namespace level::onion;
    line(1);
    parent_ini();
    xscale = 1;
    yscale = 1;
    line(2);
    with(my_hurtbox, [] {
        x += 4;
        y += 4;
    });
    line(3);
    attracting = false;
    line(4);
    Value frame = std::trunc((Value(x) + y).Real() / Value(tile_size).Real());
    frame %= image_number;
    iindex = frame;
    start_index = iindex;
    line(5);
    ispeed = ini_ispeed;
    line(6);
    t_start = Value(iindex) * 2 / kPi;
    line(7);
    frequency = Value(ispeed) * kPi * 2 / image_number / period_seconds;
    return Value();
}

// on_hit(): only the player's hits collect.
kit::Value Script_anon_40_7_40_qvl_Object_obj_onion_Create_0(kit::Args)
{
    using namespace level::onion;
    line(1);
    if (Value(hit_owner)[object_index] == Value(obj_tumbo)) CollectOnion();
    return Value();
}

} // namespace game
