// The second half of obj_tv's Draw: the player's two running totals in the
// bottom-right corner, and for the selected level either its record (carts
// found, a thumbs level's badge and cart, the thumbs rating) or, for a level
// still closed for want of carts or thumbs, what opens it.

#include "game/ui/LevelSelectNames.h"
#include "game/ui/TvScreen.h"

namespace game {

namespace level_select_records {

using namespace kit;
using namespace level_select;

// The totals: carts above thumbs, shaking for the frames after an arrow
// press.
void DrawTotals(const Shared& shared, const Value& cart_image, const Value& thumb_image)
{
    line(70);
    const Value manager = Value(QV);
    const Value slot = static_get(SaveFile)[active_slot];
    const Value carts = slot[total_game_carts], thumbs = slot[total_thumbs_up];
    const Value right = Value(manager[cam_x]) + manager[cam_w];
    const Value bottom = Value(manager[cam_y]) + manager[cam_h];
    line(71);
    Value markup = "[fa_bottom][fa_right][fnt_wack]"_s;
    if (button_pressed_timer > 0.5) markup += "[jitter]"_s;
    button_pressed_timer -= 1;
    line(72);
    dozadovi_anim_jitter(Value(5) / 6, 1.2, Value(1) / 3);
    line(73);
    Value cart_text = dozadovi(string_of("[offset, 1.5]{0}{1}{2}{3}{4}[offsetPop]"_s, markup, shared.prefix, carts,
                                         shared.suffix, cart_image),
                               undefined);
    cart_text = cart_text[set_animation_time](shared.frame_time);
    cart_text = cart_text[shadow](c_black, 0.5);
    Value thumb_text =
        dozadovi(string_of("{0}{1}{2}{3}{4}"_s, markup, shared.prefix, thumbs, shared.suffix, thumb_image), undefined);
    thumb_text = thumb_text[set_animation_time](shared.frame_time);
    thumb_text = thumb_text[shadow](c_black, 0.5);
    line(74);
    thumb_text[draw](right, bottom - 2);
    cart_text[draw](right, bottom - thumb_text[get_height]());
}

// A thumbs level's badge and cart: grey and still until its first cart is
// found, animated in colour after.
void DrawBadges(const Shared& shared, const Value& record)
{
    line(80);
    const Value manager = Value(QV);
    const Value bx = Value(manager[cam_x]) + Value(manager[cam_w]) / 2;
    const Value by = Value(manager[cam_y]) + manager[cam_h] - 31;
    const bool has = Value(array_length(record[game_carts_found])) > Value(0);
    line(81);
    const Value ztest = gpu_get_ztestenable();
    gpu_set_ztestenable(false);
    line(82);
    Value frame = has ? div(current_time, 100) % sprite_get_number(badge_sprite) : Value(0);
    draw_sprite_ext(badge_sprite, frame, bx - 10 + 1, by + 8 + 1, 0.6, 0.6, shared.wobble, c_black, 0.5);
    if (!has) GreySetup(1);
    draw_sprite_ext(badge_sprite, frame, bx - 10, by + 8, 0.6, 0.6, shared.wobble, c_white, 1);
    shader_reset();
    line(83);
    frame = has ? div(current_time, 120) % sprite_get_number(large_cart) : Value(0);
    draw_sprite_ext(large_cart, frame, bx + 10 - 11.75 + 1, by - 3.25 + 1, 0.5, 0.5, shared.wobble, c_black, 0.5);
    if (!has) GreySetup(1);
    draw_sprite_ext(large_cart, frame, bx + 10 - 11.75, by - 3.25, 0.5, 0.5, shared.wobble, c_white, 1);
    shader_reset();
    line(84);
    gpu_set_ztestenable(ztest);
}

// The thumbs rating: the thumbs won, then the empty ones, each popping in a
// frame after the one before; none at all for a rating not to be shown.
void DrawRating(const Shared& shared, const Value& writer)
{
    line(90);
    const Value manager = Value(QV);
    const Value up = writer[GetThumbsCount]();
    const Value down = Value(5) - up;
    const Value spacers = Array(" "_s, " "_s, " "_s, " "_s);
    const Value age = abs_of(static_timer);
    line(91);
    dozadovi_anim_wobble(4, Value(1) / 15);
    Value markup = "[fa_center][wobble]"_s;
    line(92);
    if (up >= Value(6)) return;
    const Value width = sprite_get_width(thumb_icon);
    const auto append = [&](const Value& icon) {
        const Value r = array_length(spacers);
        markup += GenDropShadowTextImage(icon, width * r / 2, 0, clamp((age - 4 + r) / 8, 0, 0.5), undefined);
        const Value spacer = r > Value(0) ? array_pop(spacers) : Value(""_s);
        markup += string_of("[scale, 0.5]{0}[/s]"_s, spacer);
    };
    for (Value n = 0; n < up; n += 1) append(thumb_icon);
    for (Value n = 0; n < down; n += 1) append(empty_thumb_icon);
    line(93);
    Value text = dozadovi(markup, undefined);
    text = text[set_animation_time](shared.frame_time);
    text = text[transform](1, 1, shared.wobble);
    text[draw](Value(manager[cam_x]) + Value(manager[cam_w]) / 2 - width * 0.75 + shared.wobble,
               Value(manager[cam_y]) + manager[cam_h] - 34);
}

// The open level's record, once the screen is clear.
void DrawRecord(const Shared& shared, const Value& cart_image)
{
    line(100);
    const Value record = static_get(SaveFile)[GetLevelDataV2]();
    if (record.IsUndefined() || record == Value(false)) return;
    line(101);
    const Value data = level_data;
    const Value total = is_struct(data).Truth() ? struct_get_from_hash(data, total_cartridges) : Value();
    if (!total.IsUndefined() && total >= Value(1)) {
        Value text = dozadovi(string_of("[fa_right][fnt_wack][offset, 62, 14]{0}/{1}{2}[offsetPop]"_s,
                                        array_length(record[game_carts_found]), total, cart_image),
                              undefined);
        text = text[transform](1, 1, shared.wobble);
        text = text[set_animation_time](shared.frame_time);
        text = text[shadow](c_black, 0.5);
        text[draw](x, y);
    }
    line(102);
    const Value writer = record[GenerateRecordWriter]();
    line(103);
    if (struct_get_from_hash(level_struct, uses_thumbs).Truth()) {
        DrawBadges(shared, record);
    } else if (!writer.IsUndefined() && writer != Value(false) && Value(level_address) != Value("rm_brimble"_s)) {
        DrawRating(shared, writer);
    }
}

// A level closed for want of carts or thumbs: the icon and the count that
// opens it, also while the static runs.
void DrawRequirement(const Shared& shared)
{
    line(110);
    const Value manager = Value(QV);
    const bool thumbs = struct_get_from_hash(level_struct, uses_thumbs).Truth();
    const Value icon = thumbs ? Value(empty_thumb_icon) : Value(large_cart);
    const Value icon_width = sprite_get_width(icon) + (thumbs ? Value(-3) : Value(8));
    const Value icon_height = sprite_get_height(icon);
    line(111);
    const Value image_text =
        string_of("{0}"_s, GenDropShadowTextImage(icon, icon_width, -icon_height / 2, undefined, undefined));
    line(112);
    Value text = dozadovi(string_of("[fa_right]{0}[fa_left][fnt_wack][offset, 5, {1}]{2}{3}"_s, image_text,
                                    -icon_height, shared.prefix, struct_get_from_hash(level_struct, unlock_requirement)),
                          undefined);
    text = text[transform](1, 1, shared.wobble);
    text = text[set_animation_time](shared.frame_time);
    text = text[shadow](c_black, 0.5);
    text[draw](Value(manager[cam_x]) + Value(manager[cam_w]) / 2, Value(manager[cam_y]) + Value(manager[cam_h]) / 2);
}

} // namespace level_select_records

namespace level_select {

void DrawRecords(const Shared& shared)
{
    using namespace level_select_records;
    line(70);
    const Value cart_image = GenDropShadowTextImage(cart_icon, 1, -6, 0.5, undefined);
    const Value thumb_image = GenDropShadowTextImage(thumb_icon, 1, -8, 0.5, undefined);
    DrawTotals(shared, cart_image, thumb_image);
    line(100);
    const bool idle = Value(state) == Value(main_update);
    if (shared.open && idle && static_timer <= 0) {
        DrawRecord(shared, cart_image);
    } else if (!shared.open && idle && Value(shared.entry[reason]) == Value(4)) {
        DrawRequirement(shared);
    }
}

} // namespace level_select

} // namespace game
