// obj_punchingbag: the bag of the punching-bag scene. It sways gently until
// the punch lands, shakes hard when it does, then spins as a damped pendulum
// from the punch's result. It also carries that result: the scene's
// controller writes the punch's strength into powerbar_percent while the
// player aims and reads it back when the shake has died down.

#include "game/ui/FrontEndNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace ui::punchingbag {

using namespace kit;
using namespace ui::front;
using namespace ui::punching;

} // namespace ui::punchingbag

void Object_obj_punchingbag_Create_0()
{
    using namespace ui::punchingbag;
    line(1);
    Update = method(anon_40_1_40_qvl_Object_obj_punchingbag_Create_0);
    IdleState = method(anon_40_2_40_qvl_Object_obj_punchingbag_Create_0);
    Hit = method(anon_40_3_40_qvl_Object_obj_punchingbag_Create_0);
    Spin = method(anon_40_4_40_qvl_Object_obj_punchingbag_Create_0);
    HitShakeState = method(anon_40_5_40_qvl_Object_obj_punchingbag_Create_0);
    SpinState = method(anon_40_6_40_qvl_Object_obj_punchingbag_Create_0);
    line(2);
    state = IdleState;
    line(3);
    t = 0;
    angle = 0;
    bagscale = 1;
    iindex = 0;
    powerbar_percent = 1;
    shake_x = 0;
    shake_y = 0;
    mag = 0;
}

// Update(): the current state.
kit::Value Script_anon_40_1_40_qvl_Object_obj_punchingbag_Create_0(kit::Args)
{
    using namespace ui::punchingbag;
    line(1);
    state();
    return Value();
}

// IdleState(): a sway of 5 degrees each way, 360 frames a swing.
kit::Value Script_anon_40_2_40_qvl_Object_obj_punchingbag_Create_0(kit::Args)
{
    using namespace ui::punchingbag;
    line(1);
    t += 1;
    line(2);
    angle = Value(5) * dsin(t);
    return Value();
}

// Hit(): the punch lands; the bag shakes at the angle it was hit at.
kit::Value Script_anon_40_3_40_qvl_Object_obj_punchingbag_Create_0(kit::Args)
{
    using namespace ui::punchingbag;
    line(1);
    mag = 10;
    line(2);
    bagscale = 0.5;
    line(3);
    state = HitShakeState;
    return Value();
}

// Spin(velocity): the pendulum starts at velocity tenths of a degree.
kit::Value Script_anon_40_4_40_qvl_Object_obj_punchingbag_Create_0(kit::Args args)
{
    using namespace ui::punchingbag;
    line(1);
    ang_vel = args[0];
    line(2);
    state = SpinState;
    return Value();
}

// HitShakeState(): whole-pixel shake within the decaying magnitude; once it
// is spent the controller tallies and the figure recovers.
kit::Value Script_anon_40_5_40_qvl_Object_obj_punchingbag_Create_0(kit::Args)
{
    using namespace ui::punchingbag;
    line(1);
    shake_x = irandom_range(-Value(mag), mag);
    line(2);
    shake_y = irandom_range(-Value(mag), mag);
    line(3);
    bagscale = approach(bagscale, 1, 0.2);
    line(4);
    mag = approach(mag, 0, 0.5);
    line(5);
    if (Value(mag) == Value(0)) {
        with(MG_punching_controller, [] { StartTally(); });
        with(obj_punchingbag_tumbo, [] { Recover(); });
    }
    return Value();
}

// SpinState(): a damped pendulum hanging at angle 0; the bag narrows as it
// lies across.
kit::Value Script_anon_40_6_40_qvl_Object_obj_punchingbag_Create_0(kit::Args)
{
    using namespace ui::punchingbag;
    line(1);
    angle += Value(ang_vel) / 10;
    line(2);
    ang_accel = Value(-2) * dcos(Value(angle) - 90);
    line(3);
    ang_vel += ang_accel;
    line(4);
    ang_vel *= 0.99;
    line(5);
    bagscale = ((Value(1) - abs_of(ang_accel) * 0.5) + 1) / 2;
    return Value();
}

void Object_obj_punchingbag_Step_0()
{
    using namespace ui::punchingbag;
    line(1);
    Update();
}

void Object_obj_punchingbag_Draw_0()
{
    using namespace ui::punchingbag;
    line(1);
    draw_sprite_ext(sprite_index, 0, Value(x) + 2, Value(y) + 2, image_xscale, image_yscale, image_angle, 0, 0.5);
    line(2);
    draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, image_angle, 0xFFFFFF, 1);
    line(3);
    const Value bx = Value(x) + shake_x, by = Value(y) + shake_y;
    draw_sprite_ext(spr_punchingbag_bag, iindex, bx + 2, by + 2, bagscale, 1, angle, 0, 0.5);
    line(4);
    draw_sprite_ext(spr_punchingbag_bag, iindex, bx, by, bagscale, 1, angle, 0xFFFFFF, 1);
}

} // namespace game
