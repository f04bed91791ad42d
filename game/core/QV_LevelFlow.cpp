// The game manager's level flow: leaving a level for the level select,
// restarting it, the end of a run without lives, and the cleaning of a
// stored list of found carts. Every room change is one fader cycle: the
// change happens in the callback the fader runs once the screen is black.
// Also the level exits.

#include "game/core/ManagerNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::manager_level_flow {

namespace {

using namespace core::manager;

Var callback{"callback"}, x_pos{"x_pos"}, y_pos{"y_pos"}, Deserialize{"Deserialize"}, next_room{"next_room"};

Builtin string_length{"string_length"}, string_copy{"string_copy"}, string_digits{"string_digits"},
    asset_get_index{"asset_get_index"}, room_exists{"room_exists"}, real{"real"};

// A field of a plain struct, 0 where it is missing, undefined or null.
Value FieldOr0(const Value& s, const Var& field)
{
    const Value v = struct_get_from_hash(s, field);
    return is_nullish(v) ? Value(0) : v;
}

} // namespace

} // namespace core::manager_level_flow

// ChangeLevel(): fades out, and the callback leaves for the level select.
kit::Value Script_anon_40_10_40_qvl_Object_QV_Create_0(kit::Args)
{
    using namespace core::manager_level_flow;
    line(1);
    in_level_transition = true;
    line(2);
    const Value player = static_get(SoundPlayer);
    player[StopLevelTrack](1);
    PlatterMixVoicesFadeOut("sfx"_s, 1);
    player[EnableLPFTrackBus]();
    line(3);
    biggest_combo = 0;
    line(4);
    const Value leave = method(anon_40_29_40_qvl_Object_QV_Create_0);
    const Value result = fade_out(undefined, undefined, leave);
    // The fader takes no fade while another runs; the callback that would end
    // the transition then never comes, so the update lists must not stay off.
    if (!instance_exists(FADER) || Value(FADER)[callback].get() != leave) in_level_transition = false;
    return result;
}

// ChangeLevel's callback, on a black screen.
kit::Value Script_anon_40_29_40_qvl_Object_QV_Create_0(kit::Args)
{
    using namespace core::manager_level_flow;
    line(1);
    DestroySettingsMenu();
    line(2);
    stats_level_quit();
    line(3);
    room_goto(rm_lvl_select);
    line(4);
    in_level_transition = false;
    clear_callbacks();
    level_complete = false;
    combo = 0;
    line(5);
    fade_in(undefined, undefined, method(anon_40_31_40_qvl_Object_QV_Create_0));
    return Value();
}

// The empty callback of the opening wipes.
kit::Value Script_anon_40_31_40_qvl_Object_QV_Create_0(kit::Args)
{
    return kit::Value();
}

// RestartLevel(): fades out, and the callback enters the level (or the
// current room) again.
kit::Value Script_anon_40_11_40_qvl_Object_QV_Create_0(kit::Args)
{
    using namespace core::manager_level_flow;
    line(1);
    static_get(SoundPlayer)[StopLevelTrack](1);
    PlatterMixVoicesFadeOut("sfx"_s, 1);
    line(2);
    instance_destroy(HITBOX);
    instance_destroy(HURTBOX);
    line(3);
    return fade_out(undefined, undefined, method(anon_40_30_40_qvl_Object_QV_Create_0));
}

// RestartLevel's callback: the whole level unless a race runs or the room
// lies beyond the level's gap-free zone rooms.
kit::Value Script_anon_40_30_40_qvl_Object_QV_Create_0(kit::Args)
{
    using namespace core::manager_level_flow;
    line(1);
    DestroySettingsMenu();
    stats_level_restart();
    line(2);
    const Value name = room_get_name(room);
    line(3);
    const bool listed = variable_struct_exists(leveldat, name).Truth();
    const Value L = listed ? name : string_copy(name, 1, string_length(name) - Value(3));
    line(4);
    int n = 0;
    while (true) {
        const Value probe = L + "_"_s + (n < 10 ? Value("0"_s) : Value(""_s)) + string_of(n);
        if (!room_exists(asset_get_index(probe))) break;
        ++n;
    }
    line(5);
    const Value digits = string_digits(string_copy(name, string_length(name) - Value(1), 2));
    line(6);
    const bool beyond = digits != Value(""_s) && real(digits) > Value(n);
    const bool whole = !instance_exists(obj_shadow) && (listed || (n != 0 && !beyond));
    if (whole) {
        static_get(SaveFile)[ForceEnterLevel](L);
    } else {
        const Value rc = get_room_code();
        data = ini_level_data(rc[world], rc[level]);
        room_goto(room);
    }
    line(7);
    combo = 0;
    biggest_combo = 0;
    level_complete = false;
    line(8);
    fade_in(undefined, undefined, method(anon_40_31_40_qvl_Object_QV_Create_0));
    return Value();
}

// normalize_carts(carts): texts and plain structs become GameCartData, then
// equal carts are dropped, the one of the highest index kept.
kit::Value Script_anon_40_12_40_qvl_Object_QV_Create_0(kit::Args args)
{
    using namespace core::manager_level_flow;
    const Value list = args[0];
    line(1);
    for (int32_t i = 0; i < list.ArrayLength(); ++i) {
        const Value entry = list[i];
        if (is_string(entry)) {
            list[i] = New(GameCartData)[Deserialize](entry);
        } else if (is_struct(entry) && !is_instanceof(entry, GameCartData)) {
            const Value cart = New(GameCartData);
            cart[subzone] = FieldOr0(entry, subzone);
            cart[x_pos] = FieldOr0(entry, x_pos);
            cart[y_pos] = FieldOr0(entry, y_pos);
            list[i] = cart;
        }
    }
    line(2);
    const Value seen = Struct({});
    for (int32_t i = list.ArrayLength() - 1; i >= 0; --i) {
        const Value entry = list[i];
        const Value key = string_of(entry[subzone]) + ":"_s + string_of(entry[x_pos]) + ":"_s + string_of(entry[y_pos]);
        if (variable_struct_exists(seen, key)) {
            array_delete(list, i, 1);
        } else {
            variable_struct_set(seen, key, true);
        }
    }
    line(3);
    return list;
}

// on_gameover(): the run's carts and lives back, off to the level select.
kit::Value Script_anon_40_22_40_qvl_Object_QV_Create_0(kit::Args)
{
    using namespace core::manager_level_flow;
    line(1);
    carts = old_carts;
    line(2);
    player_lives = player_lives_base;
    line(3);
    cam_x = 0;
    cam_y = 0;
    cam_xtar = 0;
    cam_ytar = 0;
    line(4);
    level_complete = false;
    line(5);
    room_goto(rm_lvl_select);
    return Value();
}

// A zone room's exit: the room it leads to (each placed one sets its own).
void Object_obj_level_goto_PreCreate_0()
{
    using namespace core::manager_level_flow;
    line(1);
    next_room = rm_w1_l1_01;
}

} // namespace game
