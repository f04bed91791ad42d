// The aura the glint shader draws around a point, the colour-mask layer
// scripts, and the top-level body of scr_twinkle that starts the glint and
// aura globals.

#include "game/fx/TwinkleNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace twinkle::aura {

const Builtin colour_get_red{"colour_get_red"}, colour_get_green{"colour_get_green"},
    colour_get_blue{"colour_get_blue"}, gpu_set_colorwriteenable{"gpu_set_colorwriteenable"};

// A colour integer's channels as the shader takes them: each over 255.
void set_colour(const Value& shader, const ConstString& name, const Value& colour)
{
    set_uniform(shader, name, colour_get_red(colour) / Value(255), colour_get_green(colour) / Value(255),
                colour_get_blue(colour) / Value(255));
}

} // namespace twinkle::aura

// qvl_GlobalScript_scr_twinkle: the asset's functions are bound to their
// names before this body runs; it gives the globals their first values.
kit::Value GlobalScript_scr_twinkle(kit::Args)
{
    using namespace twinkle;
    line(1);
    glint_buf = -1;
    glint_surf = -1;
    glint_w = 1;
    glint_h = 1;
    line(2);
    aura_rad = 0;
    aura_x = 0;
    aura_y = 0;
    aura_steps = 2;
    aura_amt = 1;
    aura_tint = false;
    aura_col = 16777215;
    aura_mode = 0;
    aura_cyc = Array(16777215, 16777215, 16777215);
    return Value();
}

// qvl_Script_glint_aura(ox, oy, cx = 0, cy = 0, shader = shd_glint)
kit::Value Script_glint_aura(kit::Args args)
{
    using namespace twinkle;
    using namespace twinkle::aura;
    line(1);
    const Value ox = args[0], oy = args[1];
    const Value cx = args.opt(2, 0), cy = args.opt(3, 0);
    const Value shader = args.opt(4, shd_glint);
    line(2);
    set_uniform(shader, "u_rad"_s, aura_rad);
    set_uniform(shader, "u_org"_s, ox, oy);
    line(3);
    if (Value(aura_rad) <= Value(0)) return Value();
    line(4);
    set_uniform(shader, "u_tumbo"_s, aura_x, aura_y);
    set_uniform(shader, "u_aura"_s, aura_steps, aura_amt, aura_tint, aura_mode);
    set_colour(shader, "u_tint"_s, aura_col);
    line(5);
    if (Value(aura_mode) == Value(0)) return Value();
    line(6);
    set_uniform(shader, "u_cel"_s, cx, cy);
    line(7);
    if (Value(aura_mode) == Value(2)) {
        const ConstString* names[] = {&"u_cf"_s, &"u_ch"_s, &"u_ca"_s};
        for (int k = 0; k < 3; ++k) set_colour(shader, *names[k], Value(aura_cyc)[Value(k)]);
    }
    return Value();
}

// qvl_Script_asm_begin(): the layer draws no colour in the ordinary Draw.
kit::Value Script_asm_begin(kit::Args)
{
    using namespace twinkle;
    using namespace twinkle::aura;
    line(1);
    if (in_ordinary_draw()) gpu_set_colorwriteenable(false, false, false, false);
    return Value();
}

// qvl_Script_asm_end(): every channel writable again, whatever it was before.
kit::Value Script_asm_end(kit::Args)
{
    using namespace twinkle;
    using namespace twinkle::aura;
    line(1);
    if (in_ordinary_draw()) gpu_set_colorwriteenable(true, true, true, true);
    return Value();
}

} // namespace game
