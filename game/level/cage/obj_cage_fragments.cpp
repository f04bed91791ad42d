// A fragment of a broken cage, obj_cage_fragments: one frame of the cage's
// pieces, thrown by the cage, spinning with its speed, falling under a
// fixed gravity and bouncing off solids and the view's edges with a clatter
// for its first few bounces; then it shrinks away and removes itself. The
// cage waits for the last one before its outro.

#include "game/level/cage/CageNames.h"

namespace game {

namespace level::cage_fragments {

using namespace level::cage;

const kit::Script& UpdateFn = anon_40_1_40_qvl_Object_obj_cage_fragments_Create_0;

// Gravity per update and the fastest fall; the turn per pixel of speed, in
// degrees; the shrink's share per update and the scale it ends below.
constexpr double kGravity = 0.3, kMaxFall = 5, kTurn = 6, kShrink = 0.08, kGone = 0.1;

} // namespace level::cage_fragments

void Object_obj_cage_fragments_PreCreate_0()
{
    using namespace level::cage_fragments;
    line(1);
    event_inherited();
    line(2);
    iindex = 0;
}

void Object_obj_cage_fragments_Create_0()
{
    using namespace level::cage_fragments;
    line(1);
    // The piece the creator chose survives the parent's reset of iindex.
    const Value piece = iindex;
    event_inherited();
    iindex = piece;
    line(2);
    AddToUpdateEvents(method(UpdateFn));
    line(3);
    bounce = choose(3, 4);
    line(4);
    hspd = 0;
    vspd = 0;
    line(5);
    iangle = 0;
    line(6);
    xscale = 1;
    yscale = 1;
}

// Draw: the piece's frame, a black shadow 2 pixels right and below at half
// alpha, then the piece.
void Object_obj_cage_fragments_Draw_0()
{
    using namespace level::cage_fragments;
    line(1);
    draw_sprite_ext(sprite_index, iindex, Value(x) + 2, Value(y) + 2, xscale, yscale, iangle, 0, 0.5);
    line(2);
    draw_sprite_ext(sprite_index, iindex, x, y, xscale, yscale, iangle, image_blend, image_alpha);
}

// Update(): the bounce inside the walled view, the clatter of the first
// contacts, gravity, the spin, and the shrink once the bounces are spent.
kit::Value Script_anon_40_1_40_qvl_Object_obj_cage_fragments_Create_0(kit::Args)
{
    using namespace level::cage_fragments;
    line(1);
    const Value contact = arena_collide_bounce(0.9, 0.9);
    line(2);
    if (Value(contact[collide_x]).Truth() || Value(contact[collide_y]).Truth()) {
        const Value left = bounce;
        bounce -= 1;
        if (left.Truth()) PlatterPlay("bbounce"_s, false, 0.3);
    }
    line(3);
    vspd = min(Value(vspd) + kGravity, kMaxFall);
    line(4);
    iangle += point_distance(0, 0, hspd, vspd) * kTurn * sign(hspd);
    line(5);
    if (bounce <= 0) {
        xscale = lerp(xscale, 0, kShrink);
        yscale = lerp(yscale, 0, kShrink);
        if (xscale < kGone) instance_destroy();
    }
    return Value();
}

} // namespace game
