#pragma once
// The menu benchmarks' common scene: the sample game started headless in
// its first level with the pause key pressed, waiting until the first pause
// page has built its rows; and one frame of that page as it runs itself.
// A benchmark cannot go on without the page, so a failure ends the process.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/GameCode.h"
#include "bench/SampleGame.h"
#include "engine/Files/IO/IO_KeyInjection.h"
#include "engine/Files/Run/MainLoop.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace bench_game {

inline kit::Var pause_menu_seq_inst{"pause_menu_seq_inst"}, pause_menu_layer{"pause_menu_layer"},
    flattened_status{"flattened_status"}, selected_id{"selected_id"};
inline kit::Builtin layer_sequence_get_instance{"layer_sequence_get_instance"},
    layer_sequence_exists{"layer_sequence_exists"}, is_struct{"is_struct"}, room_goto{"room_goto"};

// Whether the sequence element shows a menu that has flattened its tracks;
// when it does, the menu is kept in `keep` (a global, so the collector sees
// it between frames).
inline bool FlattenedMenu(const kit::Value& element, const kit::GlobalVar& keep)
{
    const kit::Value menu = layer_sequence_get_instance(element);
    if (!is_struct(menu).Truth() || !kit::Value(menu[flattened_status]).Truth()) return false;
    keep = menu;
    return true;
}

// Whether the first pause page is open with its rows bound, keeping its
// menu in `page`.
inline bool PausePageOpen(const char* bench, const kit::GlobalVar& page)
{
    bool open = false;
    AsGlobal(bench, "qvl_Object_pause_page_bench_0", [&] {
        const kit::Value qv = game::QV;
        const kit::Value inst = qv[pause_menu_seq_inst];
        if (inst.IsUndefined() || !layer_sequence_exists(qv[pause_menu_layer], inst).Truth()) return;
        open = FlattenedMenu(inst, page);
    });
    return open;
}

// Starts the sample, goes to the first level and presses the pause key; the
// page binds its rows once its sequence's tracks have been made. Returns the
// game's save folder, for the caller to remove.
inline std::string OpenPausePage(const char* bench, const kit::GlobalVar& page)
{
    constexpr int32_t kEscape = 27;
    std::string folder = StartSampleGame(bench, LH_GAME_DATA, 40);
    AsGlobal(bench, "qvl_Object_pause_page_bench_1", [] { room_goto(game::rm_w1_l1_00); });
    for (int i = 0; i < 10; ++i) MainLoop_Tick();
    IO_InjectKeyDown(kEscape);
    MainLoop_Tick();
    IO_InjectKeyUp(kEscape);
    for (int i = 0; i < 30 && !PausePageOpen(bench, page); ++i) MainLoop_Tick();
    if (!PausePageOpen(bench, page)) {
        std::fprintf(stderr, "%s: the pause page did not open\n", bench);
        std::exit(1);
    }
    return folder;
}

// One frame of the open page: its step begin and step with its menu as
// self, then the effect layer's Draw script. Twice a second a new row, as if
// the player moved; never held long enough to count as held.
inline void PausePageFrame(const char* bench, const kit::GlobalVar& page, int at)
{
    AsGlobal(bench, "qvl_Object_pause_page_bench_2", [&page, at] {
        kit::with(page, [at] {
            if (at % 30 == 0) selected_id = (at / 30) % 4;
            game::seq_pause_first_page_event_step_begin();
            game::seq_pause_first_page_event_step();
        });
        const InDrawEvent draw_event;
        game::seq_menu_fx_draw();
    });
}

} // namespace bench_game
