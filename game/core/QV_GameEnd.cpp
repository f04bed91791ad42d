// The game manager's Game End, asynchronous replies and drawing: the last
// save and the analytics session's end, the crash report's upload reply,
// the networking hook, the water and slime liquids, and the full-screen
// pages over everything.

#include "game/core/ManagerNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::manager_game_end {

namespace {

using namespace core::manager;

Var async_load{"async_load"};

Builtin variable_global_exists{"variable_global_exists"}, ds_map_find_value{"ds_map_find_value"},
    file_delete{"file_delete"}, gpu_set_ztestenable{"gpu_set_ztestenable"},
    variable_instance_exists{"variable_instance_exists"}, is_callable{"is_callable"}, is_numeric{"is_numeric"};

} // namespace

} // namespace core::manager_game_end

// Game End: the analytics session closes; the save data, when it was ever
// loaded, is saved once more through the save file (its stored form, which
// the loader reads back as the same data).
void Object_QV_Other_3()
{
    using namespace core::manager_game_end;
    line(1);
    stats_end();
    line(2);
    if (!variable_global_exists("save_data"_s)) return;
    line(3);
    static_get(SaveFile)[Save]();
}

// Asynchronous HTTP: the crash upload's reply settles its pending file;
// every reply goes on to the analytics client.
void Object_QV_Other_62()
{
    using namespace core::manager_game_end;
    line(1);
    if (ds_map_find_value(async_load, "id"_s) == Value(crash_req)) {
        const Value status = ds_map_find_value(async_load, "status"_s);
        const Value code = ds_map_find_value(async_load, "http_status"_s);
        line(2);
        show_debug_message("crash send status "_s + string_of(status) + " http "_s + string_of(code) + " "_s +
                           string_of(ds_map_find_value(async_load, "result"_s)));
        line(3);
        if (is_numeric(code)) {
            const bool accepted = status == Value(0) && code == Value(200);
            const bool refused = code >= Value(400) && code < Value(500) && code != Value(429);
            if (accepted || refused) file_delete("crash_send.txt"_s);
        }
    }
    line(4);
    stats_http();
}

// Asynchronous Networking: the hook held in rl_async, when one is set (no
// code of the game sets one, so the event does nothing).
void Object_QV_Other_68()
{
    using namespace core::manager_game_end;
    line(1);
    if (variable_instance_exists(self, "rl_async"_s) && is_callable(rl_async)) rl_async();
}

// Draw: the liquids for the view with the shake offset, water then slime.
void Object_QV_Draw_0()
{
    using namespace core::manager_game_end;
    line(1);
    if (is_system_paused) return;
    line(2);
    gpu_set_ztestenable(false);
    line(3);
    if (should_draw_water) {
        water_controls[RenderSDF](cam_x + ss_x, cam_y + ss_y);
        slime_controls[RenderSDF](cam_x + ss_x, cam_y + ss_y);
    }
    line(4);
    gpu_set_ztestenable(true);
}

// Post-Draw: nothing.
void Object_QV_Draw_77() {}

// Draw GUI: the crash or consent page, then the analytics prompt.
void Object_QV_Draw_64()
{
    using namespace core::manager_game_end;
    line(1);
    if (crash_page_up()) {
        if (stats_page) {
            stats_box_draw(stats_layout(false));
        } else {
            crash_page_draw();
        }
    }
    line(2);
    stats_draw();
}

} // namespace game
