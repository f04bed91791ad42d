// The one-shot puffs obj_dust, obj_dust_small, obj_smoke, obj_impact,
// obj_kaboom, obj_slime and obj_splash: each plays its sprite once through
// the actor framework's frame counter and then removes itself. They differ
// in the camera test of their Create, their speed, their end rule, a drift,
// sounds, a random pose, a tint and their shadow.

#include "game/fx/DebrisNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::puffs {

using namespace kit;
using namespace fx::debris;

// Dust, small dust, smoke and impact drop a puff whose box misses the
// camera before the parent's Create ever runs.
bool DroppedOffCamera()
{
    if (in_camera_view().Truth()) return false;
    instance_destroy(id, false);
    return true;
}

// The end rule of the dust family: destroyed in the update whose advance
// wraps past the last frame.
void AnimateOnce()
{
    if (animate_actor().Truth()) instance_destroy();
}

// The end rule of the kaboom and the slime: destroyed in the update whose
// advance would wrap, before it is made.
void AnimateUntilLastAdvance()
{
    if (iindex >= sprite_get_number(sprite_index) - Value(ispeed)) instance_destroy();
    animate_actor();
}

// The shadow (black, half transparent, 2 px right and down, turned by
// shadow_angle) under the puff itself.
void ShadowedDraw(const Value& shadow_angle)
{
    line(1);
    draw_sprite_ext(sprite_index, iindex, Value(x) + 2, Value(y) + 2, image_xscale, image_yscale, shadow_angle, 0,
                    0.5);
    line(2);
    draw_sprite_ext(sprite_index, iindex, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
}

// The splash's slime green.
constexpr double kSlimeGreen = 1234572;

} // namespace fx::puffs

// ---- obj_dust ----------------------------------------------------------------------------

void Object_obj_dust_Create_0()
{
    using namespace fx::puffs;
    line(1);
    hspd = 0;
    vspd = 0;
    line(2);
    if (DroppedOffCamera()) return;
    line(3);
    event_inherited();
    line(4);
    Update = method(anon_40_209_40_qvl_Object_obj_dust_Create_0);
    line(5);
    spd = 0;
    ispeed = 0.2;
    iindex = 0;
}

// A creator holds a fresh dust on its first frame by raising pause_frames,
// which the dust counts down itself.
kit::Value Script_anon_40_209_40_qvl_Object_obj_dust_Create_0(kit::Args)
{
    using namespace fx::puffs;
    line(1);
    const Value held = pause_frames;
    pause_frames -= 1;
    line(2);
    if (!held.Truth()) AnimateOnce();
    return Value();
}

void Object_obj_dust_Draw_0()
{
    fx::puffs::ShadowedDraw(0);
}

// ---- obj_dust_small ----------------------------------------------------------------------

void Object_obj_dust_small_Create_0()
{
    using namespace fx::puffs;
    line(1);
    if (DroppedOffCamera()) return;
    line(2);
    event_inherited();
    line(3);
    Update = method(anon_40_191_40_qvl_Object_obj_dust_small_Create_0);
    line(4);
    spd = 0;
    ispeed = 0.4;
    iindex = 0;
}

kit::Value Script_anon_40_191_40_qvl_Object_obj_dust_small_Create_0(kit::Args)
{
    using namespace fx::puffs;
    line(1);
    AnimateOnce();
    return Value();
}

void Object_obj_dust_small_Draw_0()
{
    fx::puffs::ShadowedDraw(0);
}

// ---- obj_smoke ---------------------------------------------------------------------------

void Object_obj_smoke_Create_0()
{
    using namespace fx::puffs;
    line(1);
    if (DroppedOffCamera()) return;
    line(2);
    event_inherited();
    line(3);
    Update = method(anon_40_191_40_qvl_Object_obj_smoke_Create_0);
    line(4);
    hspd = -1;
    vspd = -0.8;
    spd = 0;
    ispeed = 0.2;
    iindex = 0;
}

// The drift runs in the update that ends the smoke too.
kit::Value Script_anon_40_191_40_qvl_Object_obj_smoke_Create_0(kit::Args)
{
    using namespace fx::puffs;
    line(1);
    AnimateOnce();
    line(2);
    y += vspd;
    line(3);
    x += hspd;
    return Value();
}

