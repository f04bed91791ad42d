// The script asset MenuEntry: one selectable line of a list menu, its text
// a key of the current language's ui table, with the callback its owner
// calls when the line is chosen. Its draw and highlight methods are shared
// statics; its Update eases the highlight alpha.

#include "game/ui/MenuNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// qvl_Script_MenuEntry(label, on_pressed)
kit::Value Script_MenuEntry(kit::Args args)
{
    using namespace kit;
    using namespace ui::menu;
    statics([](const Value& s) {
        line(1);
        s[Draw] = method(undefined, anon_40_1_40_qvl_Script_MenuEntry);
        line(2);
        s[on_highlight] = method(undefined, anon_40_2_40_qvl_Script_MenuEntry);
        line(3);
        s[on_unhighlight] = method(undefined, anon_40_3_40_qvl_Script_MenuEntry);
    });
    line(4);
    label = args[0];
    line(5);
    highlighted = false;
    line(6);
    on_pressed = args[1].IsUndefined() ? method(anon_40_4_40_qvl_Script_MenuEntry) : args[1];
    line(7);
    alpha = 1;
    line(8);
    ox = 0;
    line(9);
    Update = method(anon_40_5_40_qvl_Script_MenuEntry);
    return Value();
}

// Draw(x, y): the entry's text in the big font, right-aligned at x, waving
// while highlighted.
kit::Value Script_anon_40_1_40_qvl_Script_MenuEntry(kit::Args args)
{
    using namespace kit;
    using namespace ui::menu;
    line(1);
    const Value text = MenuLabelText(label);
    if (!variable_struct_exists(Value(Value(QV)[selected_lang])[lang_ui], label).Truth()) {
        // A key the language lacks would fail every frame: it shows as
        // itself, and is reported once per key.
        const Value seen = statics([](const Value& s) { s[reported_labels] = Struct({}); })[reported_labels];
        if (!variable_struct_exists(seen, label).Truth()) {
            variable_struct_set(seen, label, true);
            show_debug_message(string_of("MenuEntry: no text for \"{0}\" in the language's ui table"_s, label));
        }
    }
    line(2);
    Value s = string_of("[{0}][fa_right]"_s, big_font);
    line(3);
    if (Value(highlighted).Truth()) s = s + "[wave]"_s;
    line(4);
    s = s + text;
    line(5);
    draw_set_alpha(1);
    line(6);
    // Over what the owner drew before it (the splat behind the label, the
    // pointer): with depth testing on, their depths would hide the text.
    const Value zt = gpu_get_ztestenable();
    if (zt.Truth()) gpu_set_ztestenable(false);
    dozadovi(s)[draw](args[0], args[1]);
    gpu_set_ztestenable(zt);
    return Value();
}

// on_highlight()
kit::Value Script_anon_40_2_40_qvl_Script_MenuEntry(kit::Args)
{
    using namespace kit;
    using namespace ui::menu;
    line(1);
    highlighted = true;
    line(2);
    alpha = 0;
    return Value();
}

// on_unhighlight()
kit::Value Script_anon_40_3_40_qvl_Script_MenuEntry(kit::Args)
{
    using namespace kit;
    using namespace ui::menu;
    line(1);
    highlighted = false;
    line(2);
    alpha = 1;
    return Value();
}

// The callback of an entry made without one.
kit::Value Script_anon_40_4_40_qvl_Script_MenuEntry(kit::Args)
{
    return kit::Value();
}

// Update()
kit::Value Script_anon_40_5_40_qvl_Script_MenuEntry(kit::Args)
{
    using namespace kit;
    using namespace ui::menu;
    line(1);
    if (Value(highlighted).Truth()) {
        alpha = approach(alpha, 1, 0.1);
    } else {
        line(2);
        alpha = approach(alpha, 0, 0.1);
    }
    return Value();
}

} // namespace game
