// obj_brimble_spike: the spinning spiked projectile the Brimble boss sends
// in from the right of the view. It flies left at a constant speed, turning
// as it goes, and hurts the player through its hitbox; hits on it are
// skipped. The boss's view check ends it, and it bursts into dig debris.

#include "game/enemies/bosses/brimble/BrimblePartsNames.h"

namespace game {

namespace enemies::brimble_parts::spike {

const kit::Script& StartStateFn = anon_40_1_40_qvl_Object_obj_brimble_spike_Create_0;
const kit::Script& OnHitFn = anon_40_2_40_qvl_Object_obj_brimble_spike_Create_0;
const kit::Script& OnHitOtherFn = anon_40_3_40_qvl_Object_obj_brimble_spike_Create_0;

constexpr double kSpeed = 4;

} // namespace enemies::brimble_parts::spike

void Object_obj_brimble_spike_PreCreate_0()
{
    using namespace enemies::brimble_parts;
    line(1);
    event_inherited();
}

void Object_obj_brimble_spike_Create_0()
{
    using namespace enemies::brimble_parts;
    using namespace enemies::brimble_parts::spike;
    line(1);
    event_inherited();
    line(2);
    has_ini_hitbox = true;
    has_ini_hurtbox = false;
    line(3);
    spin_dir = choose(-8, 8, -6, 6);
    line(4);
    start_state = method(StartStateFn);
    ini_state = start_state;
    state = start_state;
    line(5);
    on_hit = method(OnHitFn);
    on_hit_other = method(OnHitOtherFn);
}

// Begin Step: the framework's phase runner, which runs the state.
void Object_obj_brimble_spike_Step_1()
{
    using namespace enemies::brimble_parts;
    line(1);
    event_inherited();
}

// Step: the framework's squash-and-stretch springs.
void Object_obj_brimble_spike_Step_0()
{
    using namespace enemies::brimble_parts;
    line(1);
    event_inherited();
}

void Object_obj_brimble_spike_Destroy_0()
{
    using namespace enemies::brimble_parts;
    line(1);
    event_inherited();
    line(2);
    static_get(DebrisTypes)[fx::debris::DigDebris][fx::debris::CreateAt](x, y, Value(depth) - Value(1));
}

// start_state(): turn, fly left, and take the hitbox along at once.
kit::Value Script_anon_40_1_40_qvl_Object_obj_brimble_spike_Create_0(kit::Args)
{
    using namespace enemies::brimble_parts;
    using namespace enemies::brimble_parts::spike;
    line(1);
    iangle += spin_dir;
    line(2);
    x -= kSpeed;
    line(3);
    update_bboxes();
    return Value();
}

// on_hit(hitbox): whatever hits the spike skips the hit.
kit::Value Script_anon_40_2_40_qvl_Object_obj_brimble_spike_Create_0(kit::Args)
{
    using namespace enemies::brimble_parts;
    line(1);
    const Value res = Value(HURTBOX)[get_on_hit_results_struct]();
    res[skip_hit] = true;
    return res;
}

// on_hit_other(hurtbox, flags, hit_dir): nothing; the hitbox's default
// outcome applies and the spike flies on.
kit::Value Script_anon_40_3_40_qvl_Object_obj_brimble_spike_Create_0(kit::Args)
{
    return kit::Value();
}

} // namespace game
