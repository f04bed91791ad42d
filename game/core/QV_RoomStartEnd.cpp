// The game manager's Room Start and Room End: the start-up redirect and the
// developer jump, the camera's start, the tile layers, the layers the game
// needs, a level's bookkeeping at its first zone, the water renderers, the
// music and the room hooks of the updating objects; at the end, the level's
// progress booked into the save data, the save written and the per-room
// lists emptied.

#include "game/core/ManagerNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::manager_room {

namespace {

using namespace core::manager;

Var cam_x_tar{"cam_x_tar"}, cam_y_tar{"cam_y_tar"}, tilemap{"tilemap"}, layer_id{"layer_id"}, completed{"completed"},
    won{"won"}, total_game_carts{"total_game_carts"}, total_thumbs_up{"total_thumbs_up"},
    GetNewThumbs{"GetNewThumbs"}, Encode{"Encode"}, id{"id"};

Builtin layer_get_id_at_depth{"layer_get_id_at_depth"}, layer_get_all{"layer_get_all"},
    layer_get_name{"layer_get_name"}, layer_tilemap_get_id{"layer_tilemap_get_id"},
    layer_add_instance{"layer_add_instance"}, instance_activate_layer{"instance_activate_layer"},
    instance_deactivate_layer{"instance_deactivate_layer"}, asset_has_tags{"asset_has_tags"},
    string_pos{"string_pos"};

// The world table: each world's levels, each named by its code.
const kit::GlobalVar worlds{"worlds"};
Var levels{"levels"};

constexpr double asset_room = 3;

bool IsBigViewRoom(const Value& r)
{
    return r == Value(rm_w3_l3_00) || r == Value(rm_w3_l3_01) || r == Value(rm_w3_l3_02) || r == Value(rm_w3_l3_03);
}

// The depth "decals" takes: 50 behind "Instances", or behind QV's own layer
// in a room without one (noted in the debug output).
Value DecalsDepth()
{
    if (layer_exists("Instances"_s)) return layer_get_depth("Instances"_s) + Value(50);
    show_debug_message("QV room start: no layer \"Instances\"; \"decals\" goes behind QV's layer"_s);
    return layer_get_depth(layer) + Value(50);
}

// Whether a room is one of the zone rooms of the level the room code rc
// names (its name that level's code and "_").
bool IsZoneOf(const Value& r, const Value& rc)
{
    if (r == Value(noone)) return false;
    const Value code = worlds[rc[world]][levels][rc[level]];
    return string_pos(code + "_"_s, room_get_name(r)) == Value(1);
}

// A level is begun in its zone 00; but an exit from another level (the
// tutorial's last room leads into a later zone of world 1's first level)
// or a jump may enter it at a later zone, and its pack must be fresh then
// all the same, or the zone counts into the other level's pack. The room
// played before (current_level, not yet moved on) tells.
bool EntersLevelPastItsStart(const Value& r, const Value& rc)
{
    return !is_nullish(rc) && IsZoneOf(r, rc) && !IsZoneOf(current_level, rc);
}

} // namespace

} // namespace core::manager_room

