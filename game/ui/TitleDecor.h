#pragma once
// What the title's logo and slime share: their breathing, the slide-in
// spring, the spring on x when no sequence holds them, and the spring's
// fields.

#include "game/ui/FrontEndNames.h"

namespace game {

namespace ui::title_decor {

using namespace kit;
using namespace ui::front;

// The pulse and the ease towards it, shared by both.
inline void Breathe(double base)
{
    timr2 += 1;
    i_xscale = Value(base) + cos_of(Value(timr2) * frequency) * amplitude;
    i_yscale = Value(base) + sin_of(Value(timr2) * frequency) * amplitude;
    xscale = lerp(xscale, i_xscale, 0.3);
    yscale = lerp(yscale, i_yscale, 0.3);
}

inline void SpringStep()
{
    ohspd -= Value(ox) * 0.4;
    ohspd *= damping;
    ohspd = clamp(ohspd, -Value(spd_max), spd_max);
    ox += ohspd;
}

// Standing outside a sequence: a spring on x itself.
inline void PlaceAlone(double target, double d, double c)
{
    hspd += (Value(target) - x) * 0.4;
    hspd *= d;
    hspd = clamp(hspd, -c, c);
    x += hspd;
}

// The fields both objects set before their hurtbox is made.
inline void SpringFields()
{
    ox = 0;
    ohspd = 0;
    armed = false;
    ox_start = 260;
    spd_max = 22;
    damping = 0.75;
}

} // namespace ui::title_decor

} // namespace game
