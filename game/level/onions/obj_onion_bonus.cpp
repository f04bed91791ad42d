// The bonus onion obj_onion_bonus: let out of a broken block, it collects
// itself on its first update, pops, and homes in on the HUD's onion element
// at 8 pixels an update; on arrival it raises the punching minigame's onion
// multiplier, plays the coin and leaves a sparkle. It adds nothing to the
// level's counters unless it is removed on its way.

#include "game/level/onions/CollectibleOnionNames.h"

namespace game {

namespace level::bonus_onion {

using namespace level::collect_onions;

const kit::Script& MainUpdateFn = anon_40_1_40_qvl_Object_obj_onion_bonus_Create_0;
const kit::Script& DyingUpdateFn = anon_40_2_40_qvl_Object_obj_onion_bonus_Create_0;
const kit::Script& DeathHandlerFn = anon_40_3_40_qvl_Object_obj_onion_bonus_Create_0;
const kit::Script& AlwaysUpdateFn = anon_40_4_40_qvl_Object_obj_onion_bonus_Create_0;
const kit::Script& CollectOnionFn = anon_40_5_40_qvl_Object_obj_onion_bonus_Create_0;
const kit::Script& OnHitFn = anon_40_6_40_qvl_Object_obj_onion_bonus_Create_0;
// The plain onion's initialiser, which the bonus onion shares.
const kit::Script& OnionIniFn = anon_40_6_40_qvl_Object_obj_onion_Create_0;

// Pixels an update on the way to the HUD, and the gap that counts as there.
constexpr double kSpeed = 8;
constexpr double kArrival = 8;

} // namespace level::bonus_onion

void Object_obj_onion_bonus_PreCreate_0()
{
    using namespace level::bonus_onion;
    line(1);
    event_inherited();
    line(2);
    spawned = true;
    combo_payout = false;
}

void Object_obj_onion_bonus_Create_0()
{
    using namespace level::bonus_onion;
    line(1);
    event_inherited();
    line(2);
    ini_team = integer(3);
    onion_amount = 1;
    line(3);
    AddToUpdateEvents(method(MainUpdateFn));
    AddToSelfDyingEvents(method(DyingUpdateFn));
    AddToSelfDeathEvents(method(DeathHandlerFn));
    AddToAlwaysUpdateEvents(method(AlwaysUpdateFn));
    line(4);
    const Value manager = Value(QV);
    manager[slime_controls][AddMask](self);
    line(5);
    CollectOnion = method(CollectOnionFn);
    parent_ini = ini;
    tile_size = TileToDist(1);
    line(6);
    const Value rest = gum_default;
    rest[x_orig] = 0;
    rest[y_orig] = 0;
    line(7);
    ini = method(OnionIniFn);
    attracting = false;
    frequency = Value(ispeed) * kPi * 2 / image_number;
    xscale = 1;
    yscale = 1;
    timr2 = 0;
    line(8);
    amplitude = random_range(0.08, 0.1);
    t_start = Value(iindex) * 2 / kPi;
    start_index = iindex;
    period_seconds = 2;
    on_hit = method(OnHitFn);
}

// Clean Up: a bonus onion removed on its way still counts, once, as spawned;
// an instance whose Create never ran has nothing to clean.
void Object_obj_onion_bonus_CleanUp_0()
{
    using namespace level::bonus_onion;
    line(1);
    const Value state_now = struct_get_from_hash(self, death_state);
    if (state_now.IsUndefined()) return;
    line(2);
    if (state_now == DYING) add_onions(onion_amount, spawned, combo_payout);
    line(3);
    event_inherited();
}

// The main phase: collected at once, wherever the player is.
kit::Value Script_anon_40_1_40_qvl_Object_obj_onion_bonus_Create_0(kit::Args)
{
    using namespace level::bonus_onion;
    line(1);
    CollectOnion();
    line(2);
    hspd = 0;
    vspd = 0;
    return Value();
}

// The flight: headed at the HUD's onion element (the last one visited), 8
// pixels on, and there within 8 pixels of the nearest. Without the
// minigame's controller there is no multiplier to raise.
kit::Value Script_anon_40_2_40_qvl_Object_obj_onion_bonus_Create_0(kit::Args)
{
    using namespace level::bonus_onion;
    line(1);
    const Value from_x = x, from_y = y;
    Value heading_h = hspd, heading_v = vspd;
    with(obj_ui_base, [&] {
        const Value dir = point_direction(from_x, from_y, x, y);
        heading_h = lengthdir_x(kSpeed, dir);
        heading_v = lengthdir_y(kSpeed, dir);
    });
    hspd = heading_h;
    vspd = heading_v;
    line(2);
    x += hspd;
    y += vspd;
    line(3);
    if (distance_to_object(obj_ui_base) < kArrival) {
        if (instance_exists(MG_punching_controller).Truth()) {
            const Value controller = Value(MG_punching_controller);
            controller[combo_multi] = controller[combo_multi] + 1;
        }
        KillActor();
    }
    return Value();
}

// The arrival: the coin and a sparkle on the onion's own layer, then gone.
kit::Value Script_anon_40_3_40_qvl_Object_obj_onion_bonus_Create_0(kit::Args)
{
    using namespace level::bonus_onion;
    line(1);
    PlatterPlay("coin"_s);
    line(2);
    instance_create_layer(x, y, layer, obj_onion_collect);
    line(3);
    instance_destroy();
    return Value();
}

// The wobble on the onion's own frame steps; the queued pops own the
// squash while they play.
kit::Value Script_anon_40_4_40_qvl_Object_obj_onion_bonus_Create_0(kit::Args)
{
    using namespace level::bonus_onion;
    line(1);
    animate_actor();
    line(2);
    timr2 += 1;
    line(3);
    if (array_length(gummies) == 0) {
        const Value c = cos(Value(t_start) + Value(timr2) * frequency);
        xgum = 1 + c * amplitude;
        ygum = 1 - c * amplitude;
    }
    return Value();
}

// CollectOnion(): big at once, the pops queued, no more hits, and away.
kit::Value Script_anon_40_5_40_qvl_Object_obj_onion_bonus_Create_0(kit::Args)
{
    using namespace level::bonus_onion;
    line(1);
    xgum = 3;
    ygum = 3;
    line(2);
    AddGummy(2.5, 2.5, 12);
    AddGummy(1, 1, 5);
    line(3);
    destroy_hurtbox();
    line(4);
    KillActor();
    return Value();
}

// on_hit(): hits do nothing to a bonus onion.
kit::Value Script_anon_40_6_40_qvl_Object_obj_onion_bonus_Create_0(kit::Args)
{
    return kit::Value();
}

} // namespace game
