// The slime bits of the menu script file: droplets flung in a ring when a
// splat lands, slowed, pulled down, spun and shrunk until they vanish after
// 20 frames. The caller owns the array; these functions change it in place.

#include "game/ui/MenuNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace ui::slime_bits {

using namespace kit;
using namespace ui::menu;

// The length of the bit array; none for anything else.
Value BitCount(const Value& bits)
{
    return is_array(bits).Truth() ? array_length(bits) : Value(0);
}

} // namespace ui::slime_bits

// qvl_Script_slime_bits_spawn(bits, x, y): eight bits, one per 45-degree
// sector, each taking its seven random draws in a fixed order.
kit::Value Script_slime_bits_spawn(kit::Args args)
{
    using namespace ui::slime_bits;
    const Value bits = args[0], px = args[1], py = args[2];
    for (int i = 0; i < 8; ++i) {
        line(1);
        const Value a = Value(i * 45) + random_range(-15, 15);
        line(2);
        const Value speed = random_range(9, 16);
        line(3);
        const Value vx = lengthdir_x(speed, a), vy = lengthdir_y(speed, a);
        const Value scale = random_range(1.5, 2);
        const Value frame = irandom(2);
        const Value angle = random(360);
        const Value turn = random_range(8, 16);
        const Value turn_sign = choose(-1, 1);
        array_push(bits, Struct({{x, px}, {y, py}, {hx, vx}, {hy, vy}, {life, 20}, {life_max, 20}, {sc, scale},
                                 {fr, frame}, {ang, angle}, {spin, turn * turn_sign}}));
    }
    return Value();
}

// qvl_Script_slime_bits_update(bits): backwards, so that a deletion skips
// no bit.
kit::Value Script_slime_bits_update(kit::Args args)
{
    using namespace ui::slime_bits;
    const Value bits = args[0];
    for (Value i = BitCount(bits) - 1; i >= 0; i -= 1) {
        const Value b = bits[i];
        line(1);
        b[x] = b[x] + b[hx];
        b[y] = b[y] + b[hy];
        line(2);
        b[hx] = b[hx] * 0.9;
        b[hy] = b[hy] * 0.9;
        line(3);
        b[hy] = b[hy] + 0.3;
        line(4);
        b[ang] = b[ang] + b[spin];
        line(5);
        b[life] = b[life] - 1;
        line(6);
        if (Value(b[life]) <= 0) array_delete(bits, i, 1);
    }
    return Value();
}

// qvl_Script_slime_bits_draw(bits): shadow then body, bit by bit, each
// shrinking with its remaining life.
kit::Value Script_slime_bits_draw(kit::Args args)
{
    using namespace ui::slime_bits;
    const Value bits = args[0];
    const Value n = BitCount(bits);
    for (Value i = 0; i < n; i += 1) {
        const Value b = bits[i];
        line(1);
        const Value s = Value(b[sc]) * b[life] / b[life_max];
        line(2);
        draw_sprite_ext(spr_menu_408, b[fr], Value(b[x]) + 2, Value(b[y]) + 2, s, s, b[ang], 0, 0.5);
        line(3);
        draw_sprite_ext(spr_menu_408, b[fr], b[x], b[y], s, s, b[ang], 16777215, 1);
    }
    return Value();
}

} // namespace game
