// The design note obj_design_note: a marker and a line of text that level
// designers place; drawn only in the debug view (global.hitbox_visible).

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::design_note {

namespace {

using namespace kit;

Var text{"text"}, x{"x"}, y{"y"}, id{"id"};
GlobalVar hitbox_visible{"hitbox_visible"};

Builtin variable_instance_exists{"variable_instance_exists"}, draw_get_font{"draw_get_font"},
    draw_set_font{"draw_set_font"}, draw_set_colour{"draw_set_colour"}, draw_sprite{"draw_sprite"},
    draw_text{"draw_text"};

// The debug console's font.
constexpr double kConsoleFont = 9;

} // namespace

} // namespace core::design_note

void Object_obj_design_note_PreCreate_0()
{
    using namespace core::design_note;
    line(1);
    text = ""_s;
}

void Object_obj_design_note_Create_0()
{
    using namespace core::design_note;
    line(1);
    if (!variable_instance_exists(id, "text"_s)) text = ""_s;
}

void Object_obj_design_note_Draw_0()
{
    using namespace core::design_note;
    line(1);
    if (!hitbox_visible) return;
    const Value font = draw_get_font();
    line(2);
    draw_set_font(kConsoleFont);
    draw_set_colour(0x00FFFF);
    line(3);
    draw_sprite(spr_design_note, 0, x, y);
    line(4);
    draw_text(Value(x) + Value(5), Value(y) - Value(4), text);
    line(5);
    draw_set_colour(0xFFFFFF);
    draw_set_font(font);
}

} // namespace game
