// obj_shape_spawner: lays a jittered grid of background shapes over the
// game manager's camera rectangle, one shape at a random point of each
// cell, on its own layer. It spawns by itself only in the title and the
// level-select rooms; the manager and the slime wipe call Spawn elsewhere.

#include "game/ui/FrontEndNames.h"
#include "gen/CodeUnits.h"

namespace game {

void Object_obj_shape_spawner_PreCreate_0()
{
    using namespace kit;
    using namespace ui::front;
    line(1);
    event_inherited();
    line(2);
    x_count = 10;
    y_count = 6;
    x_margin = 0;
    y_margin = 0;
    x_offset = 0;
    y_offset = 0;
}

void Object_obj_shape_spawner_Create_0()
{
    using namespace kit;
    using namespace ui::front;
    line(1);
    event_inherited();
    line(2);
    Spawn = method(anon_40_1_40_qvl_Object_obj_shape_spawner_Create_0);
}

// Spawn(): rows outer, columns inner; each shape lands in its cell widened
// by the margins to the left and above only. Every call adds a full grid.
kit::Value Script_anon_40_1_40_qvl_Object_obj_shape_spawner_Create_0(kit::Args)
{
    using namespace kit;
    using namespace ui::front;
    line(1);
    Value cw, ch, cx, cy;
    with(QV, [&] {
        cw = Value(cam_w);
        ch = Value(cam_h);
        cx = Value(cam_x);
        cy = Value(cam_y);
    });
    line(2);
    x_incr = cw / x_count;
    y_incr = ch / y_count;
    line(3);
    const Value rows = floor_of(y_count), columns = floor_of(x_count);
    for (Value j = 0; j < rows; j += 1) {
        for (Value i = 0; i < columns; i += 1) {
            const Value px = Value(x_offset) + cx + Value(x_incr) * i - x_margin + random(Value(x_incr) + x_margin);
            const Value py = Value(y_offset) + cy + Value(y_incr) * j - y_margin + random(Value(y_incr) + y_margin);
            instance_create_layer(px, py, layer, obj_shapes);
        }
    }
    return Value();
}

// Room Start: only the title and the level select fill themselves.
void Object_obj_shape_spawner_Other_4()
{
    using namespace kit;
    using namespace ui::front;
    line(1);
    if (Value(room) == Value(rm_title) || Value(room) == Value(rm_lvl_select)) Spawn();
}

} // namespace game
