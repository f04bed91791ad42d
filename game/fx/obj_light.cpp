// The pulsing lights obj_light and obj_light_1: a faint sprite that breathes
// (width and height swing a quarter period apart), steps through its frames
// and carries a hurtbox shaped like it. obj_light flickers as well; the
// other is drawn at a fixed alpha.

#include "game/kit/Kit.h"
#include "game/kit/Maths.h"
#include "game/kit/Primitives.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::light {

using namespace kit;

Var Update{"Update"}, ialpha{"ialpha"}, ispeed{"ispeed"}, iindex{"iindex"}, my_hurtbox{"my_hurtbox"},
    xscale{"xscale"}, yscale{"yscale"}, i_xscale{"i_xscale"}, i_yscale{"i_yscale"}, timr2{"timr2"},
    frequency{"frequency"}, amplitude{"amplitude"}, x{"x"}, y{"y"}, sprite_index{"sprite_index"},
    image_angle{"image_angle"}, image_blend{"image_blend"};

Builtin event_inherited{"event_inherited"}, choose{"choose"}, random_range{"random_range"};

// What tells the two lights apart.
struct Member {
    double frame_speed;
    bool flickers; // drawn at ialpha, else at fixed_alpha
    double fixed_alpha;
};
constexpr Member kLight{0.1, true, 0};
constexpr Member kLight1{0.2, false, 0.2};

void LightCreate(const Member& m, const kit::Script& update)
{
    line(1);
    event_inherited();
    line(2);
    Update = method(update);
    line(3);
    ialpha = 0.3;
    ispeed = m.frame_speed;
    iindex = choose(0, 1, 2, 3);
    line(4);
    my_hurtbox = noone;
    xscale = 1;
    yscale = 1;
    line(5);
    create_hurtbox(x, y, sprite_index, 3);
    line(6);
    i_xscale = 1;
    i_yscale = 1;
    timr2 = 0;
    line(7);
    frequency = random_range(0.09, 0.1);
    amplitude = random_range(0.08, 0.1);
}

void LightUpdate()
{
    line(1);
    animate_actor();
    line(2);
    timr2 += 1;
    line(3);
    const Value phase = timr2 * frequency, swing = amplitude;
    const Value wide = Value(1) + kit::cos(phase) * swing, tall = Value(1) + kit::sin(phase) * swing;
    i_xscale = wide;
    i_yscale = tall;
    line(4);
    xscale = kit::lerp(xscale, wide, 0.3);
    yscale = kit::lerp(yscale, tall, 0.3);
    line(5);
    ialpha = random_range(0.2, 0.3);
}

void LightDraw(const Member& m)
{
    line(1);
    kit::draw_sprite_ext(sprite_index, iindex, x, y, xscale, yscale, image_angle, image_blend,
                         m.flickers ? Value(ialpha) : Value(m.fixed_alpha));
}

} // namespace fx::light

void Object_obj_light_Create_0()
{
    fx::light::LightCreate(fx::light::kLight, anon_40_113_40_qvl_Object_obj_light_Create_0);
}

kit::Value Script_anon_40_113_40_qvl_Object_obj_light_Create_0(kit::Args)
{
    fx::light::LightUpdate();
    return kit::Value();
}

void Object_obj_light_Draw_0() { fx::light::LightDraw(fx::light::kLight); }

void Object_obj_light_1_Create_0()
{
    fx::light::LightCreate(fx::light::kLight1, anon_40_113_40_qvl_Object_obj_light_1_Create_0);
}

kit::Value Script_anon_40_113_40_qvl_Object_obj_light_1_Create_0(kit::Args)
{
    fx::light::LightUpdate();
    return kit::Value();
}

void Object_obj_light_1_Draw_0() { fx::light::LightDraw(fx::light::kLight1); }

} // namespace game
