// obj_search_light: a see-through beam that swings back and forth around
// its base direction, drawn as one additive triangle with its apex at the
// instance. Purely visual; each beam starts at a random point of its swing.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::search_light {

using namespace kit;

Var len{"len"}, wid{"wid"}, ang{"ang"}, sweep{"sweep"}, spd{"spd"}, col{"col"}, alp{"alp"}, t{"t"}, x{"x"},
    y{"y"};

Builtin event_inherited{"event_inherited"}, random{"random"}, sin_b{"sin"}, lengthdir_x{"lengthdir_x"},
    lengthdir_y{"lengthdir_y"}, gpu_set_blendmode{"gpu_set_blendmode"}, draw_set_alpha{"draw_set_alpha"},
    draw_triangle_colour{"draw_triangle_colour"};

constexpr int64_t kBlendNormal = 0, kBlendAdd = 1;

} // namespace fx::search_light

void Object_obj_search_light_PreCreate_0()
{
    using namespace fx::search_light;
    line(1);
    event_inherited();
    line(2);
    len = 600;
    wid = 36;
    ang = 270;
    sweep = 35;
    spd = 1;
    col = integer(0xFFA9FFEE);
    alp = 0.15;
}

void Object_obj_search_light_Create_0()
{
    using namespace fx::search_light;
    line(1);
    t = random(1000);
}

// Draw: the clock advances with every drawn frame.
void Object_obj_search_light_Draw_0()
{
    using namespace fx::search_light;
    line(1);
    t += spd;
    line(2);
    const Value beam = ang + sin_b(t / Value(60)) * sweep;
    line(3);
    const Value x1 = x + lengthdir_x(len, beam - wid);
    const Value y1 = y + lengthdir_y(len, beam - wid);
    const Value x2 = x + lengthdir_x(len, beam + wid);
    const Value y2 = y + lengthdir_y(len, beam + wid);
    line(4);
    gpu_set_blendmode(integer(kBlendAdd));
    draw_set_alpha(alp);
    line(5);
    draw_triangle_colour(x, y, x1, y1, x2, y2, col, col, col, false);
    line(6);
    draw_set_alpha(1);
    gpu_set_blendmode(integer(kBlendNormal));
}

} // namespace game
