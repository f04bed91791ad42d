// obj_race_start, the start line: a rectangle with a post at each side and
// a tape between them. The race starts when the player touches the area or
// the line through it (stretched towards the nearest walls); `go` tells the
// rival, the tape tears and the cannon sounds. A respawn re-arms it.

#include "game/race/RaceNames.h"

namespace game::race::start {

const kit::Script& ResetFn = anon_40_1_40_qvl_Object_obj_race_start_Create_0;
const kit::Script& StartLineFn = anon_40_2_40_qvl_Object_obj_race_start_Create_0;
const kit::Script& TickFn = anon_40_3_40_qvl_Object_obj_race_start_Create_0;

// The furthest a line end reaches past the sprite's half height, and the probe step.
constexpr double kReach = 64, kProbe = 4;
constexpr int kSnapEnd = 20;

void PreCreate()
{
    line(1);
    event_inherited();
    line(2);
    post_spr = spr_race_start_post;
    tape_spr = spr_race_tape;
}

void Create()
{
    line(1);
    event_inherited();
    line(2);
    image_speed = 0;
    go = false;
    snap = 0;
    reset = method(ResetFn);
    gx1 = undefined;
    start_line = method(StartLineFn);
    tick = method(TickFn);
}

void Draw()
{
    line(1);
    if (hitbox_visible.get().Truth()) {
        draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, go ? kGreen : kWhite, 0.4);
        if (!Value(gx1).IsUndefined()) draw_line_colour(gx1, gy1, gx2, gy2, kYellow, kYellow);
    }
    line(2);
    const Value l = bbox_left, r = Value(bbox_right) + 1, bot = Value(bbox_bottom) + 1, t = bot - 11;
    line(3);
    if (!go) {
        for (Value i = l; i < r; i = i + 12) draw_sprite_part(tape_spr, 0, 0, 0, min(12, r - i), 2, i, t);
    } else {
        line(4);
        const Value k = 1 + min(3, div(snap, 5));
        draw_sprite(tape_spr, k, l, t);
        draw_sprite_ext(tape_spr, k, r, t, -1, 1, 0, kWhite, 1);
    }
    line(5);
    const Value frame = go ? 1 : 0;
    draw_sprite_ext(post_spr, frame, r, bot, -1, 1, 0, kWhite, 1);
    line(6);
    gpu_set_depth(instance_exists(obj_tumbo).Truth() ? Value(obj_tumbo)[depth] - 1 : Value(depth));
    draw_sprite(post_spr, frame, l, bot);
    gpu_set_depth(layer_get_depth(layer));
}

} // namespace game::race::start

namespace game {

void Object_obj_race_start_PreCreate_0()
{
    race::start::PreCreate();
}

void Object_obj_race_start_Create_0()
{
    race::start::Create();
}

// Begin Step: the tick on the main list; the reset on the respawn list
// while the player is restored, which runs first.
void Object_obj_race_start_Step_1()
{
    kit::line(1);
    race::QueueTickAndReset();
}

void Object_obj_race_start_Draw_0()
{
    race::start::Draw();
}

// reset(): waiting again; the line stays as it was computed.
kit::Value Script_anon_40_1_40_qvl_Object_obj_race_start_Create_0(kit::Args)
{
    using namespace race;
    line(1);
    go = false;
    snap = 0;
    return Value();
}

// start_line(): the segment through the area's centre along its upright
// axis, each end reaching to 4 pixels short of a solid within 64 pixels
// past the sprite's half height, else at the half height.
kit::Value Script_anon_40_2_40_qvl_Object_obj_race_start_Create_0(kit::Args)
{
    using namespace race;
    using race::start::kProbe;
    using race::start::kReach;
    line(1);
    const Value cx = (Value(bbox_left) + bbox_right) / 2, cy = (Value(bbox_top) + bbox_bottom) / 2;
    line(2);
    const Value dx = dcos(Value(image_angle) + 90), dy = -dsin(Value(image_angle) + 90);
    line(3);
    const Value half = abs(sprite_height) * 0.5;
    line(4);
    Value up = half, down = half;
    line(5);
    while (up < half + kReach &&
           !position_meeting(cx + dx * (up + kProbe), cy + dy * (up + kProbe), obj_solid).Truth()) {
        up = up + kProbe;
    }
    line(6);
    while (down < half + kReach &&
           !position_meeting(cx - dx * (down + kProbe), cy - dy * (down + kProbe), obj_solid).Truth()) {
        down = down + kProbe;
    }
    line(7);
    if (up >= half + kReach) up = half;
    if (down >= half + kReach) down = half;
    line(8);
    gx1 = cx + dx * up;
    gy1 = cy + dy * up;
    gx2 = cx - dx * down;
    gy2 = cy - dy * down;
    return Value();
}

// tick(): the line computed once; the tear counted on; the start detected.
kit::Value Script_anon_40_3_40_qvl_Object_obj_race_start_Create_0(kit::Args)
{
    using namespace race;
    line(1);
    if (Value(QV)[is_system_paused].get().Truth()) return Value();
    line(2);
    if (Value(gx1).IsUndefined()) start_line();
    line(3);
    if (snap > 0 && snap < race::start::kSnapEnd) snap += 1;
    line(4);
    if (!go && instance_exists(obj_tumbo).Truth()) {
        const bool touched = place_meeting(x, y, obj_tumbo).Truth() ||
                             collision_line(gx1, gy1, gx2, gy2, obj_tumbo, false, true) != noone;
        if (touched) {
            go = true;
            snap = 1;
            PlatterPlay("cannon"_s);
        }
    }
    return Value();
}

} // namespace game
