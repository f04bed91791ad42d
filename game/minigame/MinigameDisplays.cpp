// The punching-bag scene's two counters in the view's top-left corner: the
// multiplier label (a rainbow onion, the language's word for it and the live
// multiplier), which eases in with the punch, and the onion counter, which
// eases in with the multiplication, pushes the label out, counts up and
// eases out when it is over. Both are eased text holders whose texts and
// triggers are methods of the controller.

#include "game/minigame/MinigameNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace minigame::displays {

using namespace kit;

// Both sit at 8 % of the view's width and 10 % of its height from its
// corner, and shake with the screen.
void Place(const Value& holder)
{
    const Value qv = Value(QV);
    const Value hx = Value(qv[cam_x]) + Value(qv[cam_w]) * 0.08 + qv[ss_x];
    const Value hy = Value(qv[cam_y]) + Value(qv[cam_h]) * 0.1 + qv[ss_y];
    holder[x] = hx;
    holder[y] = hy;
}

} // namespace minigame::displays

namespace minigame {

void CreateDisplays()
{
    using namespace kit;
    const Value qv = Value(QV);
    const Value out_x = -Value(qv[cam_w]);
    line(1);
    const Value onions_params =
        Struct({{text, method(anon_40_17_40_qvl_Object_MG_punching_controller_Create_0)},
                {ease_in_y, -80},
                {ease_out_x, out_x},
                {ease_out_time, 2},
                {trigger_in_signal, method(anon_40_18_40_qvl_Object_MG_punching_controller_Create_0)},
                {trigger_out_signal, method(anon_40_19_40_qvl_Object_MG_punching_controller_Create_0)}});
    ui_onions = instance_create_layer(qv[cam_x], qv[cam_y], layer, obj_ui_text_holder, onions_params);
    line(2);
    const Value root_params =
        Struct({{text, method(anon_40_16_40_qvl_Object_MG_punching_controller_Create_0)},
                {ease_in_y, -64},
                {ease_out_x, out_x},
                {ease_out_time, 0.16},
                {trigger_in_signal, method(anon_40_20_40_qvl_Object_MG_punching_controller_Create_0)},
                {trigger_out_signal, method(anon_40_21_40_qvl_Object_MG_punching_controller_Create_0)}});
    ui_root = instance_create_layer(Value(qv[cam_x]) + 16, Value(qv[cam_y]) + 4, layer, obj_ui_text_holder,
                                    root_params);
    line(3);
    const Value counter = ui_onions;
    counter[refresh]();
}

void UpkeepDisplays()
{
    using namespace kit;
    using namespace minigame::displays;
    const Value root = ui_root, counter = ui_onions;
    line(1);
    Place(root);
    line(2);
    root[refresh]();
    root[Tick]();
    line(3);
    Place(counter);
    line(4);
    counter[refresh]();
    counter[Tick]();
    line(5);
    root[visible] = !Value(Value(QV)[is_system_paused]).Truth();
}

} // namespace minigame

// The multiplier text.
kit::Value Script_anon_40_16_40_qvl_Object_MG_punching_controller_Create_0(kit::Args)
{
    using namespace kit;
    using namespace minigame;
    line(1);
    const Value word = Value(Value(Value(QV)[selected_lang])[lang_ui])[multi_word];
    return string_of("[fnt_wack][offset, -2, -6][scale, 2, 2][spr_onion_rainbow][/s][offsetPop]{0} x{1}"_s, word,
                     combo_multi);
}

// The onion count, with the remaining multiplier while it runs.
kit::Value Script_anon_40_17_40_qvl_Object_MG_punching_controller_Create_0(kit::Args)
{
    using namespace kit;
    using namespace minigame;
    line(1);
    const Value suffix = Value(combo_multi) >= Value(0) ? Value(" x"_s) + string_of(combo_multi) : Value(""_s);
    return string_of("[fnt_shadow][spr_onion_hud]{0}{1}"_s, Value(Value(Value(QV)[data])[onions]), suffix);
}

// The counter comes in with the multiplication...
kit::Value Script_anon_40_18_40_qvl_Object_MG_punching_controller_Create_0(kit::Args)
{
    using namespace kit;
    using namespace minigame;
    return Value(phase_number) == Value(7) && Value(combo_multi) > Value(-1);
}

// ...and goes once it is over.
kit::Value Script_anon_40_19_40_qvl_Object_MG_punching_controller_Create_0(kit::Args)
{
    using namespace kit;
    using namespace minigame;
    return Value(phase_number) >= Value(7) && Value(combo_multi) == Value(-1);
}

// The label comes in with the punch...
kit::Value Script_anon_40_20_40_qvl_Object_MG_punching_controller_Create_0(kit::Args)
{
    using namespace kit;
    using namespace minigame;
    return Value(phase_number) > Value(2) && Value(phase_number) < Value(7);
}

// ...and the counter pushes it out.
kit::Value Script_anon_40_21_40_qvl_Object_MG_punching_controller_Create_0(kit::Args)
{
    using namespace kit;
    using namespace minigame;
    return Value(Value(ui_onions)[iter]) > Value(0.3);
}

} // namespace game
