// The rival's Draw: the player sprite its row shows, or the pose it takes
// while it waits, finishes, flies, falls, leaps or hops, its frame fitted
// and drawn as the rival's own sprite or through the recolour shader; the
// dash with its trail, the white hurt flash, the saxophone (and its music),
// the developer label, and in a pool the depth just before the swim layer.

#include "game/race/rival/RivalFxNames.h"

namespace game::race::rival {

namespace {

// The frames of a ten-frame player animation on the eight-frame rival run.
constexpr int kRunFrames[10] = {0, 1, 2, 3, 4, 5, 6, 5, 6, 7};

// Whole-number division turns the millisecond clock into ticks: at 1250 ms with every at 120 the
// result is 10. The clock is shared, so an animation built on it does not restart when a pose
// begins.
Value Now(int32_t every)
{
    return Value(current_time).Int() / every;
}

Value Frames(const Value& sprite)
{
    return sprite_get_number(sprite);
}

// Wraps the tick count to a valid frame: tick 10 on a four-frame sprite gives frame 2. The sprite
// needs at least one frame, since the count is the divisor.
Value Cycle(const Value& sprite, int32_t every)
{
    return Now(every) % Frames(sprite);
}

// The recolour shader when it compiled; without it the player's sprite is
// drawn as it is rather than not at all.
void Recoloured(const Value& sprite, const Value& frame, const Value& facing, const Value& angle)
{
    const bool shaded = shader_is_compiled_b(shd_velocity).Truth();
    if (shaded) shader_set_b(shd_velocity);
    // The reset sits in the clean-up step so that a failing draw cannot leave the shader on for
    // whatever is drawn next.
    try_finally([&] { draw_sprite_ext(sprite, frame, x, y, facing, 1, angle, kWhite, 1); },
                [&] {
                    if (shaded) shader_reset_b();
                });
}

// Pose, stretch and trail all come from the movement since dpx, dpy. A tie, standing still
// included, counts as horizontal.
void Dash(const Value& facing)
{
    const Value dx = Value(x) - Value(dpx), dy = Value(y) - Value(dpy);
    const bool horizontal = Value(abs(dx)) >= Value(abs(dy));
    const Value pose = horizontal ? Value(kDashSprite) : Value(kJumpSprite);
    Value d = shadow_spr(pose);
    // A negative result means there is no sprite of the rival's own for the pose, so the player's
    // is drawn, here without the recolour shader.
    if (d < Value(0)) d = pose;
    // The sign of 0 is 0, which would give the sprite no width, so a purely vertical dash takes
    // the row's facing.
    const Value dir = dx != Value(0) ? sign(dx) : facing;
    // Stretches along the movement and squashes across it. With dx 12 and dy 0, sx is 1 + 1 - 0 =
    // 2 and sy is 1 + 0 - 0.3 = 0.7; the caps keep both scales between 0.7 and 2 in size.
    const Value sx = dir * (1 + min(1, Value(abs(dx)) / 6) - min(0.3, Value(abs(dy)) * 0.05));
    const Value sy = 1 + min(1, Value(abs(dy)) / 6) - min(0.3, Value(abs(dx)) * 0.05);
    // Goes from the farthest copy to the nearest, so the stronger ones cover the fainter. With dx
    // 12 they lie 54, 36 and 18 pixels back at alpha 0.15, 0.3 and 0.45.
    for (int k = 3; k >= 1; --k) {
        draw_sprite_ext(d, 0, Value(x) - dx * k * 1.5, Value(y) - dy * k * 1.5, sx, sy, 0, kWhite, (4 - k) * 0.15);
    }
    draw_sprite_ext(d, horizontal ? Cycle(d, 60) : Value(0), x, y, sx, sy, 0, kWhite, 1);
}

void Saxophone(const Value& facing)
{
    // Switches between 0 and 1 every 15 counts of timr, making the bell bob by one pixel.
    const Value b = (Value(timr).Int() / 15) % 2;
    const Value f = facing;
    draw_set_colour(4235519);
    draw_line_width_b(Value(x) + 4 * f, Value(y) - 2, Value(x) + 6 * f, Value(y) + 5, 2);
    draw_line_width_b(Value(x) + 6 * f, Value(y) + 5, Value(x) + 9 * f, Value(y) + 2 - b, 2);
    draw_set_colour(kYellow);
    // Facing left, 8 * f and 11 * f become -8 and -11 and swap order; min and max keep the left
    // edge first.
    draw_rectangle(min(Value(x) + 8 * f, Value(x) + 11 * f), Value(y) - b, max(Value(x) + 8 * f, Value(x) + 11 * f),
                   Value(y) + 1 - b, false);
}

void Label(const Value& r)
{
    draw_set_font_b(fnt_small);
    draw_set_colour(8388736);
    Value text = ""_s;
    // A negative sg means no segment is current, and indexing sgs with it would fail.
    if (Value(sg) >= Value(0)) {
        const Value segment = Value(sgs)[Value(sg)];
        text = "seg "_s + Value(string(Value(segment[target_id]))) + " "_s + Value(key) + " "_s;
    }
    // hst indexes this array directly, so a further hold state needs a fourth tag.
    const Value tags = Array(""_s, " hold"_s, " ff"_s);
    text = text + Value(string(floor(i_))) + "/"_s + Value(string(fin)) + " "_s + Value(r[3]) + Value(tags[Value(hst)]);
    draw_text_b(Value(r[0]) + 10, Value(r[1]) - 24, text);
    draw_set_colour(kWhite);
}

// The pose is settled by overwriting: the row first, then the idle pose, leap, hop, flight and
// tumble, each replacing the one before. The order of these blocks is therefore their priority.
void DrawRival(const Value& r)
{
    const bool go = Value(started).Truth(), finished = Value(done).Truth();
    Value base = Value(r[4]) >= Value(0) ? Value(r[4]) : Value(kBody);
    Value frame = r[5];
    Value facing = r[6];
    const bool at_hold = Value(hst) == Value(1) && instance_exists(hold).Truth();
    const bool posed = at_hold || Value(sw) >= Value(0) || Value(stand).Truth();
    Value angle = 0;
    if (go && !finished && !posed && Value(fly) == Value(0) && Value(hl) == Value(0) && Value(lp) == Value(0) &&
        Value(dsh) == Value(0) && Value(r[3]) == "actor_state_grind_torv"_s &&
        (Value(r[2]) != Value(0) || Value(r[8]) != Value(0))) {
        // A sprite facing left is mirrored, so its angle needs half a turn more: moving straight
        // left gives 180, plus 180 is a full turn, and it stays upright. With both speeds at 0
        // there is no direction, and the angle stays 0.
        angle = Value(point_direction_b(0, 0, Value(r[2]), Value(r[8]))) + (facing < Value(0) ? 180 : 0);
    }
    if (finished || !go || posed) {
        base = kBody;
        frame = Cycle(kBody, 120);
        if ((finished || posed) && instance_exists(obj_tumbo).Truth()) {
            facing = Value(Value(obj_tumbo)[race::x]) < Value(x) ? -1 : 1;
        }
        if (!go && Value(pre) == Value(1)) {
            base = kRunSprite;
            frame = Cycle(kRunSprite, 100);
            facing = Value(tx) < Value(x) ? -1 : 1;
        } else if (!go && Value(pre) == Value(2)) {
            facing = 1;
        }
    }
    if (go && (Value(hl) > Value(0) || Value(lp) > Value(0))) {
        base = kJumpSprite;
        frame = 0;
        // While lp is above 0, lr1 has to be a valid row index; the rival faces from lx0 towards
        // that row's x.
        if (Value(lp) > Value(0)) facing = Value(Value(Value(rows)[Value(lr1)])[0]) < Value(lx0) ? -1 : 1;
    }
    const bool hopping = finished && instance_exists(perch).Truth() && Value(hop) < Value(hop_t);
    if (hopping) {
        base = kJumpSprite;
        frame = 0;
        facing = Value(Value(perch)[race::x]) < Value(x) ? -1 : 1;
    }
    if (Value(fly) > Value(0)) {
        const bool hit = Value(fly) == Value(1);
        base = hit ? Value(kHurtSprite) : Value(kBody);
        frame = hit ? Value(0) : Cycle(kBody, 120);
        facing = -Value(kd);
    }
    if (Value(sp) > Value(0)) {
        base = kHurtSprite;
        frame = 0;
        facing = -Value(kd);
    }
    Value mapped = shadow_spr(base);
    if (mapped == Value(spr_velocity_run)) {
        // The clamp keeps the index inside the ten entries. A frame of 7.6 becomes 7 and shows run
        // frame 5.
        frame = kRunFrames[Value(clamp(floor(frame), 0, 9)).Int()];
    } else if (mapped >= Value(0) && Frames(mapped) != Frames(base)) {
        // Scales the position to the other frame count: frame 5 of 10 on a four-frame sprite gives
        // floor(5 * 4 / 10) = 2.
        frame = floor(frame * Frames(mapped) / Frames(base));
    }
    if (!go && Value(pre) == Value(2)) {
        // Looked up by name, so a missing sprite gives a negative index and the idle pose chosen
        // above stays.
        const Value t = asset_get_index("spr_velocity_taunt"_s);
        if (t >= Value(0)) {
            mapped = t;
            frame = Cycle(t, 120);
        }
    }
    const bool resting = finished && !hopping && Value(sp) == Value(0);
    const bool defeat = resting && Value(won) == Value(true);
    const bool sax = (resting && !defeat) || (at_hold && Value(Value(hold)[pose]) == "sax"_s);
    const bool horn = Value(sax_spr) != Value(noone);
    if (sax && horn) {
        mapped = sax_spr;
        frame = Value(timr).Int() / 8;
    }
    // Called on each pass through here, with false as well as true. A hold with the sax pose shows
    // the instrument but passes false, because the rival has not finished.
    sax_play(sax && finished);
    if (defeat) {
        mapped = spr_velocity_defeat;
        frame = Value(timr).Int() / 8;
    }
    const Value shown = mapped >= Value(0) ? mapped : base;
    if (Value(dsh) > Value(0) && Value(fly) == Value(0)) {
        // A dash hides the hurt flash but gives way to a flight.
        Dash(facing);
    } else if (Value(hurt) > Value(0) && (Value(hurt).Int() / 3) % 2 == 1) {
        gpu_set_fog_b(true, kWhite, 0, 1);
        try_finally([&] { draw_sprite_ext(shown, frame, x, y, facing, 1, angle, kWhite, 1); },
                    [&] { gpu_set_fog_b(false, 0, 0, 1); });
    } else if (mapped >= Value(0)) {
        draw_sprite_ext(mapped, frame, x, y, facing, 1, angle, kWhite, 1);
    } else {
        Recoloured(base, frame, facing, angle);
    }
    if (sax && !horn) Saxophone(facing);
    if (sax) draw_set_colour(kWhite);
    if (Value(hitbox_visible_g).Truth()) Label(r);
}

} // namespace

void Draw()
{
    line(1);
    if (!Value(show).Truth() || Value(rows).ArrayLength() < 1) return;
    line(2);
    // The playback position can be fractional, so it is floored to a row; it must stay below the
    // length of rows.
    const Value r = Value(rows)[floor(i_)];
    line(3);
    // A row flagged in column 7 is hidden while the underground layer is. Flights, leaps and the
    // finish are exempt, because their position no longer comes from that row.
    if (Value(started).Truth() && !Value(done).Truth() && Value(fly) == Value(0) && Value(hl) == Value(0) &&
        Value(lp) == Value(0) && Value(r[7]).Truth() && !layer_get_visible("TilesUnderground"_s).Truth()) {
        return;
    }
    line(4);
    // The plain water object, the first of the water types (its kinds
    // derived from it count too, as instance_place counts them).
    Value pool = noone;
    // instance_place tests with the caller's mask, so the body sprite is lent for the one call and
    // the old mask put back even on an error.
    const Value saved = mask_index;
    try_finally(
        [&] {
            mask_index = kBody;
            pool = instance_place_b(x, y, obj_water);
        },
        [&] { mask_index = saved; });
    const bool in_water = pool != Value(noone);
    if (!in_water) {
        DrawRival(r);
        return;
    }
    // One less than the background depth draws just in front of it. The clean-up returns to the
    // rival's own depth, so later drawing is not left at the pool's.
    gpu_set_depth(Value(Value(QV)[background_depth_v]) - 1);
    try_finally([&] { DrawRival(r); }, [&] { gpu_set_depth(depth); });
}

} // namespace game::race::rival

namespace game {

void Object_obj_shadow_Draw_0()
{
    race::rival::Draw();
}

} // namespace game
