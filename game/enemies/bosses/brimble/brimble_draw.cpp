// The Brimble boss drawn: the electric shield outline on a trail surface
// that fades a little every frame, the zap bolts to a thrown player, the
// blaster's back while the laser attack runs, the bobbing body, the
// blaster's front with the muzzle puff, and the cage while it comes down
// and waits. The shield breath update makes the ring breathe and advances
// the frame counter the drawing bobs by.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/enemies/bosses/brimble/BrimbleMethods.h"
#include "game/kit/PixelBoxes.h"
#include "game/kit/SurfaceFacts.h"

namespace game {

namespace enemies::bosses::brimble::draw {

constexpr double kShadowColour = 0x151515, kWhite = 0xFFFFFF;
// The outline's three blues and the zap's fresh light blue.
constexpr double kArcColours[3] = {0xCA4A02, 0x805200, 0x4B6000};
constexpr double kZapDeep = 0xCA4A02, kZapFresh = 0xFFD800;
constexpr double kSlimeGreen = 0x12D68C;
// The trail surface is half as large again as the view.
constexpr double kSurfaceScale = 1.5;
// The fade's subtracted grey at one tenth.
constexpr double kFadeAlpha = 0.1;
// Blend modes.
constexpr double kBlendNormal = 0, kBlendAdd = 1, kBlendSubtract = 3;
// The cage strip's frames.
constexpr double kCageFrame = 80, kCageFrames = 4, kCageRate = 0.1;

// A sprite frame with its flat shadow, 2 pixels right and down.
void WithShadow(const Value& sprite, const Value& frame, const Value& px, const Value& py, const Value& sx,
                const Value& sy, const Value& colour)
{
    draw_sprite_ext(sprite, frame, px + 2, py + 2, sx, sy, 0, kShadowColour, 0.5);
    draw_sprite_ext(sprite, frame, px, py, sx, sy, 0, colour, 1);
}

// Outside this box of its pixels the trail surface is clear (0, 0, 0, 0):
// only the outlines add to it, and the fade keeps a clear pixel clear.
kit::SurfaceFacts<kit::PixelBox, 4> trail_content;

// Room-space draws over the box of a surface's pixels that sit at (ox, oy),
// a texel of margin around it for filtering, kept to the pixels it lands on.
kit::PixelBox SurfacePixels(const kit::PixelBox& box, double ox, double oy)
{
    return kit::room_box_pixels(ox + box.x - 2, oy + box.y - 2, ox + box.x + box.w + 2, oy + box.y + box.h + 2, 1);
}

// The fade of the trail drawn the frame before, over the part of the
// target surface the trail has reached, under the drawing state it found.
void FadeTrail(const kit::PixelBox& content)
{
    const Value colour = draw_get_colour(), alpha = draw_get_alpha(), alpha_test = gpu_get_alphatestenable();
    gpu_set_blendmode(kBlendSubtract);
    draw_set_colour(kShadowColour);
    gpu_set_alphatestenable(false);
    draw_set_alpha(kFadeAlpha);
    const kit::PixelBox saved = kit::scissor_get();
    kit::scissor_set(kit::pixel_box_intersect(saved, content));
    const Value manager = QV;
    draw_rectangle(0, 0, manager[cam_w_orig] * kSurfaceScale, manager[cam_h_orig] * kSurfaceScale, false);
    kit::scissor_set(saved);
    draw_set_colour(colour);
    gpu_set_alphatestenable(alpha_test);
    draw_set_alpha(alpha);
}

// The shield trail: the trail of the frames before faded once, this
// frame's outline drawn into the surface, and the surface drawn. Fading
// at the start of the next frame rather than at the end of this one writes
// the surface the same way in the same order, with one switch of target a
// frame fewer. A clear pixel of the surface draws nothing and stays clear,
// so the drawing and the fade keep to the part the outlines have reached.
void ShieldTrail()
{
    const Value manager = QV;
    if (!surface_exists(shield_surf).Truth()) {
        shield_surf = surface_create(manager[cam_w_orig] * kSurfaceScale, manager[cam_h] * kSurfaceScale);
        shield_clear = true;
    }
    const kit::PixelBox* known = trail_content.Find(shield_surf);
    gpu_set_ztestenable(false);
    surface_set_target(shield_surf);
    kit::PixelBox content = known != nullptr ? *known : kit::scissor_get();
    if (Value(shield_clear).Truth()) {
        // A cleared surface is what fading it would leave.
        draw_clear_alpha(0, 0);
        shield_clear = false;
        content = {};
    } else {
        FadeTrail(content);
    }
    gpu_set_blendmode(kBlendAdd);
    const Value now = current_time;
    const Value base = now / 400, spin = now / 150;
    const double a = std::numbers::pi / 3;
    Value points = Array();
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (int32_t i = 0; i < 6; ++i) {
        const Value angle = base + a * i;
        const Value px = PolygonCosine(choose(5, 7), angle, spin);
        const Value py = PolygonSine(choose(4, 6, 8), angle, spin);
        const Value r = Value(shield_radii) * 0.55;
        const Value fx = r * px * random_range(0.9, 1.1) - manager[cam_x];
        const Value fy = r * py * random_range(0.9, 1.1) - manager[cam_y];
        const Value col = choose(kArcColours[0], kArcColours[1], kArcColours[2]);
        array_push(points, Struct({{point_x, fx}, {point_y, fy}, {point_col, col}}));
        left = std::min(left, fx.Real());
        right = std::max(right, fx.Real());
        top = std::min(top, fy.Real());
        bottom = std::max(bottom, fy.Real());
    }
    {
        // The outline's width reaches out on both sides of each edge.
        const double ox = Value(x).Real(), oy = Value(y).Real(), width = Value(count).Real();
        content = kit::pixel_box_union(content, kit::room_box_pixels(ox + left - width, oy + top - width,
                                                                      ox + right + width, oy + bottom + width, 1));
    }
    array_reduce(points, method(ShieldLineFn), array_last(points));
    surface_reset_target();
    trail_content.Note(shield_surf, content);
    gpu_set_blendmode(kBlendNormal);
    {
        const kit::PixelBox saved = kit::scissor_get();
        const Value cx = manager[cam_x], cy = manager[cam_y];
        kit::scissor_set(kit::pixel_box_intersect(saved, SurfacePixels(content, cx.Real(), cy.Real())));
        draw_surface(shield_surf, cx, cy);
        kit::scissor_set(saved);
    }
    draw_set_colour(kWhite);
    gpu_set_alphatestenable(true);
    draw_set_alpha(1);
    gpu_set_ztestenable(true);
}

// The three zap bolts from the boss to the player.
void ZapBolts()
{
    const Value player = obj_tumbo;
    const Value tx = player[x], ty = player[y];
    const Value d = point_direction(x, y, tx, ty);
    const Value amt = min(1, Value(zap_t) / zap_hold);
    const Value zap_colour = merge_colour(kZapDeep, kZapFresh, amt);
    gpu_set_ztestenable(false);
    const Value now = current_time;
    for (int32_t j = 0; j < 3; ++j) {
        const int32_t segments = 7 + j;
        const Value amplitude = amt * (4 + j * 3);
        const double speed = 0.4 + j * 0.25;
        Value px = x, py = y;
        for (int32_t k = 1; k <= segments; ++k) {
            const double t = static_cast<double>(k) / segments;
            Value off = 0;
            if (k != segments) off = dsin(now * speed + k * 70 + j * 120) * amplitude + random_range(-2, 2);
            const Value nx = lerp(x, tx, t) + lengthdir_x(off, d + 90);
            const Value ny = lerp(y, ty, t) + lengthdir_y(off, d + 90);
            draw_line_width_colour(px, py, nx, ny, 2 - j * 0.5, kZapDeep, zap_colour);
            px = nx;
            py = ny;
        }
    }
    gpu_set_ztestenable(true);
}

bool AttackShowing()
{
    return Value(puff_i) >= 0 || Value(sprite_index) == kFireSprite;
}

// The blaster's back: mirrored, stretched with the last laser's growth.
void BlasterBack()
{
    Value sc = 1;
    const Value bs = blaster_scale;
    with(obj_brimble_slime_laser, [&] { sc = max(1, bs * Value(curr_height) / start_height); });
    const Value by = Value(y) + laser_y + dsin(Value(timr2) * 1.1) * bob_amt;
    WithShadow(kBlasterSprite, 0, Value(x) + laser_x - blaster_back_off, by, -Value(blaster_back_x), sc, kWhite);
}

// The blaster's front and the looping muzzle puff.
void BlasterFront()
{
    const Value lx = Value(x) + laser_x, ly = Value(y) + laser_y + bob_y;
    gpu_set_ztestenable(false);
    WithShadow(kBlasterSprite, 0, lx, ly, 1, 1, kWhite);
    if (Value(puff_i) >= 0) {
        Value advanced = Value(puff_i) + sprite_get_speed(kPuffSprite) / game_get_speed(0);
        advanced %= sprite_get_number(kPuffSprite);
        puff_i = advanced;
        WithShadow(kPuffSprite, puff_i, lx - puff_off, ly, -1, 1, kSlimeGreen);
    }
    gpu_set_ztestenable(true);
}

// The cage's strip frame at the cage, with its shadow.
void CageStrip()
{
    Value next = Value(cage_i) + kCageRate;
    next %= kCageFrames;
    cage_i = next;
    gpu_set_ztestenable(false);
    const Value held = cage;
    const Value left = floor_of(cage_i) * kCageFrame;
    draw_sprite_part_ext(kCageStrip, 0, left, 0, kCageFrame, kCageFrame, held[x] - 38, held[y] - 78, 1, 1, kShadowColour,
                         0.5);
    draw_sprite_part(kCageStrip, 0, left, 0, kCageFrame, kCageFrame, held[x] - 40, held[y] - 80);
    gpu_set_ztestenable(true);
}

} // namespace enemies::bosses::brimble::draw

void Object_obj_boss_brimble_Draw_0()
{
    using namespace enemies::bosses::brimble;
    using namespace enemies::bosses::brimble::draw;
    line(1);
    ShieldTrail();
    line(2);
    if (Value(zap_t) > 0 && instance_exists(obj_tumbo).Truth()) ZapBolts();
    line(3);
    if (AttackShowing()) BlasterBack();
    line(4);
    bob_y = dsin(Value(timr2) * 1.1) * bob_amt;
    y += bob_y;
    event_inherited();
    y -= bob_y;
    line(5);
    if (instance_exists(obj_brimble_slime_laser).Truth() || AttackShowing()) BlasterFront();
    line(6);
    const Value stage = cage_stage;
    if ((stage == 1 || stage == 2) && IsLive(cage)) CageStrip();
}

// The shield line callback: one outline edge from prev to cur; cur goes on.
kit::Value Script_anon_40_1_40_qvl_Object_obj_boss_brimble_Draw_0(kit::Args args)
{
    using namespace enemies::bosses::brimble;
    line(1);
    const Value prev = args[0], cur = args[1];
    draw_line_width_colour(Value(x) + prev[point_x], Value(y) + prev[point_y], Value(x) + cur[point_x],
                           Value(y) + cur[point_y], count, prev[point_col], cur[point_col]);
    line(2);
    return cur;
}

// The shield breath update: the ring's radius swings slowly; the frame
// counter moves on.
kit::Value Script_anon_40_9983_40_qvl_Object_obj_boss_brimble_Create_0(kit::Args)
{
    using namespace enemies::bosses::brimble;
    line(1);
    shield_radii -= cos_of(Value(timr2) * 0.0416666) * 0.3;
    line(2);
    timr2 += 1;
    return kit::Value();
}

} // namespace game
