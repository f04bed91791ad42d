// The key-binding menu's step: the sequence flattened once and each row's
// glyph instance given its action, then every frame the rows' binding
// icons, the flip row and the device, the texts and labels in the current
// language, the onion cursors parked, and "pause" closing the menu.

#include "game/ui/menus/KeybindMenuNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace keybind_menu::step {

// The glyph instance a row's track plays in its nested track "obj".
Value GlyphOf(const Var& row_track)
{
    return Value(Value(row_track)[obj])[instanceID];
}

// A row's icon: the verb's binding icon when it is a sprite, else the
// placeholder glyph.
void ShowBinding(const Var& glyph, double verb)
{
    const Value icon = InputIconGet(verb);
    glyph[sprite_index] = IsSprite(icon) ? icon : Value(spr_menu_528);
}

} // namespace keybind_menu::step

kit::Value Script_seq_game_keybinds_menu_event_step(kit::Args)
{
    using namespace keybind_menu;
    using namespace keybind_menu::step;
    line(1);
    if (!Value(flattened_status).Truth()) {
        flattened_status = new_sequence_instance_flatten();
        line(2);
        jump = GlyphOf(seqid_keybinds_jump);
        action = GlyphOf(seqid_keybinds_action);
        cancel = GlyphOf(seqid_keybinds_cancel);
        flip_scheme = GlyphOf(seqid_keybinds_flip_scheme);
        line(3);
        jump[Tick] = Value(remap_button);
        action[Tick] = Value(remap_button);
        cancel[Tick] = Value(remap_button);
        flip_scheme[Tick] = Value(remap_nav_cluster);
    }
    line(4);
    ShowBinding(jump, kVerbJump);
    ShowBinding(action, kVerbAction);
    ShowBinding(cancel, kVerbCancel);
    line(5);
    if (InputDeviceGetAnyGamepadConnected().Truth()) {
        const Value flip_icon = Value(show_flipped).Truth() ? Value(spr_menu_529) : Value(spr_menu_527);
        line(6);
        if (InputPlayerGetDevice() > Value(kKeyboardMouse)) {
            flip_scheme[sprite_index] = IsSprite(flip_icon) ? flip_icon : Value(spr_menu_528);
        } else {
            line(7);
            seqid_keybinds_flip_scheme[frameSizeX] = 0;
        }
    } else {
        line(8);
        InputPlayerSetDevice(kKeyboardMouse);
        flip_scheme[sprite_index] = spr_solid;
    }
    line(9);
    {
        const Value callbacks = text_callbacks;
        const Value count = array_length(callbacks);
        for (Value i = 0; i < count; i += 1) callbacks[i]();
    }
    line(10);
    seq_menu_fx_labels();
    line(11);
    align_onion_to_selection();
    line(12);
    if (InputPressed(kVerbPause).Truth()) close_menu();
    return Value();
}

} // namespace game
