// The key-remap button obj_ui_button_remap: a localised label and the icon of
// one verb's gamepad binding, or, for the direction cluster, of the current
// scheme; the cluster button also carries the flip that moves menu
// navigation between the d-pad and the face buttons. Its Create replaces the
// base widget's: a button needs only the focus flag and an idle Tick.
//
// A saved flipped scheme comes back with the save file's bindings, so a new
// button starts flipped when the save says the scheme is: starting from the
// d-pad scheme, its first flip would move the wrong cluster.
//
// An icon that is no sprite (the library gives text for a binding it has no
// sprite for) shows the missing-icon sprite: sprite_get_name would stop the
// Draw.

#include "game/core/ManagerNames.h"
#include "game/kit/Kit.h"
#include "game/ui/WidgetNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace ui::widgets::button_remap {

Var input_verb{"input_verb"}, is_control_cluster{"is_control_cluster"}, is_flipped{"is_flipped"},
    text_token{"text_token"}, on_press_cb{"on_press_cb"}, remap_nav_cluster{"remap_nav_cluster"},
    selected_lang{"selected_lang"}, settings{"settings"}, keybinds{"keybinds"}, flip_scheme{"flip_scheme"},
    jump{"jump"}, action{"action"}, cancel{"cancel"}, draw{"draw"}, save{"save"},
    reverse_binds_enabled{"reverse_binds_enabled"};
// The flip's records: a direction's button on each scheme, and the names of
// the two schemes' fields.
Var left{"left"}, right{"right"}, up{"up"}, down{"down"}, dpad{"dpad"}, buttons{"buttons"},
    nav_menu_cluster{"nav_menu_cluster"}, verbIndex{"verbIndex"}, alternate{"alternate"};
GlobalVar small_font{"small_font"};
Builtin variable_struct_get{"variable_struct_get"}, variable_clone{"variable_clone"},
    sprite_get_name{"sprite_get_name"}, array_length{"array_length"}, is_handle{"is_handle"},
    sprite_exists{"sprite_exists"};

constexpr double kVerbUp = 0, kVerbDown = 1, kVerbLeft = 2, kVerbRight = 3, kVerbCancel = 5, kVerbAction = 6,
                 kVerbJump = 9;

} // namespace ui::widgets::button_remap

void Object_obj_ui_button_remap_PreCreate_0()
{
    using namespace ui::widgets;
    using namespace ui::widgets::button_remap;
    line(1);
    event_inherited();
    line(2);
    input_verb = integer(5);
    is_control_cluster = false;
}

void Object_obj_ui_button_remap_Create_0()
{
    using namespace ui::widgets;
    using namespace ui::widgets::button_remap;
    line(1);
    is_flipped = Value(Value(static_get(SaveFile)[save])[reverse_binds_enabled]).Truth();
    has_focus = false;
    remap_nav_cluster = method(anon_40_150_40_qvl_Object_obj_ui_button_remap_Create_0);
    line(2);
    const Value labels = Value(Value(Value(QV)[selected_lang])[settings])[keybinds];
    line(3);
    text_token = Struct({});
    line(4);
    if (Value(is_control_cluster).Truth()) {
        text_token = labels[flip_scheme];
        on_press_cb = remap_nav_cluster;
    } else {
        const Value verb = input_verb;
        if (verb == kVerbJump) {
            text_token = labels[jump];
        } else if (verb == kVerbAction) {
            text_token = labels[action];
        } else if (verb == kVerbCancel) {
            text_token = labels[cancel];
        }
    }
    line(5);
    Tick = method(anon_40_2024_40_qvl_Object_obj_ui_button_remap_Create_0);
}

// Draw: "[font]label [icon]" by the text library at the camera's corner plus
// the button's offset, then the base widget's Draw. The cluster's icon is
// the scheme's (spr_menu_527 the d-pad's, spr_menu_529 the face buttons'),
// whatever the bindings.
void Object_obj_ui_button_remap_Draw_0()
{
    using namespace ui::widgets;
    using namespace ui::widgets::button_remap;
    line(1);
    Value icon = InputIconGet(input_verb, 0, 0);
    line(2);
    if (Value(is_control_cluster).Truth()) {
        icon = Value(Value(is_flipped).Truth() ? spr_menu_529 : spr_menu_527);
    } else if (!(is_handle(icon) && sprite_exists(icon))) {
        // No sprite for the binding (the library's icon is text): the
        // missing-icon sprite, as sprite_get_name takes only sprites.
        icon = Value(spr_menu_528);
    }
    line(3);
    const Value label = string_("[{0}]{1} [{2}]"_s, small_font, text_token, sprite_get_name(icon));
    line(4);
    const Value manager = QV;
    dozadovi(label, 0)[draw](manager[core::manager::cam_x] + x, manager[core::manager::cam_y] + y);
    line(5);
    event_inherited();
}

// remap_nav_cluster(): moves menu navigation to the other scheme. Each
// direction verb's second gamepad slot takes the direction's button of the
// scheme left behind, and whatever was bound to that button moves, slot for
// slot, to the direction's button of the other scheme.
kit::Value Script_anon_40_150_40_qvl_Object_obj_ui_button_remap_Create_0(kit::Args)
{
    using namespace ui::widgets;
    using namespace ui::widgets::button_remap;
    const Value st = statics([](const Value& s) {
        s[left] = Struct({{dpad, 32783}, {buttons, 32771}});
        s[right] = Struct({{dpad, 32784}, {buttons, 32770}});
        s[up] = Struct({{dpad, 32781}, {buttons, 32772}});
        s[down] = Struct({{dpad, 32782}, {buttons, 32769}});
        s[nav_menu_cluster] = Struct({{dpad, "dpad"_s}, {buttons, "buttons"_s}});
    });
    line(1);
    const Value names = st[nav_menu_cluster];
    const bool flipped = Value(is_flipped).Truth();
    const Value source = flipped ? names[dpad] : names[buttons];
    const Value target = flipped ? names[buttons] : names[dpad];
    const std::pair<const Var*, double> directions[] = {
        {&left, kVerbLeft}, {&right, kVerbRight}, {&up, kVerbUp}, {&down, kVerbDown}};
    for (const auto& [record, verb] : directions) {
        line(2);
        const Value direction = st[*record];
        const Value from = variable_struct_get(direction, source);
        const Value to = variable_struct_get(direction, target);
        const Value users = variable_clone(InputBindingFind(true, from, 0));
        line(3);
        InputBindingSet(true, verb, from, 1, 0);
        line(4);
        const int count = array_length(users).Int();
        for (int i = 0; i < count; ++i) {
            const Value user = users[i];
            InputBindingSet(true, user[verbIndex], to, user[alternate], 0);
        }
    }
    line(5);
    is_flipped = !flipped;
    return Value();
}

// Tick(): a button has nothing to do each frame.
kit::Value Script_anon_40_2024_40_qvl_Object_obj_ui_button_remap_Create_0(kit::Args)
{
    return kit::Value();
}

} // namespace game