void Object_obj_smoke_Draw_0()
{
    fx::puffs::ShadowedDraw(0);
}

// ---- obj_impact --------------------------------------------------------------------------

void Object_obj_impact_Create_0()
{
    using namespace fx::puffs;
    line(1);
    if (DroppedOffCamera()) return;
    line(2);
    event_inherited();
    line(3);
    Update = method(anon_40_226_40_qvl_Object_obj_impact_Create_0);
    line(4);
    ispeed = 0.2;
    iindex = 0;
    dir = 0;
    spd = 0;
    hspd = 0;
    vspd = 0;
}

kit::Value Script_anon_40_226_40_qvl_Object_obj_impact_Create_0(kit::Args)
{
    using namespace fx::puffs;
    line(1);
    AnimateOnce();
    return Value();
}

// The impact's shadow turns with it.
void Object_obj_impact_Draw_0()
{
    using namespace fx::puffs;
    ShadowedDraw(image_angle);
}

// ---- obj_kaboom --------------------------------------------------------------------------

// No camera test: its three sounds start even off camera.
void Object_obj_kaboom_Create_0()
{
    using namespace fx::puffs;
    line(1);
    hspd = 0;
    vspd = 0;
    line(2);
    event_inherited();
    line(3);
    Update = method(anon_40_133_40_qvl_Object_obj_kaboom_Create_0);
    line(4);
    spd = 0;
    ispeed = 0.9;
    iindex = 0;
    line(5);
    PlatterPlay("destruction"_s);
    PlatterPlay("impact"_s);
    PlatterPlay("cannon"_s);
}

kit::Value Script_anon_40_133_40_qvl_Object_obj_kaboom_Create_0(kit::Args)
{
    using namespace fx::puffs;
    line(1);
    AnimateUntilLastAdvance();
    return Value();
}

void Object_obj_kaboom_Draw_0()
{
    fx::puffs::ShadowedDraw(0);
}

// ---- obj_slime ---------------------------------------------------------------------------

void Object_obj_slime_Create_0()
{
    using namespace fx::puffs;
    line(1);
    hspd = 0;
    vspd = 0;
    line(2);
    image_angle = random_range(0, 360);
    image_xscale = random_range(0.6, 1.4);
    image_yscale = image_xscale;
    line(3);
    event_inherited();
    line(4);
    // A main-phase component rather than Update.
    AddToUpdateEvents(method(anon_40_244_40_qvl_Object_obj_slime_Create_0));
    line(5);
    spd = 0;
    ispeed = 0.05;
    iindex = 0;
}

kit::Value Script_anon_40_244_40_qvl_Object_obj_slime_Create_0(kit::Args)
{
    using namespace fx::puffs;
    line(1);
    AnimateUntilLastAdvance();
    return Value();
}

// The shadow stays upright under the turned slime.
void Object_obj_slime_Draw_0()
{
    fx::puffs::ShadowedDraw(0);
}

// ---- obj_splash --------------------------------------------------------------------------

void Object_obj_splash_Create_0()
{
    using namespace fx::puffs;
    line(1);
    event_inherited();
    line(2);
    ispeed = 0.2;
    iindex = 0;
    line(3);
    const Value over = collision_rectangle(Value(x) - 4, Value(y) - 8, Value(x) + 4, Value(y) + 12, obj_slime_pool,
                                           false, true);
    if (over != noone) image_blend = kSlimeGreen;
    line(4);
    Update = method(anon_40_226_40_qvl_Object_obj_splash_Create_0);
}

// Frames 0 to 4 for five updates each, frame 5 once.
kit::Value Script_anon_40_226_40_qvl_Object_obj_splash_Create_0(kit::Args)
{
    using namespace fx::puffs;
    line(1);
    if (iindex >= 5) instance_destroy();
    line(2);
    animate_actor();
    return Value();
}

void Object_obj_splash_Draw_0()
{
    using namespace fx::puffs;
    draw_sprite_ext(sprite_index, iindex, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
}

} // namespace game
