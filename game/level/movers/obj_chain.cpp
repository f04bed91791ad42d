// The settling chain obj_chain: a stretched chain sprite whose free end
// rests on the first ground or one-way surface beyond it, every frame. Its
// anchor is the sprite's origin at y; a positive image_yscale stretches it
// upward, a negative one downward. When its surface leaves reach it goes
// back to its placed length and looks again from there.

#include "game/level/movers/WreckNames.h"

namespace game {

namespace level::chain {

using namespace level::wreck;

// Each loop moves the free end by at most this many pixels a pass; the
// pull-in probes the band 0.9 to 0.1 pixels inside the end, the reach-out
// the band from the end to 0.9 pixels beyond it.
constexpr int kReach = 64;
constexpr double kInner = 0.9, kInnerEnd = 0.1, kBeyond = 0.9;

bool Touches(const Value& top, const Value& bottom)
{
    return collision_rectangle(bbox_left, top, bbox_right, bottom, chain_hits, false, true) != noone;
}

// One pass: the end pulled out of what it overlaps, then reached out to
// the next surface; whether a surface was reached.
bool SettlePass(double h)
{
    const Value sgn = start_sign;
    const Value dir = -sgn;
    const double step = 1 / h;
    Value end = Value(y) - Value(h) * image_yscale;
    int i = 0;
    while (i < kReach && abs_of(image_yscale) > step && Touches(end - dir * kInner, end - dir * kInnerEnd)) {
        image_yscale = Value(image_yscale) - sgn * step;
        end -= dir;
        ++i;
    }
    i = 0;
    while (i < kReach && !Touches(end, end + dir * kBeyond)) {
        image_yscale = Value(image_yscale) + sgn * step;
        end += dir;
        ++i;
    }
    return i < kReach;
}

} // namespace level::chain

void Object_obj_chain_Create_0()
{
    using namespace level::chain;
    line(1);
    start_sign = sign(image_yscale);
    ini_yscale = image_yscale;
    settled = false;
    line(2);
    const Value found = array_unique(array_concat(get_ground_types(), get_one_way_solids()));
    // The chain never rests on a wrecking ball: it hangs through it.
    Value hits = Array();
    const int32_t n = found.ArrayLength();
    for (int32_t i = 0; i < n; ++i) {
        const Value t = found[i];
        if (t != obj_wrecking_ball) array_push(hits, t);
    }
    chain_hits = hits;
    line(3);
    // A chain drawn with a sprite of no height has no length to adjust.
    if (sprite_get_height(sprite_index) <= 0) {
        show_debug_message("obj_chain: its sprite has no height; the chain keeps its length"_s);
    }
}

void Object_obj_chain_Step_0()
{
    using namespace level::chain;
    line(1);
    const double h = sprite_get_height(sprite_index).Real();
    if (!(h > 0)) return;
    line(2);
    if (SettlePass(h)) {
        settled = true;
        return;
    }
    line(3);
    if (!Value(settled).Truth()) return;
    line(4);
    // The surface it rested on is gone: from the placed length once more.
    image_yscale = ini_yscale;
    if (SettlePass(h)) return;
    image_yscale = ini_yscale;
}

} // namespace game
