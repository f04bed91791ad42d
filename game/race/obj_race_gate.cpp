// obj_race_gate, a checkpoint of the race course: it records who of the
// player and the rival claims it first, shows that through its post's
// picture and answers it on a signal bus of its own. It watches only the
// player; the rival claims gates itself through `pass`. A respawn frees it.

#include "game/race/RaceNames.h"

namespace game::race::gate {

const kit::Script& PassFn = anon_40_1_40_qvl_Object_obj_race_gate_Create_0;
const kit::Script& ResetFn = anon_40_2_40_qvl_Object_obj_race_gate_Create_0;
const kit::Script& GateLineFn = anon_40_3_40_qvl_Object_obj_race_gate_Create_0;
const kit::Script& TickFn = anon_40_4_40_qvl_Object_obj_race_gate_Create_0;
const kit::Script& PressedFn = anon_40_5_40_qvl_Object_obj_race_gate_Create_0;
const kit::Script& TumboFirstFn = anon_40_6_40_qvl_Object_obj_race_gate_Create_0;
const kit::Script& ShadowFirstFn = anon_40_7_40_qvl_Object_obj_race_gate_Create_0;

constexpr double kReach = 64, kProbe = 4, kPurple = 0x800080;
constexpr int kSnapEnd = 20;

void PreCreate()
{
    line(1);
    event_inherited();
    line(2);
    alt_run = ""_s;
    post_spr = spr_race_gate_post;
    shadow_ok = true;
}

void Create()
{
    line(1);
    event_inherited();
    line(2);
    image_speed = 0;
    first = ""_s;
    swapped = false;
    snap = 0;
    line(3);
    SignalBus = static_get(Signals)[AddBus](string("race_gate:{0}"_s, id));
    const Value bus = SignalBus;
    bus[AddSignalType]("pressed"_s, method(PressedFn));
    bus[AddSignalType]("tumbo_first"_s, method(TumboFirstFn));
    bus[AddSignalType]("shadow_first"_s, method(ShadowFirstFn));
    line(4);
    flip = 1;
    pass = method(PassFn);
    reset = method(ResetFn);
    gx1 = undefined;
    gate_line = method(GateLineFn);
    tick = method(TickFn);
}

// The post's frame: 0 free, then 1-3 for the player's claim and 4-6 for
// the rival's, one step on every 4 updates of the claim.
Value PostFrame()
{
    if (Value(first) == ""_s) return 0;
    const Value base = Value(first) == Tumbo() ? 1 : 4;
    return base + min(2, div(snap, 4));
}

void Draw()
{
    line(1);
    const bool debug = hitbox_visible.get().Truth();
    if (debug) {
        const Value tint = Value(first) == ""_s ? kPurple : Value(first) == Tumbo() ? kGreen : kRed;
        draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, image_angle, tint, 0.4);
    }
    line(2);
    if (debug && !Value(gx1).IsUndefined()) draw_line_colour(gx1, gy1, gx2, gy2, kYellow, kYellow);
    line(3);
    const Value frame = PostFrame();
    line(4);
    if (Value(image_angle) == 0) {
        draw_sprite_ext(post_spr, frame, (Value(bbox_left) + bbox_right + 1) / 2, Value(bbox_bottom) + 1, flip, 1,
                        0, kWhite, 1);
    } else {
        const Value ang = image_angle;
        const Value off = (sprite_get_height(sprite_index) - sprite_get_yoffset(sprite_index)) * image_yscale;
        draw_sprite_ext(post_spr, frame, Value(x) + round(lengthdir_x(off, ang - 90)),
                        Value(y) + round(lengthdir_y(off, ang - 90)), flip, 1, ang, kWhite, 1);
    }
}

} // namespace game::race::gate

