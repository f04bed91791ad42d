// The solid debris pieces obj_metal, obj_wood and obj_rocks: one family with
// one Create layout, one update and one Draw, told apart by the member
// table below. A piece falls, bounces off floors a fixed number of times,
// spins with its own speed and then shrinks away.

#include "game/fx/DebrisNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::solid_debris {

using namespace kit;
using namespace fx::debris;

// Everything in which the three pieces differ.
struct Member {
    bool cull_flag_read; // the spawn cull and overlap test skip while ignore_cull_test is set
    bool no_own_boxes;   // the framework gives the piece no hitbox or hurtbox of its own
    bool overlap_solid_types; // the overlap test is against get_solid_types(), else obj_solid
    double bounces;
    bool six_frames; // iindex chosen from 0..5, else 0..3
    double gravity;
    bool typed_sets; // hits against the wall and ground types, else obj_solid
    bool animates;
    bool gum_draw; // the squash-and-stretch factors scale the drawing
};

constexpr Member kMetal{true, false, true, 3, true, 0.4, false, false, true};
constexpr Member kWood{false, false, true, 4, false, 0.3, false, true, false};
constexpr Member kRocks{false, true, false, 2, false, 0.3, true, true, false};

// At most one bounce sound at a time across all pieces, and none once the
// piece has started to vanish.
void BounceSound()
{
    if (!stpsnd.get().Truth() && !audio_is_playing(snd_d_bounce).Truth()) PlatterPlay("d_bounce"_s);
}

void PieceCreate(const Member& m, const kit::Script& update)
{
    line(1);
    const bool checks = !m.cull_flag_read || !ignore_cull_test.get().Truth();
    if (checks && !in_camera_view().Truth()) {
        instance_destroy(self, false);
        return;
    }
    line(2);
    event_inherited();
    if (m.no_own_boxes) {
        has_ini_hitbox = false;
        has_ini_hurtbox = false;
    }
    line(3);
    // A doomed piece still finishes its Create: the destruction waits for
    // the next flush.
    if (checks && place_meeting(x, y, m.overlap_solid_types ? get_solid_types() : Value(obj_solid)).Truth()) {
        instance_destroy();
    }
    line(4);
    Update = method(update);
    line(5);
    bounce = m.bounces;
    stpsnd = false;
    hspd = 0;
    vspd = 0;
    iindex = m.six_frames ? choose(0, 1, 2, 3, 4, 5) : choose(0, 1, 2, 3);
    ispeed = 0;
    iangle = 0;
    floating = false;
    grav = m.gravity;
    timr = 0;
    xscale = 1;
    yscale = 1;
}

// At most ten one-pixel steps of the axis' position towards the obstacle.
void Nudge(const Var& axis, const Value& step, const Value& set, bool horizontal)
{
    for (int steps = 0; steps < 10; ++steps) {
        const Value ahead = horizontal ? place_meeting(Value(x) + step, y, set) : place_meeting(x, Value(y) + step, set);
        if (ahead.Truth()) break;
        axis += step;
    }
}

void PieceUpdate(const Member& m)
{
    line(1);
    timr += 1;
    Value h = obj_solid, v = obj_solid;
    if (m.typed_sets) {
        h = get_wall_types();
        v = get_ground_types();
    }
    line(2);
    if (place_meeting(Value(x) + hspd, y, h).Truth()) {
        Nudge(x, sign(hspd), h, true);
        hspd = -Value(hspd) / 2;
        BounceSound();
    }
    line(3);
    x += hspd;
    line(4);
    hspd = lerp(hspd, 0, 0.005);
    line(5);
    if (place_meeting(x, Value(y) + vspd, v).Truth()) {
        Nudge(y, sign(vspd), v, false);
        bounce -= 1;
        vspd = -Value(vspd) / 1.7;
        BounceSound();
    }
    line(6);
    y += vspd;
    line(7);
    vspd += grav;
    line(8);
    if (bounce <= 0) {
        stpsnd = true;
        xscale = lerp(xscale, 0, 0.1);
        // From the shrunk xscale, so yscale stays 90 % of it.
        yscale = lerp(xscale, 0, 0.1);
        if (xscale <= 0) instance_destroy();
    }
    line(9);
    if (m.animates) animate_actor();
    line(10);
    iangle += point_distance(0, 0, hspd, vspd) * Value(6);
}

void PieceDraw(const Member& m)
{
    line(1);
    const Value sx = m.gum_draw ? xscale * Value(xgum) : Value(xscale);
    const Value sy = m.gum_draw ? yscale * Value(ygum) : Value(yscale);
    draw_sprite_ext(sprite_index, iindex, Value(x) + 2, Value(y) + 2, sx, sy, 0, 0, 0.5);
    line(2);
    draw_sprite_ext(sprite_index, iindex, x, y, sx, sy, iangle, image_blend, image_alpha);
}

} // namespace fx::solid_debris

void Object_obj_metal_Create_0()
{
    using namespace fx::solid_debris;
    PieceCreate(kMetal, anon_40_299_40_qvl_Object_obj_metal_Create_0);
}

kit::Value Script_anon_40_299_40_qvl_Object_obj_metal_Create_0(kit::Args)
{
    using namespace fx::solid_debris;
    PieceUpdate(kMetal);
    return Value();
}

void Object_obj_metal_Draw_0()
{
    fx::solid_debris::PieceDraw(fx::solid_debris::kMetal);
}

void Object_obj_wood_Create_0()
{
    using namespace fx::solid_debris;
    PieceCreate(kWood, anon_40_257_40_qvl_Object_obj_wood_Create_0);
}

kit::Value Script_anon_40_257_40_qvl_Object_obj_wood_Create_0(kit::Args)
{
    using namespace fx::solid_debris;
    PieceUpdate(kWood);
    return Value();
}

void Object_obj_wood_Draw_0()
{
    fx::solid_debris::PieceDraw(fx::solid_debris::kWood);
}

void Object_obj_rocks_Create_0()
{
    using namespace fx::solid_debris;
    PieceCreate(kRocks, anon_40_300_40_qvl_Object_obj_rocks_Create_0);
}

kit::Value Script_anon_40_300_40_qvl_Object_obj_rocks_Create_0(kit::Args)
{
    using namespace fx::solid_debris;
    PieceUpdate(kRocks);
    return Value();
}

void Object_obj_rocks_Draw_0()
{
    fx::solid_debris::PieceDraw(fx::solid_debris::kRocks);
}

} // namespace game
