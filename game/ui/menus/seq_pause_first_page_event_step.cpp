// seq_pause_first_page_event_step: the step of both pause pages. Texts in
// the current language, closing, navigation with wrap-around and a lockout,
// confirming a row and retrying its action until it reports success, the
// prompts' glyphs and layout, and the frame's text-effect record.

#include "game/ui/menus/MenuDrawNames.h"
#include "game/ui/menus/PauseMenuNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace pause_menu::page_step {

// Runs one frame of a pause page once its tracks are flattened. The pointer is read first, then
// buttons and pointer settle the selection, the selected row's action is called through its track,
// and the prompts, highlight and icon list are built from the result. While element_has_focus is
// set an action is under way: input is swallowed, and the action is called again until
// accept_success is true. Closing the page ends the step at once.
Var get_height{"get_height"}, sprs{"sprs"};

// Input verbs of the input library.
constexpr double kAccept = 4, kCancel = 5, kAction = 6, kPause = 8;
// Frames without input after a move or a confirm. Set to 7, the counter reads 7 down to 1 on the
// next seven frames and lets the eighth through.
constexpr double kLockout = 7;

// The track of the row the selection names.
Value SelectedTrackName()
{
    return token_root + Value(tokens[Value(selected_id)].get());
}

// The selected row's action, as a method of its track.
Value RunSelectedAction()
{
    // Accept is bound on the rows' tracks in the step-begin functions, so token_root and the token
    // must join into the name of such a track, for example seqid_exit.
    return variable_struct_get(self, SelectedTrackName())[Accept]();
}

void PunchSound()
{
    PlatterPlay("punch"_s, false, 0.6);
}

// Step 13 for one prompt: its icon shows the verb's glyph, or nothing.
void ShowGlyph(const Value& icon, double verb)
{
    icon[sprite_index] = menu_draw::PromptGlyph(verb);
}

// Step 15 for one prompt: its label's text centred in the label's frame.
void CentreLabel(const Var& prompt, const char* name)
{
    const Value label = menu_labels[array_get_index(menu_text_names, Value::String(name))].get();
    const Value h = dozadovi(string_of("[{0}]"_s, small_font) + label, undefined)[get_height]();
    // The shift is added to posy as it stands, so this must follow the placing of the prompts and
    // run once a frame. A frame 40 high with text 24 high moves the label down by 8; text taller
    // than its frame moves it up.
    prompt[posy] = Value(prompt[posy].get()) + (Value(prompt[frameSizeY].get()) - h) / Value(2);
}

} // namespace pause_menu::page_step

