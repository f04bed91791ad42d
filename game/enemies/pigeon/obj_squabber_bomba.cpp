// obj_squabber_bomba: the pigeon general's egg bomb. Carried under its owner
// with a small shake until dropped, it falls ever faster with a spin and
// explodes where it lands or where its attack touches the player, telling
// its owner the point or the player to send the coops' pigeons at.

#include "game/enemies/pigeon/CoopNames.h"

namespace game {

namespace enemies::bomba {

using namespace pigeon;

const kit::Script& AwaitingFn = anon_40_1_40_qvl_Object_obj_squabber_bomba_Create_0;
const kit::Script& FallingFn = anon_40_2_40_qvl_Object_obj_squabber_bomba_Create_0;
const kit::Script& DropFn = anon_40_3_40_qvl_Object_obj_squabber_bomba_Create_0;
const kit::Script& OnHitOtherFn = anon_40_4_40_qvl_Object_obj_squabber_bomba_Create_0;
const kit::Script& DeathFn = anon_40_5_40_qvl_Object_obj_squabber_bomba_Create_0;

// The shake is drawn anew once timr has passed this, within these ranges.
constexpr double kShakeWait = 12, kShakeX = 1, kShakeY = 3;
// The egg hangs this far below its carrier.
constexpr double kHang = 3;
// The fall: a gain a frame up to a top speed, and the spin per unit of speed.
constexpr double kFallGain = 0.1, kFallMax = 3, kSpin = 4;

// The explosion, on the front layer whatever the egg's own layer.
inline void Explode()
{
    instance_create_layer(x, y, "front_layer"_s, obj_explosion,
                          Struct({{sprite_index, Value(spr_squabber_bomba_explosion)}}));
}

} // namespace enemies::bomba

void Object_obj_squabber_bomba_PreCreate_0()
{
    using namespace enemies::bomba;
    line(1);
    event_inherited();
    line(2);
    owner = noone;
}

void Object_obj_squabber_bomba_Create_0()
{
    using namespace enemies::bomba;
    line(1);
    event_inherited();
    line(2);
    xoff = 0;
    yoff = 0;
    line(3);
    awaiting_state = method(AwaitingFn);
    falling_state = method(FallingFn);
    drop = method(DropFn);
    on_hit_other = method(OnHitOtherFn);
    line(4);
    AddToSelfDeathEvents(method(DeathFn));
    line(5);
    ini_state = awaiting_state;
}

// awaiting_state(): a new shake every 14th update, hung under the owner.
kit::Value Script_anon_40_1_40_qvl_Object_obj_squabber_bomba_Create_0(kit::Args)
{
    using namespace enemies::bomba;
    line(1);
    if (timr++ > kShakeWait) {
        timr = 0;
        xoff = irandom_range(-kShakeX, kShakeX);
        yoff = irandom_range(-kShakeY, kShakeY);
    }
    line(2);
    // The with names the owner only while it exists: an egg without one
    // stays where it is.
    const Value carrier = owner;
    if (!IsLive(carrier)) return kit::Value();
    const Value bomb = id;
    const Value ox = xoff, oy = yoff;
    with(carrier, [&] {
        bomb[x] = Value(x) + ox;
        bomb[y] = Value(y) + Value(kHang) + oy;
    });
    return kit::Value();
}

// falling_state(): faster by 0.1 a frame up to 3, turning 4 degrees per
// unit of speed; on landing it explodes and names the point.
kit::Value Script_anon_40_2_40_qvl_Object_obj_squabber_bomba_Create_0(kit::Args)
{
    using namespace enemies::bomba;
    line(1);
    vspd = approach(vspd, kFallMax, kFallGain);
    line(2);
    iangle += Value(vspd) * kSpin;
    line(3);
    const Value contact = collide_bounce(0, 0);
    line(4);
    if (contact[collide_y]) {
        Explode();
        // An egg whose owner is gone tells nobody.
        const Value carrier = owner;
        if (IsLive(carrier)) carrier[fire_at_point](x, y);
        instance_destroy();
    }
    return kit::Value();
}

// drop(): the fall starts from the speed the egg has.
kit::Value Script_anon_40_3_40_qvl_Object_obj_squabber_bomba_Create_0(kit::Args)
{
    using namespace enemies::bomba;
    line(1);
    state = falling_state;
    return kit::Value();
}

// on_hit_other(hurtbox): touching the player explodes the egg, names the
// player to the owner and kills the egg; anything else is left alone.
kit::Value Script_anon_40_4_40_qvl_Object_obj_squabber_bomba_Create_0(kit::Args args)
{
    using namespace enemies::bomba;
    const Value hurtbox = args[0];
    line(1);
    // A dead egg's box may touch the player again before the egg is gone:
    // it has exploded once already.
    if (death_state != integer(ALIVE)) return kit::Value();
    const Value struck = hurtbox[owner];
    if (!IsLive(struck) || struck[object_index] != Value(obj_tumbo)) return kit::Value();
    line(2);
    Explode();
    const Value carrier = owner;
    if (IsLive(carrier)) carrier[fire_at_target](struck);
    KillActor(true);
    return kit::Value();
}

// The death event: a dead egg goes at once.
kit::Value Script_anon_40_5_40_qvl_Object_obj_squabber_bomba_Create_0(kit::Args)
{
    using namespace enemies::bomba;
    line(1);
    instance_destroy();
    return kit::Value();
}

} // namespace game
