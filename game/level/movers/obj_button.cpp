// The pressure button obj_button: any attack that strikes its hurtbox
// presses it. It swells and springs back while its press animation runs,
// then reports "pressed" on a bus of its own for `on_time` seconds, warns
// in its last 30 updates down and pops back up. It follows a moving
// platform or sticky region it was placed on, and a button with no solid
// behind its base switches itself off for the rest of the room. It lives on
// the actor framework's phases: its life state is its phase (0 up, 1 being
// pressed, 2 down, 4 switched off). A room keeps a button down for good,
// once pressed, with an `on_time` of infinity.

#include "game/level/movers/PlatformNames.h"

namespace game {

namespace level::button {

using namespace level::movers;

const kit::Script& PressedTestFn = anon_40_1_40_qvl_Object_obj_button_Create_0;
const kit::Script& OnHitFn = anon_40_2_40_qvl_Object_obj_button_Create_0;
const kit::Script& DyingFn = anon_40_3_40_qvl_Object_obj_button_Create_0;
const kit::Script& DeathFn = anon_40_4_40_qvl_Object_obj_button_Create_0;
const kit::Script& AlwaysFn = anon_40_5_40_qvl_Object_obj_button_Create_0;

// The probe behind the base reaches this far along the button's own down.
constexpr double kProbe = 2;
// The press swells the button to this size on both axes.
constexpr double kSwell = 2;

// Whether the host's object is one a button rides on.
bool RidesOn(const Value& host)
{
    const Value object = host[object_index];
    return asset_has_tags(object, "moving_platform"_s, kObjectAssets).Truth() ||
           asset_has_tags(object, "sticky_region"_s, kObjectAssets).Truth();
}

} // namespace level::button

void Object_obj_button_PreCreate_0()
{
    using namespace level::button;
    line(1);
    event_inherited();
    line(2);
    on_time = 4;
}

void Object_obj_button_Create_0()
{
    using namespace level::button;
    line(1);
    event_inherited();
    // Without a game manager the root has destroyed the instance already.
    if (!Value(QV_exists).Truth()) return;
    line(2);
    timr = 0;
    timr_max = kUpdatesPerSecond * Value(on_time);
    ini_team = integer(3);
    const Value bus = static_get(Signals)[AddBus](string_of("button:{0}"_s, id));
    SignalBus = bus;
    combo_added = 0;
    line(3);
    bus[AddSignalType]("pressed"_s, method(PressedTestFn));
    line(4);
    const Value dir = Value(image_angle) - 90;
    attach_point = instance_place(Value(x) + lengthdir_x(kProbe, dir), Value(y) + lengthdir_y(kProbe, dir),
                                  get_solid_types(undefined));
    line(5);
    on_hit = method(OnHitFn);
    line(6);
    AddToSelfDyingEvents(method(DyingFn));
    AddToSelfDeathEvents(method(DeathFn));
    AddToAlwaysUpdateEvents(method(AlwaysFn));
}

// "pressed": true while the button is down.
kit::Value Script_anon_40_1_40_qvl_Object_obj_button_Create_0(kit::Args)
{
    using namespace level::button;
    line(1);
    return Value(death_state) == DEAD;
}

// on_hit(dir): a button that is up is pressed; in any other phase a hit does
// nothing at all.
kit::Value Script_anon_40_2_40_qvl_Object_obj_button_Create_0(kit::Args)
{
    using namespace level::button;
    line(1);
    if (IsAsleep().Truth() || IsGoingToSleep().Truth()) return Value();
    line(2);
    KillActor();
    line(3);
    iindex = 0;
    ygum = kSwell;
    xgum = kSwell;
    line(4);
    PlatterPlay("button"_s);
    line(5);
    static_get(DebrisTypes)[fx::debris::ImpactDebris][fx::debris::CreateAt](x, y, Value(depth) + 1);
    line(6);
    sprite_index = spr_button_press;
    ispeed = sprite_get_speed(spr_button_press);
    return Value();
}

// The dying update: once the press animation has played through, the
// button is down.
kit::Value Script_anon_40_3_40_qvl_Object_obj_button_Create_0(kit::Args)
{
    using namespace level::button;
    line(1);
    if (Value(old_iindex) > Value(iindex)) {
        sprite_index = spr_button_held;
        KillActor();
    }
    return Value();
}

// The death update: the down phase counts up, warns in its last updates
// and releases the button.
kit::Value Script_anon_40_4_40_qvl_Object_obj_button_Create_0(kit::Args)
{
    using namespace level::button;
    line(1);
    timr += 1;
    line(2);
    if (Value(timr) > Value(timr_max) - kWarningUpdates) sprite_index = spr_button_warning;
    line(3);
    if (Value(timr) >= Value(timr_max)) {
        timr = 0;
        iindex = 0;
        sprite_index = spr_button_popup;
        death_state = integer(ALIVE);
    }
    return Value();
}

// The always update: the animation, the host followed, and a button with
// nothing behind its base switched off. A host destroyed during the room
// leaves the button where it last stood.
kit::Value Script_anon_40_5_40_qvl_Object_obj_button_Create_0(kit::Args)
{
    using namespace level::button;
    line(1);
    const bool wrapped = animate_actor().Truth();
    line(2);
    iangle = image_angle;
    line(3);
    if (wrapped && Value(sprite_index) == Value(spr_button_popup)) sprite_index = idle_sprite;
    line(4);
    const Value host = attach_point;
    if (host != noone) {
        if (instance_exists(host).Truth() && RidesOn(host)) {
            x = host[x];
            y = host[y];
            update_bboxes();
        }
        return Value();
    }
    line(5);
    death_state = integer(DEACTIVATED);
    destroy_hurtbox();
    visible = false;
    return Value();
}

} // namespace game
