// The glow obj_behind_collect: it spins and breathes on the player while the
// player holds a collected cart up, and ends the collect pose when the
// player leaves it alive; at most 301 frames of following.

#include "game/level/OnionNames.h"

namespace game {

namespace level::behind_collect {

using namespace level::onions;

const kit::Script& GlowUpdateFn = anon_40_1_40_qvl_Object_obj_behind_collect_Create_0;

} // namespace level::behind_collect

void Object_obj_behind_collect_Create_0()
{
    using namespace level::behind_collect;
    line(1);
    event_inherited();
    line(2);
    Update = method(GlowUpdateFn);
    life = 0;
    ispeed = 0.3;
    iindex = choose(0, 1, 2, 3);
    i_xscale = 1;
    i_yscale = 1;
    xscale = 1;
    yscale = 1;
    timr2 = 0;
    line(3);
    frequency = random_range(0.09, 0.1);
    amplitude = random_range(0.08, 0.1);
    iangle = 0;
    depth = Value(depth) - 100;
}

void Object_obj_behind_collect_Draw_0()
{
    using namespace level::behind_collect;
    line(1);
    draw_sprite_ext(sprite_index, iindex, x, y, xscale, yscale, iangle, image_blend, image_alpha);
}

// Update(): follow the player in the collect pose; otherwise end the pose
// (player alive) or just go (player not alive, or followed long enough).
kit::Value Script_anon_40_1_40_qvl_Object_obj_behind_collect_Create_0(kit::Args)
{
    using namespace level::behind_collect;
    line(1);
    if (!instance_exists(obj_tumbo).Truth()) return Value();
    const Value player = Value(obj_tumbo);
    const bool posing = player[state] == Value(tumbo_collect);
    line(2);
    if (!posing && player[death_state] == 0) {
        tumbo_collect_end();
        return Value();
    }
    line(3);
    if (!posing) {
        instance_destroy();
        return Value();
    }
    const Value aged = life;
    life += 1;
    if (aged > 300) {
        instance_destroy();
        return Value();
    }
    line(4);
    x = player[x];
    y = player[y];
    animate_actor();
    iangle += 3;
    timr2 += 1;
    line(5);
    i_xscale = 1 + cos(Value(timr2) * frequency) * amplitude;
    i_yscale = 1 + sin(Value(timr2) * frequency) * amplitude;
    xscale = lerp(xscale, i_xscale, 0.3);
    yscale = lerp(yscale, i_yscale, 0.3);
    return Value();
}

} // namespace game
