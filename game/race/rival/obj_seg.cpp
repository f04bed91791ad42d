// obj_seg, the segment marker: an area of the course with one segment's
// settings (or a rekey area's), for the developer recording tools. It draws
// only in the developer display: its area and label, and, on its first
// instance, the tools' message line at the top of the view.

#include "game/race/rival/RivalNames.h"

namespace game::race::rival::marker {

inline Var rate_v{"rate"};
inline GlobalVar world_msg{"world_msg"}, world_msg_t{"world_msg_t"};
inline Builtin draw_set_font{"draw_set_font"}, draw_set_halign{"draw_set_halign"}, draw_text{"draw_text"},
    draw_text_ext{"draw_text_ext"}, variable_global_exists{"variable_global_exists"};

constexpr double kBlack = 0;
constexpr int kCentre = 1, kLeft = 0;

void PreCreate()
{
    line(1);
    event_inherited();
    line(2);
    kind = "seg"_s;
    seg = 1;
    branch = ""_s;
    keys = ""_s;
    vars = ""_s;
    wait_ = ""_s;
    rate_v = 1;
    lead = 48;
}

void Draw()
{
    line(1);
    if (!hitbox_visible.get().Truth()) return;
    const bool rekey_area = Value(kind) == "rekey"_s;
    draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, rekey_area ? kYellow : kWhite, 0.6);
    line(2);
    draw_set_font(fnt_small);
    draw_set_colour(rekey_area ? kYellow : kGreen);
    line(3);
    Value label = rekey_area ? Value("r"_s) : Value(""_s);
    label = label + string(seg) + Value(branch);
    if (Value(keys) != ""_s) label = label + " "_s + Value(keys);
    draw_text(Value(x) + 2, Value(y) - 10, label);
    line(4);
    draw_set_colour(kWhite);
}

void DrawEnd()
{
    line(1);
    if (!variable_global_exists("world_msg"_s).Truth()) return;
    if (!(world_msg_t.get() > Value(0))) return;
    if (Value(id) != Value(Value(instance_find(obj_seg, 0))[id])) return;
    line(2);
    draw_set_font(fnt_small);
    draw_set_halign(kCentre);
    line(3);
    const Value manager = Value(QV);
    const Value cx = manager[cam_x], cy = manager[cam_y], cw = manager[cam_w];
    draw_set_colour(kBlack);
    draw_text_ext(cx + cw / 2 + 1, cy + 9, world_msg.get(), -1, cw - 16);
    line(4);
    draw_set_colour(kGreen);
    draw_text_ext(cx + cw / 2, cy + 8, world_msg.get(), -1, cw - 16);
    line(5);
    draw_set_halign(kLeft);
    draw_set_colour(kWhite);
}

} // namespace game::race::rival::marker

namespace game {

void Object_obj_seg_PreCreate_0()
{
    race::rival::marker::PreCreate();
}

void Object_obj_seg_Draw_0()
{
    race::rival::marker::Draw();
}

void Object_obj_seg_Draw_73()
{
    race::rival::marker::DrawEnd();
}

} // namespace game
