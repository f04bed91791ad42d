// obj_cord: a hanging cord. Not a rope: one sprite that sways a degree
// either way with the clock, breathes with its own slow pulse and hangs
// over a drop shadow.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::cord {

using namespace kit;

// Create seeds the scales, counter and random pulse settings that Pulse advances, from Step and
// from the Update method alike. Draw changes no state: it reads the eased scales and takes the
// sway straight from the clock, so cords sway in unison but pulse at their own rates.
Var has_ini_hurtbox{"has_ini_hurtbox"}, has_ini_hitbox{"has_ini_hitbox"}, Update{"Update"}, timr{"timr"},
    vspd{"vspd"}, ialpha{"ialpha"}, ispeed{"ispeed"}, iindex{"iindex"}, i_xscale{"i_xscale"}, i_yscale{"i_yscale"},
    xscale{"xscale"}, yscale{"yscale"}, timr2{"timr2"}, frequency{"frequency"}, amplitude{"amplitude"}, x{"x"},
    y{"y"}, sprite_index{"sprite_index"}, image_angle{"image_angle"}, image_blend{"image_blend"};
Var current_time{"current_time"};

Builtin event_inherited{"event_inherited"}, random_range{"random_range"}, cos_b{"cos"}, sin_b{"sin"}, lerp{"lerp"},
    draw_sprite_ext{"draw_sprite_ext"};

// One step of the breathing pulse.
void Pulse()
{
    timr2 += 1;
    // Cosine and sine put the two targets a quarter cycle apart, so width and height don't peak
    // together. With amplitude 0.1 both stay within 0.9 to 1.1.
    i_xscale = Value(1) + cos_b(timr2 * frequency) * amplitude;
    i_yscale = Value(1) + sin_b(timr2 * frequency) * amplitude;
    // Moves 30 % of the remaining gap per call: from 1 towards 1.1 gives 1.03.
    xscale = lerp(xscale, i_xscale, 0.3);
    yscale = lerp(yscale, i_yscale, 0.3);
}

} // namespace fx::cord

void Object_obj_cord_Create_0()
{
    using namespace fx::cord;
    line(1);
    event_inherited();
    line(2);
    has_ini_hurtbox = false;
    has_ini_hitbox = false;
    Update = method(anon_40_162_40_qvl_Object_obj_cord_Create_0);
    line(3);
    timr = 0;
    vspd = 0;
    ialpha = 0;
    ispeed = 0;
    iindex = 0;
    i_xscale = 1;
    i_yscale = 1;
    xscale = 1;
    yscale = 1;
    timr2 = 0;
    // At 0.06 to 0.1 radians per call, a full pulse takes about 105 to 63 calls.
    frequency = random_range(0.06, 0.1);
    amplitude = random_range(0.05, 0.1);
}

kit::Value Script_anon_40_162_40_qvl_Object_obj_cord_Create_0(kit::Args)
{
    using namespace fx::cord;
    line(1);
    animate_actor();
    line(2);
    Pulse();
    return Value();
}

void Object_obj_cord_Step_0()
{
    using namespace fx::cord;
    line(1);
    Pulse();
}

void Object_obj_cord_Draw_0()
{
    using namespace fx::cord;
    line(1);
    // Milliseconds over 500 make one sway last about 3.1 seconds.
    const Value s = sin_b(Value(current_time) / Value(500));
    line(2);
    // Drawn first so the cord covers it.
    draw_sprite_ext(sprite_index, iindex, x + Value(4), y + Value(4), xscale, yscale, image_angle + s, 0, 0.5);
    line(3);
    draw_sprite_ext(sprite_index, iindex, x, y + yscale * Value(4), xscale, yscale, image_angle + s, image_blend, 1);
}

} // namespace game
