// The riding button obj_button_follower: the pressure button tied to
// another instance of the room (or to what that instance has spawned),
// sitting 8 pixels above its origin every Step. By default a press breaks
// it away: once the press animation has played it vanishes in a second
// burst of impact debris and its "pressed" holds for the rest of the room.
// With `destroy_on_press` off it pops back up after `on_time` seconds as
// the plain button does. Its press and its down phase are the plain
// button's own; it never probes for a floor and never switches off.

#include "game/level/signals/SignalNames.h"

namespace game {

namespace level::button_follower {

using namespace level::signals;

const kit::Script& PressedTestFn = anon_40_1_40_qvl_Object_obj_button_follower_Create_0;
const kit::Script& IniFn = anon_40_2_40_qvl_Object_obj_button_follower_Create_0;
const kit::Script& OnHitFn = anon_40_3_40_qvl_Object_obj_button_follower_Create_0;
const kit::Script& DyingFn = anon_40_4_40_qvl_Object_obj_button_follower_Create_0;
const kit::Script& DeathFn = anon_40_5_40_qvl_Object_obj_button_follower_Create_0;
const kit::Script& AlwaysFn = anon_40_6_40_qvl_Object_obj_button_follower_Create_0;

} // namespace level::button_follower

void Object_obj_button_follower_PreCreate_0()
{
    using namespace level::button_follower;
    line(1);
    event_inherited();
    line(2);
    on_time = 4;
    variable_following = noone;
    destroy_on_press = true;
}

void Object_obj_button_follower_Create_0()
{
    using namespace level::button_follower;
    line(1);
    event_inherited();
    line(2);
    timr = 0;
    timr_max = kUpdatesPerSecond * Value(on_time);
    ini_team = integer(3);
    const Value bus = static_get(Signals)[AddBus](string_of("button:{0}"_s, id));
    SignalBus = bus;
    combo_added = 0;
    line(3);
    gone = false;
    parent_ini = ini;
    ini = method(IniFn);
    line(4);
    bus[AddSignalType]("pressed"_s, method(PressedTestFn));
    line(5);
    on_hit = method(OnHitFn);
    line(6);
    AddToSelfDyingEvents(method(DyingFn));
    AddToSelfDeathEvents(method(DeathFn));
    AddToAlwaysUpdateEvents(method(AlwaysFn));
}

// Step: the framework's, then the ride. A target that has a `spawned`
// instance hands the ride over to it; with nothing to ride the button stays
// where it last was.
void Object_obj_button_follower_Step_0()
{
    using namespace level::button_follower;
    line(1);
    event_inherited();
    line(2);
    Value target = variable_following;
    if (instance_exists(target).Truth() && variable_instance_exists(target, "spawned"_s).Truth()) {
        target = target[spawned];
    }
    line(3);
    if (instance_exists(target).Truth()) {
        x = target[x];
        y = Value(target[y]) - kRideHeight;
        update_bboxes();
    }
}

// "pressed": true while the button is down.
kit::Value Script_anon_40_1_40_qvl_Object_obj_button_follower_Create_0(kit::Args)
{
    using namespace level::button_follower;
    line(1);
    return Value(death_state) == integer(DEAD);
}

// ini(): the actor's reset, then a button that can break away again.
kit::Value Script_anon_40_2_40_qvl_Object_obj_button_follower_Create_0(kit::Args)
{
    using namespace level::button_follower;
    line(1);
    parent_ini();
    line(2);
    gone = false;
    return Value();
}

// on_hit(dir): the plain button's press.
kit::Value Script_anon_40_3_40_qvl_Object_obj_button_follower_Create_0(kit::Args args)
{
    return Script_anon_40_2_40_qvl_Object_obj_button_Create_0(args);
}

// The dying update: once the press animation has played through the button
// is down, and one that breaks away goes unseen, loses its hurtbox and
// bursts.
kit::Value Script_anon_40_4_40_qvl_Object_obj_button_follower_Create_0(kit::Args)
{
    using namespace level::button_follower;
    line(1);
    if (Value(old_iindex) <= Value(iindex)) return Value();
    line(2);
    sprite_index = spr_button_held;
    KillActor();
    line(3);
    if (!Value(destroy_on_press).Truth()) return Value();
    line(4);
    gone = true;
    sprite_index = -1;
    destroy_hurtbox();
    static_get(DebrisTypes)[fx::debris::ImpactDebris][fx::debris::CreateAt](x, y, Value(depth) + 1);
    return Value();
}

// The death update: a button that broke away stays down; any other counts
// down and pops up as the plain button does.
kit::Value Script_anon_40_5_40_qvl_Object_obj_button_follower_Create_0(kit::Args args)
{
    using namespace level::button_follower;
    line(1);
    if (Value(gone).Truth()) return Value();
    line(2);
    return Script_anon_40_4_40_qvl_Object_obj_button_Create_0(args);
}

// The always update: the animation, and the idle sprite once the pop-up
// has played.
kit::Value Script_anon_40_6_40_qvl_Object_obj_button_follower_Create_0(kit::Args)
{
    using namespace level::button_follower;
    line(1);
    const bool wrapped = animate_actor().Truth();
    line(2);
    iangle = image_angle;
    line(3);
    if (wrapped && Value(sprite_index) == Value(spr_button_popup)) sprite_index = idle_sprite;
    return Value();
}

} // namespace game
