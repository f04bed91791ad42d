// obj_punchingbag_tumbo: the player as a puppet in the punching-bag scene.
// It walks on, winds up while the player aims, throws one punch in slow
// motion and recovers. As the fist nears the bag it slows its own frames and
// the background's scrolling, narrows the scene's camera and muffles the
// music; at the impact it throws debris at the bag, hits it, rumbles the
// pad, shakes, and puts time, layers and music back at once.

#include "game/ui/FrontEndNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace ui::punchingbag_tumbo {

using namespace kit;
using namespace ui::front;
using namespace ui::punching;

// The background's layers scroll at their created speeds times the factor.
void ScaleLayerSpeeds(const Value& factor)
{
    with(obj_parallax_control, [&] {
        const Value list = layers, values = original_values;
        for (int32_t i = 0; i < array_length(values).Int(); ++i) {
            const Value speeds = values[i];
            layer_hspeed(Value(list[i]), Value(speeds[hspd]) * factor);
            layer_vspeed(Value(list[i]), Value(speeds[vspd]) * factor);
        }
    });
}

// The moment of impact: debris behind the bag, the bag hit, the shake set.
void Impact()
{
    with(obj_punchingbag, [] {
        const Value impact = static_get(DebrisTypes)[ImpactDebris];
        impact[CreateAt](x, Value(y) + 8, layer_get_depth(layer) + 1);
        Hit();
    });
    shake_mag = 8;
}

} // namespace ui::punchingbag_tumbo

void Object_obj_punchingbag_tumbo_Create_0()
{
    using namespace ui::punchingbag_tumbo;
    line(1);
    Update = method(anon_40_1_40_qvl_Object_obj_punchingbag_tumbo_Create_0);
    WalkOnState = method(anon_40_2_40_qvl_Object_obj_punchingbag_tumbo_Create_0);
    WindUpState = method(anon_40_3_40_qvl_Object_obj_punchingbag_tumbo_Create_0);
    PunchState = method(anon_40_4_40_qvl_Object_obj_punchingbag_tumbo_Create_0);
    RecoverState = method(anon_40_5_40_qvl_Object_obj_punchingbag_tumbo_Create_0);
    Punch = method(anon_40_6_40_qvl_Object_obj_punchingbag_tumbo_Create_0);
    Recover = method(anon_40_7_40_qvl_Object_obj_punchingbag_tumbo_Create_0);
    line(2);
    state = WalkOnState;
    line(3);
    x -= 120;
    line(4);
    iindex = 0;
    ispeed = 0.25;
    shake_x = 0;
    timeslow_factor = 1;
}

// Update(): the frame at the slowed speed, then the state.
kit::Value Script_anon_40_1_40_qvl_Object_obj_punchingbag_tumbo_Create_0(kit::Args)
{
    using namespace ui::punchingbag_tumbo;
    line(1);
    animate_actor(timeslow_factor);
    line(2);
    state();
    return Value();
}

// WalkOnState(): 1.5 pixels a frame up to the placed position, then the
// wind-up and the controller's aiming phase.
kit::Value Script_anon_40_2_40_qvl_Object_obj_punchingbag_tumbo_Create_0(kit::Args)
{
    using namespace ui::punchingbag_tumbo;
    line(1);
    sprite_index = spr_punchingbag_tumbo_walk;
    ispeed = 0.2;
    line(2);
    if (Value(x) < Value(xstart)) {
        x += 1.5;
    } else {
        line(3);
        PlatterPlay(snd_gspin);
        state = WindUpState;
        with(MG_punching_controller, [] { phase = PhaseInput; });
    }
    return Value();
}

// WindUpState(): the controller sets the speed and the lock-in.
kit::Value Script_anon_40_3_40_qvl_Object_obj_punchingbag_tumbo_Create_0(kit::Args)
{
    using namespace ui::punchingbag_tumbo;
    line(1);
    sprite_index = spr_punchingbag_tumbo_windup;
    return Value();
}

// PunchState(): slow motion towards the bag, zoom and muffling from frame
// 4.8, the impact at 5.5 (once: the speed is 0 after it), then the shake.
kit::Value Script_anon_40_4_40_qvl_Object_obj_punchingbag_tumbo_Create_0(kit::Args)
{
    using namespace ui::punchingbag_tumbo;
    line(1);
    PlatterStop(snd_gspin);
    line(2);
    sprite_index = spr_punchingbag_tumbo_punch;
    line(3);
    timeslow_factor = Value(0.5) - Value(0.5) * tanh(Value(iindex) * 0.7 - 3);
    line(4);
    if (Value(iindex) >= Value(5.5)) {
        static_get(SoundPlayer)[EnableLPFTrackBus]();
        iindex = 6;
        InputVibrateConstant(10, 0, 10);
        if (Value(ispeed) != Value(0)) Impact();
        timeslow_factor = 1;
        ispeed = 0;
        shake_x = irandom_range(-Value(shake_mag), shake_mag);
        shake_mag = approach(shake_mag, 0, 1);
    } else {
        line(5);
        if (Value(iindex) >= Value(4.8)) {
            with(MG_punching_controller, [] { cam_w_tar = 128; });
            static_get(SoundPlayer)[EnableLPFTrackBus](500);
        }
        ispeed = 0.25;
    }
    line(6);
    ScaleLayerSpeeds(timeslow_factor);
    return Value();
}

// RecoverState(): still.
kit::Value Script_anon_40_5_40_qvl_Object_obj_punchingbag_tumbo_Create_0(kit::Args)
{
    using namespace ui::punchingbag_tumbo;
    line(1);
    shake_x = 0;
    return Value();
}

// Punch(): the controller's lock-in has run out.
kit::Value Script_anon_40_6_40_qvl_Object_obj_punchingbag_tumbo_Create_0(kit::Args)
{
    using namespace ui::punchingbag_tumbo;
    line(1);
    sprite_index = spr_punchingbag_tumbo_punch;
    line(2);
    ispeed = 0.25;
    line(3);
    PlatterPlay(snd_punch);
    line(4);
    state = PunchState;
    return Value();
}

// Recover(): the bag's shake has died down.
kit::Value Script_anon_40_7_40_qvl_Object_obj_punchingbag_tumbo_Create_0(kit::Args)
{
    using namespace ui::punchingbag_tumbo;
    line(1);
    state = RecoverState;
    line(2);
    sprite_index = spr_punchingbag_tumbo_recover;
    line(3);
    ispeed = 0.2;
    return Value();
}

void Object_obj_punchingbag_tumbo_Step_0()
{
    using namespace ui::punchingbag_tumbo;
    line(1);
    Update();
}

void Object_obj_punchingbag_tumbo_Draw_0()
{
    using namespace ui::punchingbag_tumbo;
    line(1);
    const Value dx = Value(x) + shake_x;
    draw_sprite_ext(sprite_index, iindex, dx + 2, Value(y) + 2, image_xscale, image_yscale, image_angle, 0, 0.5);
    line(2);
    draw_sprite_ext(sprite_index, iindex, dx, y, image_xscale, image_yscale, image_angle, 0xFFFFFF, 1);
}

} // namespace game
