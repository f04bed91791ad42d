// The hurtbox: an owner's vulnerable area. It passes each hit to its owner's
// on_hit and remembers, until its End Step, that a hit landed, so a second
// attack in the same frame does not land again. Also the factory of the
// owner's reply struct.

#include "game/core/HitNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::hurtbox_object {

namespace {

using namespace kit;
using namespace core::movement;
using namespace core::hits;

constexpr int64_t kHittable = 0, kHit = 2;

} // namespace

} // namespace core::hurtbox_object

void Object_HURTBOX_Create_0()
{
    using namespace core::hurtbox_object;
    line(1);
    event_inherited();
    line(2);
    owner = undefined;
    line(3);
    visible = hitbox_visible;
    line(4);
    rez = method(anon_40_1_40_qvl_Object_HURTBOX_Create_0);
    on_hit = method(anon_40_2_40_qvl_Object_HURTBOX_Create_0);
    get_on_hit_results_struct = method(anon_40_3_40_qvl_Object_HURTBOX_Create_0);
}

// rez()
kit::Value Script_anon_40_1_40_qvl_Object_HURTBOX_Create_0(kit::Args)
{
    using namespace core::hurtbox_object;
    line(1);
    death_state = integer(kHittable);
    return undefined;
}

// on_hit(hit_dir)
kit::Value Script_anon_40_2_40_qvl_Object_HURTBOX_Create_0(kit::Args args)
{
    using namespace core::hurtbox_object;
    const Value direction = args[0];
    line(1);
    const Value target = owner;
    if (target.IsUndefined() || !instance_exists(target)) return undefined;
    line(2);
    Value reply = false;
    line(3);
    if (Value(death_state) == Value(kHittable)) reply = target[on_hit](direction);
    line(4);
    if (reply.IsUndefined() || is_bool(reply)) {
        if (!reply.Truth()) death_state = integer(kHit);
    } else if (core::is_struct(reply)) {
        line(5);
        if (!reply[hit_fail] && !reply[skip_hit]) death_state = integer(kHit);
    }
    line(6);
    return reply;
}

// get_on_hit_results_struct()
kit::Value Script_anon_40_3_40_qvl_Object_HURTBOX_Create_0(kit::Args)
{
    using namespace core::hurtbox_object;
    line(1);
    return Struct({{hit_fail, false}, {should_combo, true}, {force_hit, false}, {skip_hit, false}});
}

// End Step: the mark ends with the frame, unless the game manager held
// this frame's gameplay back for a hit-stop. A frozen frame does not count:
// an attack left standing through it (an explosion renews its hitbox only
// in its own update, which the pause holds back) would strike the same box
// again in every frozen frame, and an owner whose every hit starts a pause
// of one frame (a pigeon's) would be struck, and pause the game, in every
// frame after, so that the attack and the level never moved on again. The
// manager has counted its pause down before any End Step: a counter still
// above -0.5 was above 0.5 while its held-back lists ran.
void Object_HURTBOX_Step_2()
{
    using namespace core::hurtbox_object;
    line(1);
    if (instance_exists(QV) && Value(QV)[pause_frames].get() > Value(-0.5)) return;
    death_state = integer(kHittable);
}

void Object_HURTBOX_Draw_0()
{
    using namespace core::hurtbox_object;
    line(1);
    if (hitbox_visible && !(Value(pause_frames) > Value(0.5))) {
        draw_rectangle(bbox_left, bbox_top, bbox_right, bbox_bottom, true);
    }
}

} // namespace game
