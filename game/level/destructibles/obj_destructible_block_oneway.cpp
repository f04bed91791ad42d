// The one-way destructible block obj_destructible_block_oneway: the
// standard destructible block, broken only by hits from its open side. A
// hit from another side is refused with a clank; when the player made it,
// its air punches come back, an impact marks the contact and its rise is
// stopped at the next tick. While the player digs into a closed side near
// a corner, the tick nudges it round the corner.

#include <iterator>

#include "game/level/destructibles/OnewayNames.h"

namespace game {

namespace level::oneway_block {

using namespace level::oneway;

const kit::Script& OnHitFn = anon_40_1_40_qvl_Object_obj_destructible_block_oneway_Create_0;
const kit::Script& TickFn = anon_40_2_40_qvl_Object_obj_destructible_block_oneway_Create_0;

// Ticks of the refusal flash; the dig's step and the corner nudge, in
// pixels; the share of the block's size on either side of its centre line
// inside which a dig gets no nudge.
constexpr double kClankTicks = 4, kDigStep = 2, kNudge = 2, kNudgeMargin = 4;

// The crack drawn just inside the open edge of a block without art, in the
// block's own frame ("up" at the top), as (x, y) pairs.
constexpr double kCrack[] = {-8, -7, -5, -4, -2, -7, 1, -3, 3, -6, 5, -4, 7, -7};

// The drawing angle of a side name; anything else draws as "up".
Value SideAngle(const Value& side)
{
    if (side == Value("left"_s)) return 90;
    if (side == Value("down"_s)) return 180;
    if (side == Value("right"_s)) return 270;
    return 0;
}

} // namespace level::oneway_block

// Variable definitions: the open side and the art.
void Object_obj_destructible_block_oneway_PreCreate_0()
{
    using namespace level::oneway_block;
    line(1);
    event_inherited();
    line(2);
    open = "up"_s;
    art = spr_destructible_block_oneway;
}

void Object_obj_destructible_block_oneway_Create_0()
{
    using namespace level::oneway_block;
    line(1);
    event_inherited();
    line(2);
    if (Value(art) != noone) {
        sprite_index = art;
        idle_sprite = art;
    }
    line(3);
    dirt_hit = on_hit;
    line(4);
    on_hit = method(OnHitFn);
    line(5);
    air_was = 0;
    clank = 0;
    no_hop = false;
    line(6);
    tick = method(TickFn);
}

// Begin Step: the phase runner, then the tick queued for the game manager.
void Object_obj_destructible_block_oneway_Step_1()
{
    using namespace level::oneway_block;
    line(1);
    event_inherited();
    line(2);
    array_push(Value(QV)[premain_update_cbs], tick);
}

// Draw: the art turned to the open side, showing broken or clanking; a
// block without art draws its own sprite with the open side marked.
void Object_obj_destructible_block_oneway_Draw_0()
{
    using namespace level::oneway_block;
    line(1);
    const Value angle = SideAngle(open);
    line(2);
    const bool has_art = Value(art) != noone;
    if (has_art) {
        iangle = angle;
        iindex = death_state != ALIVE ? Value(1) : Value(clank) > 0 ? Value(2) : Value(0);
    }
    line(3);
    event_inherited();
    line(4);
    if (death_state != ALIVE || has_art) return;
    const Value c = dcos(angle), s = dsin(angle), w = Value(image_xscale) * xgum;
    const Value ox = x, oy = y;
    const auto at_x = [&](const Value& lx, const Value& ly) { return ox + (lx * c + ly * s) * w; };
    const auto at_y = [&](const Value& lx, const Value& ly) { return oy + (ly * c - lx * s) * w; };
    line(5);
    draw_set_colour(kOpenEdgeColour);
    draw_line_width(at_x(-7.5, -7.5), at_y(-7.5, -7.5), at_x(7.5, -7.5), at_y(7.5, -7.5), 2);
    line(6);
    draw_set_colour(kCrackColour);
    constexpr size_t n = std::size(kCrack);
    for (size_t i = 0; i < n - 2; i += 2) {
        draw_line(at_x(kCrack[i], kCrack[i + 1]), at_y(kCrack[i], kCrack[i + 1]), at_x(kCrack[i + 2], kCrack[i + 3]),
                  at_y(kCrack[i + 2], kCrack[i + 3]));
    }
    line(7);
    draw_set_colour(kWhite);
}

// on_hit(dir): the side the hitter strikes from, by where its centre lies
// against the block and then by the attack's direction; the open side
// breaks the block the standard way, any other is refused.
kit::Value Script_anon_40_1_40_qvl_Object_obj_destructible_block_oneway_Create_0(kit::Args args)
{
    using namespace level::oneway_block;
    const Value dir = args[0];
    line(1);
    Value result;
    if (death_state != ALIVE) return result;
    line(2);
    const Value owner = hit_owner;
    Value side = open;
    line(3);
    const bool owner_exists = instance_exists(owner).Truth();
    if (owner_exists) {
        const Value dx = ((owner[bbox_left] + owner[bbox_right]) / 2 - x) / max(1, sprite_width);
        const Value dy = ((owner[bbox_top] + owner[bbox_bottom]) / 2 - y) / max(1, sprite_height);
        if (abs_of(dx) > abs_of(dy)) {
            side = dx < 0 ? "left"_s : "right"_s;
        } else {
            side = dy < 0 ? "up"_s : "down"_s;
        }
        if (dir == 0) {
            side = "left"_s;
        } else if (dir == 180) {
            side = "right"_s;
        } else if (dir == 90) {
            side = dy < 0 ? "up"_s : "down"_s;
        }
    }
    line(4);
    if (side == Value(open)) return dirt_hit(dir);
    line(5);
    if (owner_exists && owner[object_index] == Value(obj_tumbo)) {
        if (owner[state] == Value(actor_state_dig)) return true;
        owner[air_punches] = air_was;
        no_hop = true;
        const Value at_x = clamp((owner[bbox_left] + owner[bbox_right]) / 2, bbox_left, bbox_right);
        const Value at_y = clamp((owner[bbox_top] + owner[bbox_bottom]) / 2, bbox_top, bbox_bottom);
        instance_create_depth(at_x, at_y, Value(depth) - 1, obj_impact);
    }
    line(6);
    clank = kClankTicks;
    line(7);
    const Value refused = Value(HURTBOX)[get_on_hit_results_struct]();
    refused[hit_fail] = true;
    refused[should_combo] = false;
    return refused;
}

// tick(): the flash counts down, a refused punch's rise is stopped, the
// player's air punches are recorded, and a dig into a closed side near a
// corner is nudged round it.
kit::Value Script_anon_40_2_40_qvl_Object_obj_destructible_block_oneway_Create_0(kit::Args)
{
    using namespace level::oneway_block;
    line(1);
    if (Value(QV)[is_system_paused].get().Truth()) return Value();
    line(2);
    if (Value(clank) > 0) clank -= 1;
    line(3);
    if (Value(no_hop).Truth()) {
        no_hop = false;
        with(obj_tumbo, [] {
            const Value st = state;
            if (vspd < 0 && (st == Value(actor_state_normal) || st == Value(swumbo_state_normal))) vspd = 0;
        });
    }
    line(4);
    if (death_state != ALIVE || !instance_exists(my_solid).Truth() || !instance_exists(obj_tumbo).Truth()) {
        return Value();
    }
    air_was = Value(obj_tumbo)[air_punches];
    const Value solid = my_solid;
    with(obj_tumbo, [&] {
        if (Value(state) != Value(actor_state_dig)) return false;
        Value dx = 0, dy = 0;
        if (Value(j_down).Truth()) {
            dy = kDigStep;
        } else if (Value(j_up).Truth()) {
            dy = -kDigStep;
        } else if (Value(j_right).Truth()) {
            dx = kDigStep;
        } else if (Value(j_left).Truth()) {
            dx = -kDigStep;
        } else {
            return false;
        }
        const Value entry = dy > 0 ? "up"_s : dy < 0 ? "down"_s : dx > 0 ? "left"_s : "right"_s;
        if (entry == Value(other[open])) return false;
        if (!place_meeting(Value(x) + dx, Value(y) + dy, solid).Truth()) return false;
        Value px = 0, py = 0;
        if (dx != 0) {
            const Value off = (Value(bbox_top) + bbox_bottom - solid[bbox_top] - solid[bbox_bottom]) / 2;
            if (abs_of(off) > (solid[bbox_bottom] - solid[bbox_top]) / kNudgeMargin) py = sign(off) * kNudge;
        } else {
            const Value off = (Value(bbox_left) + bbox_right - solid[bbox_left] - solid[bbox_right]) / 2;
            if (abs_of(off) > (solid[bbox_right] - solid[bbox_left]) / kNudgeMargin) px = sign(off) * kNudge;
        }
        if ((px != 0 || py != 0) && !place_meeting(Value(x) + px, Value(y) + py, get_solid_types(undefined)).Truth()) {
            x += px;
            y += py;
        }
        return true;
    });
    return Value();
}

} // namespace game