namespace game {

void Object_obj_race_gate_PreCreate_0()
{
    race::gate::PreCreate();
}

void Object_obj_race_gate_Create_0()
{
    race::gate::Create();
}

// Begin Step: the tick on the main list, and the reset first while the
// player is restored for the respawn.
void Object_obj_race_gate_Step_1()
{
    kit::line(1);
    race::QueueTickAndReset();
}

void Object_obj_race_gate_Draw_0()
{
    race::gate::Draw();
}

// pass(who): the gate claimed for who if free; the post faces away from
// the claimer's side.
kit::Value Script_anon_40_1_40_qvl_Object_obj_race_gate_Create_0(kit::Args args)
{
    using namespace race;
    const Value who = args[0];
    line(1);
    if (Value(first) != ""_s) return Value();
    line(2);
    first = who;
    snap = 1;
    line(3);
    const Value claimer = who == Tumbo() ? Value(obj_tumbo) : Value(obj_shadow);
    line(4);
    const Value cx = (Value(bbox_left) + bbox_right) / 2, cy = (Value(bbox_top) + bbox_bottom) / 2;
    line(5);
    if (!instance_exists(claimer).Truth()) {
        flip = 1;
    } else {
        const Value c = instance_find(claimer, 0);
        const Value d = dot_product(Value(c[x]) - cx, Value(c[y]) - cy, dcos(image_angle), -dsin(image_angle));
        flip = d > 0 ? -1 : 1;
    }
    return Value();
}

// reset(): free again; the line stays.
kit::Value Script_anon_40_2_40_qvl_Object_obj_race_gate_Create_0(kit::Args)
{
    using namespace race;
    line(1);
    first = ""_s;
    swapped = false;
    snap = 0;
    flip = 1;
    return Value();
}

// gate_line(): the segment through the box's centre at right angles to the
// facing, each end 4 pixels short of a solid within 64 pixels past half the
// sprite's height, else at half the height.
kit::Value Script_anon_40_3_40_qvl_Object_obj_race_gate_Create_0(kit::Args)
{
    using namespace race;
    using race::gate::kProbe;
    using race::gate::kReach;
    line(1);
    const Value cx = (Value(bbox_left) + bbox_right) / 2, cy = (Value(bbox_top) + bbox_bottom) / 2;
    const Value dx = dcos(Value(image_angle) + 90), dy = -dsin(Value(image_angle) + 90);
    line(2);
    const Value h = abs(sprite_height) * 0.5;
    line(3);
    Value d1 = h;
    while (d1 < h + kReach) {
        if (position_meeting(cx + dx * (d1 + kProbe), cy + dy * (d1 + kProbe), obj_solid).Truth()) break;
        d1 = d1 + kProbe;
    }
    line(4);
    Value d2 = h;
    while (d2 < h + kReach) {
        if (position_meeting(cx - dx * (d2 + kProbe), cy - dy * (d2 + kProbe), obj_solid).Truth()) break;
        d2 = d2 + kProbe;
    }
    line(5);
    if (d1 >= h + kReach) d1 = h;
    if (d2 >= h + kReach) d2 = h;
    line(6);
    gx1 = cx + dx * d1;
    gy1 = cy + dy * d1;
    gx2 = cx - dx * d2;
    gy2 = cy - dy * d2;
    return Value();
}

// tick(): the line once; the claim counted on; the player's crossing.
kit::Value Script_anon_40_4_40_qvl_Object_obj_race_gate_Create_0(kit::Args)
{
    using namespace race;
    line(1);
    if (Value(QV)[is_system_paused].get().Truth()) return Value();
    line(2);
    if (Value(gx1).IsUndefined()) gate_line();
    line(3);
    if (snap > 0 && snap < race::gate::kSnapEnd) snap += 1;
    line(4);
    if (Value(first) == ""_s && instance_exists(obj_tumbo).Truth() &&
        (place_meeting(x, y, obj_tumbo).Truth() ||
         collision_line(gx1, gy1, gx2, gy2, obj_tumbo, false, true) != noone)) {
        pass(Tumbo());
    }
    return Value();
}

// The bus's tests: claimed at all, by the player, by the rival.
kit::Value Script_anon_40_5_40_qvl_Object_obj_race_gate_Create_0(kit::Args)
{
    using namespace race;
    return Value(first) != ""_s;
}

kit::Value Script_anon_40_6_40_qvl_Object_obj_race_gate_Create_0(kit::Args)
{
    using namespace race;
    return Value(first) == Tumbo();
}

kit::Value Script_anon_40_7_40_qvl_Object_obj_race_gate_Create_0(kit::Args)
{
    using namespace race;
    return Value(first) == Shadow();
}

} // namespace game
