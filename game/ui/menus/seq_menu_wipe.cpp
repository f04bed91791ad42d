// seq_menu_wipe(cb): the slime wipe between two menus. The sounds play, the
// slime transition runs over the view, the fader closes; once it has held the
// closed screen, the caller's callback swaps the menus under cover and the
// screen opens again, idle as soon as it is fully open.

#include "game/ui/menus/PauseMenuNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace pause_menu::menu_wipe {

using namespace kit;

// Callers take FADER.state 0 as "idle", but fade_out starts only a fader at
// rest. A fader freshly made (or reset by its Create event) opens with state
// 0 and is not at rest, so the wipe would be refused and the caller, which
// locks itself until its callback runs, would stay locked. Such an opening
// has no callback waiting on it: it stops where it stands, and the close
// starts from there.
void SettleIdleFader()
{
    with(FADER, [&] {
        if (Value(state) == Value(0) && Value(fade_pct) != Value(fade_pct_t)) {
            fade_pct_t = fade_pct;
            wait = -1;
        }
    });
}

} // namespace pause_menu::menu_wipe

kit::Value Script_seq_menu_wipe(kit::Args args)
{
    using namespace pause_menu;
    const Value cb = args[0];
    line(1);
    PlatterPlay(snd_sfx_141);
    line(2);
    PlatterPlay("splash"_s);
    line(3);
    const Value view_x = Value(QV)[cam_x].get();
    with(obj_slime_transition, [&] {
        x = xstart + view_x;
        death_state = 0;
    });
    line(4);
    seq_menu_wipe_cb = cb;
    line(5);
    menu_wipe::SettleIdleFader();
    fade_out(128, 72, method(anon_40_1_40_qvl_Script_seq_menu_wipe));
    return Value();
}

// The screen is closed: the transition rests, the caller's callback runs
// under cover, and the fader opens, idle in the frame it is fully open.
kit::Value Script_anon_40_1_40_qvl_Script_seq_menu_wipe(kit::Args)
{
    using namespace pause_menu;
    line(1);
    with(obj_slime_transition, [&] {
        x = xstart;
        iindex = 0;
        anim_finished = false;
        death_state = 4;
    });
    line(2);
    seq_menu_wipe_cb();
    line(3);
    fade_in();
    line(4);
    with(FADER, [&] { wait = 1; });
    return Value();
}

} // namespace game