kit::Value Script_seq_pause_first_page_event_step(kit::Args)
{
    using namespace pause_menu;
    using namespace pause_menu::page_step;
    line(1);
    // Step-begin binds the rows' actions in the same call that sets this status, so past this line
    // they are there to be called.
    if (!Value(flattened_status).Truth()) return Value();
    line(2);
    {
        const Value callbacks = text_callbacks;
        const Value count = array_length(callbacks);
        for (Value i = 0; i < count; i += 1) callbacks[i]();
    }
    line(3);
    seq_menu_fx_labels();
    line(4);
    // With the verbs consumed here and click held at 0 below, a page whose action is under way
    // can't be closed or confirmed a second time.
    if (Value(element_has_focus).Truth()) InputVerbConsumeAll(undefined);
    line(5);
    const Value sx = layer_sequence_get_x(elementID), sy = layer_sequence_get_y(elementID);
    line(6);
    const Value row = seq_menu_mouse_row(sx, sy, array_length(tokens), undefined);
    line(7);
    // -1 is the cancel prompt, 1 the accept prompt and 0 neither.
    const Value click = Value(element_has_focus).Truth() ? Value(0) : seq_menu_mouse_prompt(sx, sy);
    line(8);
    const Value mouse_last = seq_menu_mouse_last();
    line(9);
    if (InputPressedMany(Array(kCancel, kPause), undefined).Truth() || click == Value(-1)) {
        const Value manager = QV;
        manager[DestroySettingsMenu]();
        return Value();
    }
    line(10);
    if (!Value(element_has_focus).Truth()) {
        // The count before the decrement decides. It runs on below zero, which counts as false, so
        // input stays open until the next lockout.
        const Value old = lockout_time;
        lockout_time -= 1;
        if (!old.Truth()) {
            line(11);
            Value dy = InputY(0, undefined);
            // The size is rounded and the sign put back, so -0.7 gives -1 and 0.3 gives 0.
            dy = round_of(abs_of(dy)) * sign_of(dy);
            line(12);
            Value accept = InputPressedMany(Array(kAccept, kAction), undefined).Truth() ? Value(true)
                                                                                          : Value(click == Value(1));
            line(13);
            const Value n = array_length(tokens);
            // Adding n keeps the left side from going negative, since % would keep the minus: with
            // 4 rows, row 0 and dy -1 give 3.
            selected_id = (selected_id + dy + n) % n;
            line(14);
            // Hovering takes the selection when the pointer has moved, so a pointer at rest
            // doesn't undo a move made with the buttons. The click below takes it either way.
            if (row != Value(-1) && row != Value(selected_id) && InputMouseMoved().Truth()) {
                selected_id = row;
                PunchSound();
            }
            line(15);
            if (row != Value(-1) && InputMousePressed(1).Truth()) {
                selected_id = row;
                accept = true;
            }
            line(16);
            if (dy != Value(0) || accept.Truth()) {
                PunchSound();
                lockout_time = kLockout;
            }
            if (accept.Truth()) {
                line(17);
                PlatterPlay(snd_coin, false, 0.5);
                PlatterPlay(snd_impact);
                line(18);
                splat_t = 0;
                element_has_focus = true;
                line(19);
                accept_success = RunSelectedAction();
                line(20);
                InputVerbConsumeAll(undefined);
            }
        }
    }
    line(21);
    // An action that returns nothing or false is called again on each focused frame, and a second
    // time within the frame that confirmed it, so actions must bear repeated calls.
    if (Value(element_has_focus).Truth() && (is_nullish(accept_success) || !Value(accept_success).Truth())) {
        accept_success = RunSelectedAction();
    }
    line(22);
    align_onion_to_selection();
    line(23);
    ShowGlyph(seqid_keybinds_cancel[cancel_ui][instanceID].get(), kCancel);
    ShowGlyph(seqid_keybinds_accept[accept_ui][instanceID].get(), kAccept);
    line(24);
    seq_menu_place_prompts(sx, sy);
    line(25);
    CentreLabel(seqid_keybinds_cancel, "seqid_keybinds_cancel");
    CentreLabel(seqid_keybinds_accept, "seqid_keybinds_accept");
    line(26);
    const Value hover = mouse_last.Truth() && !Value(element_has_focus).Truth() ? seq_menu_prompt_at(sx, sy) : Value(0);
    line(27);
    const Value highlighted = hover == Value(-1)  ? Value("seqid_keybinds_cancel"_s)
                              : hover == Value(1) ? Value("seqid_keybinds_accept"_s)
                                                  : SelectedTrackName();
    line(28);
    seq_menu_fx(highlighted, false);
    line(29);
    if (is_struct(seq_menu_draw).Truth()) {
        const Value icons = Array();
        seq_menu_icon_spr(seqid_keybinds_cancel[cancel_ui][instanceID].get(), icons);
        seq_menu_icon_spr(seqid_keybinds_accept[accept_ui][instanceID].get(), icons);
        seq_menu_draw[sprs] = icons;
    }
    line(30);
    // Undefined when the page has no such track; otherwise the track is parked far out of view.
    const Value checker = struct_get_from_hash(Value(self), checker_track);
    if (!checker.IsUndefined()) checker[posy] = 100000;
    return Value();
}

} // namespace game
