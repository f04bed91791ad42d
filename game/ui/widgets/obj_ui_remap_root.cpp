// The key-remap root obj_ui_remap_root: makes the column of remap buttons
// below itself (action, jump, cancel, then the direction cluster, 24 pixels
// apart) and destroys them when it goes.

#include "game/kit/Kit.h"
#include "game/ui/WidgetNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace ui::widgets::remap_root {

Var action{"action"}, jump{"jump"}, cancel{"cancel"}, move_cluster{"move_cluster"}, input_verb{"input_verb"},
    is_control_cluster{"is_control_cluster"};

constexpr double kRowHeight = 24;

} // namespace ui::widgets::remap_root

void Object_obj_ui_remap_root_Create_0()
{
    using namespace ui::widgets;
    using namespace ui::widgets::remap_root;
    line(1);
    action = instance_create_layer(x, y, layer, obj_ui_button_remap, Struct({{input_verb, integer(6)}}));
    line(2);
    jump = instance_create_layer(x, y + kRowHeight, layer, obj_ui_button_remap, Struct({{input_verb, integer(9)}}));
    line(3);
    cancel =
        instance_create_layer(x, y + 2 * kRowHeight, layer, obj_ui_button_remap, Struct({{input_verb, integer(5)}}));
    line(4);
    move_cluster = instance_create_layer(x, y + 3 * kRowHeight, layer, obj_ui_button_remap,
                                         Struct({{is_control_cluster, true}}));
}

void Object_obj_ui_remap_root_CleanUp_0()
{
    using namespace ui::widgets;
    using namespace ui::widgets::remap_root;
    line(1);
    instance_destroy(action);
    instance_destroy(jump);
    instance_destroy(cancel);
    instance_destroy(move_cluster);
}

} // namespace game
