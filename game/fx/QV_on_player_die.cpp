// The script asset QV_on_player_die: the game manager's answer to a death.
// A life is taken and the screen closes; behind the covered screen the run
// ends, or the camera, the layers and the actors are put back for the
// respawn and the screen opens again. The work is done by the fader's
// continuations, which refer only to the global objects.

#include "game/core/ManagerNames.h"
#include "game/core/UpdateNames.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::qv_on_player_die {

using namespace core::update;

Var fade_pct{"fade_pct"}, fade_pct_t{"fade_pct_t"};

Builtin instance_find{"instance_find"}, call_later{"call_later"}, instance_activate_layer{"instance_activate_layer"},
    layer_get_all_elements{"layer_get_all_elements"}, layer_instance_get_instance{"layer_instance_get_instance"};

const kit::Script& CoveredFn = anon_40_1_40_qvl_Script_QV_on_player_die;
const kit::Script& OpenedFn = anon_40_2_40_qvl_Script_QV_on_player_die;
const kit::Script& UndergroundRezFn = anon_40_3_40_qvl_Script_QV_on_player_die;
const kit::Script& RetryFn = anon_40_4_40_qvl_Script_QV_on_player_die;

// call_later's unit of frames.
constexpr int64_t kFrames = 1;

// Whether the fader would take a request now: at its target, holding no
// callback. A request made otherwise is dropped with its continuation.
bool FaderIdle()
{
    if (!instance_exists(FADER).Truth()) return true;
    const Value fader = instance_find(FADER, 0);
    return fader[fade_pct].get() == fader[fade_pct_t].get() && fader[wait].get() < Value(0);
}

// Closes the screen with the covered continuation; while the fader is busy
// the request waits a frame at a time, so the death always completes.
void RequestCover()
{
    if (!FaderIdle()) {
        call_later(1, integer(kFrames), method(undefined, RetryFn), false);
        return;
    }
    fade_out(undefined, undefined, method(undefined, CoveredFn));
}

// Shows, or hides, a layer the room may lack.
void ShowLayerIfThere(const ConstString& name, bool shown)
{
    if (layer_exists(name).Truth()) layer_set_visible(name, shown);
}

} // namespace fx::qv_on_player_die

// qvl_Script_QV_on_player_die(), once per death.
kit::Value Script_QV_on_player_die(kit::Args)
{
    using namespace fx::qv_on_player_die;
    line(1);
    Value(QV)[player_lives] -= 1;
    line(2);
    RequestCover();
    return Value();
}

// The covered continuation: game over, or everything set for the respawn.
kit::Value Script_anon_40_1_40_qvl_Script_QV_on_player_die(kit::Args)
{
    using namespace fx::qv_on_player_die;
    const Value manager = Value(QV);
    line(1);
    manager[clear_callbacks]();
    line(2);
    if (manager[player_lives].get() <= Value(0)) {
        stats_gameover();
        manager[on_gameover]();
        fade_in(0, 0);
        return Value();
    }
    line(3);
    static_get(SoundPlayer)[PlayLevelTrack]();
    line(4);
    manager[PopCameraState]();
    line(5);
    manager[cam_x] = manager[level_cam_start_x];
    manager[cam_y] = manager[level_cam_start_y];
    manager[cam_xtar] = manager[cam_x];
    manager[cam_ytar] = manager[cam_y];
    line(6);
    with(obj_tumbo_cam, [&] {
        x = manager[cam_x];
        y = manager[cam_y];
    });
    line(7);
    manager[revert_deadzones]();
    line(8);
    ShowLayerIfThere("Tiles_1"_s, true);
    ShowLayerIfThere("TilesUnderground"_s, false);
    ShowLayerIfThere("dig_vignette"_s, false);
    line(9);
    // A room without either instance layer has no actors there to wake or
    // put to sleep.
    if (layer_exists("Instances"_s).Truth()) instance_activate_layer(layer_get_id("Instances"_s));
    line(10);
    if (layer_exists("UndergroundInstances"_s).Truth()) {
        const Value elements = layer_get_all_elements(layer_get_id("UndergroundInstances"_s));
        const Value queue = manager[first_update_cbs];
        for (int32_t i = 0; i < elements.ArrayLength(); ++i) {
            const Value actor = layer_instance_get_instance(elements[i]);
            array_push(queue, method(actor, UndergroundRezFn));
        }
    }
    line(11);
    with(QV, [] {
        ss_t = 0;
        ss_mag = 0;
        ss_x = 0;
        ss_y = 0;
    });
    line(12);
    with(obj_tumbo, [] { death_state = integer(REZ); });
    line(13);
    manager[level_complete] = false;
    line(14);
    disable_grayscale();
    line(15);
    fade_in(0, 0, method(undefined, OpenedFn));
    return Value();
}

// The opened continuation: a screen pause still running ends.
kit::Value Script_anon_40_2_40_qvl_Script_QV_on_player_die(kit::Args)
{
    using namespace fx::qv_on_player_die;
    line(1);
    with(QV, [] { pause_frames = 0; });
    return Value();
}

// An underground actor's respawn, run once by the game manager with self
// the actor: its respawn updates (past the manager's own list in the first
// element), then the actor goes to sleep.
kit::Value Script_anon_40_3_40_qvl_Script_QV_on_player_die(kit::Args)
{
    using namespace fx::qv_on_player_die;
    line(1);
    const Value updates = variable_instance_exists(id, "tumbo_rez_updates"_s).Truth() ? Value(tumbo_rez_updates)
                                                                                      : Value();
    line(2);
    for (int32_t i = 1; i < updates.ArrayLength(); ++i) updates[i]();
    line(3);
    instance_deactivate_object(id);
    return Value();
}

// The closing request again, a frame after the fader was found busy.
kit::Value Script_anon_40_4_40_qvl_Script_QV_on_player_die(kit::Args)
{
    using namespace fx::qv_on_player_die;
    line(1);
    RequestCover();
    return Value();
}

} // namespace game