void Object_QV_Other_4()
{
    using namespace core::manager_room;
    line(1);
    cam_w = 256;
    cam_h = 144;
    is_system_paused = false;
    line(2);
    if (room == Value(rm_minigame_punching)) should_draw_water = true;
    if (room == Value(rm_lvl_select)) {
        in_zone_transition = false;
        level_complete = false;
    }
    line(3);
    if (Value(boot_goto) != Value(-1)) {
        const Value to = boot_goto;
        boot_goto = -1;
        if (crash_page_up()) {
            crash_room = to;
        } else {
            room_goto(to);
        }
        return;
    }
    line(4);
    if (Value(devroom_goto) != Value(-1)) {
        const Value to = devroom_goto;
        devroom_goto = -1;
        const Value name = room_get_name(to);
        if (variable_struct_exists(leveldat, name)) {
            const Value save_file = static_get(SaveFile);
            if (variable_struct_exists(boss_checker, name)) {
                // The boss table counts its worlds from 1; the save's cursor
                // indexes the world table from 0 (the last boss's world would
                // index past the table's end).
                save_file[world_id] = Value(variable_struct_get(boss_checker, name)) - Value(1);
                save_file[level_id] = save_file[GetCurrentWorldLevelCount]() - Value(1);
            } else {
                set_level_id_from_room(name);
            }
            save_file[ForceEnterLevel](name);
        } else {
            room_goto(to);
        }
        return;
    }
    line(5);
    // The engine answers [-1] where no layer lies at that depth, and lists no
    // layer made at run time: a layer that does not exist counts as none.
    const Value at_depth = layer_get_id_at_depth(background_depth);
    const Value first = at_depth.ArrayLength() > 0 ? at_depth[Value(0)].get() : Value();
    if (is_nullish(first) || !layer_exists(first)) swim_layer = layer_create(background_depth);
    line(6);
    glint_room();
    line(7);
    if (!loaded) return;
    line(8);
    clear_callbacks();
    while (Value(pause_menu_seq_inst).Truth()) DestroySettingsMenu();
    line(9);
    cam_x = camera_get_view_x(view_get_camera(0));
    cam_y = camera_get_view_y(view_get_camera(0));
    cam_xtar = cam_x;
    cam_ytar = cam_y;
    level_cam_start_x = cam_x;
    level_cam_start_y = cam_y;
    default_cam_pos = Struct({{x, level_cam_start_x}, {y, level_cam_start_y}});
    line(10);
    const Value qx = cam_x, qy = cam_y;
    with(MG_punching_controller, [&] {
        cam_x = qx;
        cam_x_tar = cam_x;
        cam_y = qy;
        cam_y_tar = cam_y;
    });
    line(11);
    array_resize(working_tiles, 0);
    const Value layers = layer_get_all();
    // A room without "front_layer" keeps QV on the layer it is on.
    if (layer_exists("front_layer"_s)) {
        layer_add_instance("front_layer"_s, id);
    } else {
        show_debug_message("QV room start: no layer \"front_layer\"; QV stays on its layer"_s);
    }
    for (int32_t i = 0; i < layers.ArrayLength(); ++i) {
        const Value name = layer_get_name(layers[i]);
        const Value map = layer_tilemap_get_id(name);
        if (map != Value(-1)) array_push(working_tiles, Struct({{tilemap, map}, {layer_id, name}}));
    }
    line(12);
    const Value r = room;
    if (!IsMenuRoom(r)) {
        if (!layer_exists("decals"_s)) layer_create(DecalsDepth(), "decals"_s);
        show_hud = true;
        should_draw_water = true;
        line(13);
        create_gameplay_ui();
        line(14);
        if (IsBigViewRoom(r)) {
            cam_w = 384;
            cam_h = 216;
        }
        line(15);
        const Value rc = get_room_code();
        const bool first_zone = !is_nullish(rc) && rc[subzone] == Value(0);
        stats_room(first_zone);
        line(16);
        if (first_zone || EntersLevelPastItsStart(r, rc)) {
            data = ini_level_data(rc[world], rc[level]);
            no_hit = true;
            pacifist = true;
            carts = normalize_carts(static_get(SaveFile)[GetLevelDataV2]()[game_carts_found]);
            old_carts = variable_clone(carts);
        }
        line(17);
        if (!is_nullish(rc)) zone_index = rc[subzone];
        line(18);
        const bool stencil = !asset_has_tags(r, "disable_stencil"_s, asset_room);
        water_controls[SetStencilTesting](stencil);
        slime_controls[SetStencilTesting](stencil);
        line(19);
        current_level = r;
        line(20);
        water_controls[Reload]();
        slime_controls[Reload]();
    } else {
        line(21);
        in_level = false;
        water_controls[SetStencilTesting](true);
        slime_controls[SetStencilTesting](true);
        water_controls[Reload]();
        slime_controls[Reload]();
        PushLookat();
    }
    line(22);
    if (r != Value(rm_title) && !(r == Value(rm_lvl_clear) && instance_exists(obj_race_clear))) {
        static_get(SoundPlayer)[PlayLevelTrack]();
    }
    line(23);
    if (layer_exists("Instances"_s)) instance_activate_layer("Instances"_s);
    if (layer_exists("UndergroundInstances"_s)) instance_activate_layer("UndergroundInstances"_s);
    line(24);
    with(ROOT_UPDATEABLE, [] { RoomIni(); });
    line(25);
    if (layer_exists("UndergroundInstances"_s)) instance_deactivate_layer("UndergroundInstances"_s);
    line(26);
    ran_room_start = true;
}

void Object_QV_Other_5()
{
    using namespace core::manager_room;
    line(1);
    if (!loaded) return;
    const Value r = room;
    line(2);
    if ((level_complete && r != Value(rm_lvl_clear)) || r == Value(rm_brimble)) PlatterMixVoicesStop("sfx"_s);
    line(3);
    const Value signals = static_get(Signals);
    signals[Flush]();
    line(4);
    const Value save_file = static_get(SaveFile);
    const Value lvl = save_file[GetMutableLevelDataViewV2]();
    line(5);
    const bool race_won = !instance_exists(obj_race_clear) || Value(obj_race_clear)[won].get().Truth();
    lvl[completed] = lvl[completed].get().Truth() || (Value(level_complete).Truth() && race_won);
    line(6);
    if (level_complete && r == Value(rm_lvl_clear)) {
        const Value slot = save_file[active_slot];
        slot[total_game_carts] = slot[total_game_carts] + (array_length(carts) - array_length(old_carts));
        lvl[game_carts_found] = carts;
        if (!instance_exists(obj_race_clear)) slot[total_thumbs_up] = slot[total_thumbs_up] + lvl[GetNewThumbs]();
        slot[Encode]();
        level_complete = false;
        biggest_combo = 0;
    }
    line(7);
    saveid = save_file[Save]();
    line(8);
    array_resize(room_start_cbs, 0);
    ran_room_start = false;
    line(9);
    array_resize(qv_cam_state_stack, 0);
    array_resize(fixed_pos, 0);
    array_resize(signals[bus_insts], 0);
    line(10);
    water_controls[ClearMasks]();
    slime_controls[ClearMasks]();
    line(11);
    clear_callbacks();
}

} // namespace game
